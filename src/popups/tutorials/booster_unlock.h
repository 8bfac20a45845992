#pragma once

#include "economy/gifts/gift_type.h"
#include "platform/widgets/widget.h"
#include "popups/tutorials/tutorial_data.h"

namespace glimmer::ui {
class HandView;
class Spotlight;
}  // namespace glimmer::ui

namespace glimmer::popups {

/// Hands over the first few of a booster, and dims all but its button until that is pressed.
class BoosterUnlock final : public Component {
public:
    static constexpr int FreeBoosters = 3;

    /// The colour ball or the fire ball.
    explicit BoosterUnlock(economy::BoostType booster) : booster(booster) {}

    Widget Layout();

    bool IsColorBall() const { return booster == economy::BoostType::ColorBallBoost; }
    int Level() const;
    UnlockState State() const;

    /// One that the closing of the game cut short is shown again, without a second gift.
    void Begin();
    /// False unless it was running.
    bool Finish();
    /// What the player is to press.
    Ref<SceneObject> Highlight() const;

private:
    void Store(UnlockState state) const;
    void Show(bool shown);

    economy::BoostType booster;
    Ref<ui::Spotlight> spotlight;
    Ref<ui::HandView> hand;
};

}  // namespace glimmer::popups
