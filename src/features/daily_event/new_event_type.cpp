/*
 * Maps goal names and ball colours to kinds of goal, and passes progress on to the manager's
 * controller when the offered kind is the current event's.
 */
#include "features/daily_event/new_event_type.h"

#include <algorithm>
#include <utility>

#include "features/daily_event/new_daily_event_manager.h"
#include "gameplay/balls/ball_color.h"

namespace glimmer::features {
namespace {

using gameplay::BallColor;
using Goals = NewDailyEventTypesPlaceHolder;
using ColorGoal = std::pair<BallColor, NewEventType>;

// Read in both directions, by ReturnColorType and IsTypeColorBall, so one entry here serves both.
constexpr ColorGoal ColorGoals[] = {{BallColor::blue, Goals::blueColor},
                                    {BallColor::green, Goals::greenColor},
                                    {BallColor::red, Goals::redColor},
                                    {BallColor::violet, Goals::violetColor},
                                    {BallColor::yellow, Goals::yellowColor}};

}  // namespace

bool NewEventType::TryIncreaseProgress(NewEventType eventType, int amount) const {
    const auto& manager = NewDailyEventManager::Instance;
    // The order guards the calls: a blank goal stops first, then a missing manager. With redColor
    // as the current goal, an offered blueColor returns false and adds nothing.
    return *this != Goals::blank && manager && manager->CurrentEvent().EventType() == eventType &&
           manager->DailyEventController->TryIncreaseTempProgress(amount);
}

std::optional<NewEventType> Goals::Find(std::string_view name) {
    // Names must match exactly, case included; an unknown one gives nullopt, while "blank" is
    // found.
    const auto found = std::ranges::find(EventTypes, name, &NewEventType::name);
    return found == EventTypes.end() ? std::nullopt : std::optional(*found);
}

NewEventType Goals::ReturnColorType(BallColor color) {
    const auto found = std::ranges::find(ColorGoals, color, &ColorGoal::first);
    return found == std::end(ColorGoals) ? blank : found->second;
}

bool Goals::IsTypeColorBall(NewEventType type) {
    return std::ranges::count(ColorGoals, type, &ColorGoal::second) > 0;
}

}  // namespace glimmer::features
