#pragma once

#include <vector>

#include "economy/gifts/gift_collection.h"
#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Animator;
class Image;
class Label;
class Widget;
}  // namespace glimmer::inline platform

namespace glimmer::inline foundation {
class IDateTimeNowProvider;
}

namespace glimmer::economy {

class GiftsStored;

/// The tray that slides up for boosters to fly into. While it is up it follows the wallet's displayed counts.
/// A scene gets one from `AddBottomGiftBar` (economy_setup.h).
class BottomGiftBarController final : public Component {
public:
    /// The newest one; empty if there is none.
    static Ref<BottomGiftBarController> Instance();

    /// What the flights aim at.
    Ref<Image> FireBallImage, ColorBallImage, AimBoostImage, ExtraSwitchImage, FiveBallImage;

    /// Up, and not on its way down.
    bool IsBarVisible() const { return isBarVisible; }
    bool IsAnimating() const { return slide.IsRunning(); }

    /// An empty handle if no gift is a booster. The list goes by kinds alone, and a play-on move in it throws
    /// `std::out_of_range`.
    RoutineHandle ShowIfRequired(const GiftClassList& gifts);
    RoutineHandle ShowIfRequired(const GiftCollection& gifts);
    /// Either takes over from a slide that is still running.
    RoutineHandle ShowBottomBar();
    RoutineHandle HideBottomBar();

    void UpdateUI();
    void UpdateUI(const GiftsStored& gifts);
    void UpdateUI(const GiftsStored& gifts, const IDateTimeNowProvider& clock);

    /// Builds the tray under this component's object, which must be a canvas.
    void Build();

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Counter {
        GiftType type;
        Ref<Label> text;
    };
    struct UnlimitedBadge {
        GiftType type;
        Ref<SceneObject> object;
    };

    Widget Slot(GiftType type, Ref<Image>* image, std::optional<GiftType> unlimitedType = {});
    Routine Show();
    Routine Hide();
    Routine Slide(bool up);

    static inline std::vector<Ref<BottomGiftBarController>> instanceStack;

    Ref<SceneObject> barContent;
    Ref<Animator> animator;
    std::vector<Counter> counters;
    std::vector<UnlimitedBadge> unlimitedBadges;
    RoutineHandle slide;
    bool isBarVisible = false;
};

}  // namespace glimmer::economy
