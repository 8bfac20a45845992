#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace glimmer::gameplay {
enum class BallColor : int;
}

namespace glimmer::features {

/// A daily event's kind of goal.
struct NewEventType {
    /// As schedules, stored progress and analytics spell it.
    std::string_view name;

    /// Asked of the current event's goal: counts `amount` toward this level attempt if `eventType` is that goal.
    bool TryIncreaseProgress(NewEventType eventType, int amount) const;

    bool operator==(const NewEventType&) const = default;
};

/// All the kinds of goal.
struct NewDailyEventTypesPlaceHolder {
    static constexpr NewEventType blank{"blank"}, threeStars{"threeStars"}, firstTry{"firstTry"},
        remainingMoves{"remainingMoves"};
    /// No level feeds it yet, so it must not be scheduled.
    static constexpr NewEventType collectFlower{"collectFlower"};
    static constexpr NewEventType blueColor{"blueColor"}, greenColor{"greenColor"}, redColor{"redColor"},
        violetColor{"violetColor"}, yellowColor{"yellowColor"};

    static constexpr std::array EventTypes{blank,     threeStars, firstTry, remainingMoves, collectFlower,
                                           blueColor, greenColor, redColor, violetColor,    yellowColor};

    static std::optional<NewEventType> Find(std::string_view name);
    /// Blank for all but the five plain colours.
    static NewEventType ReturnColorType(gameplay::BallColor color);
    static bool IsTypeColorBall(NewEventType type);
};

}  // namespace glimmer::features
