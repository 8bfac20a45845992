/*
 * Builds the track of star fields with its swinging arrow and the two buttons under it, and turns
 * the arrow's place into the amount on the ad button. In LateUpdate the arrow finds the nearest
 * field and hands its value to the manager, which adds the win's own coins to the label. Both
 * components wait for the same event: it starts the swing and enables the buttons, which are
 * disabled from creation. One button then stops the arrow and hands over to the popup's ad flow,
 * the other hides the arrow and closes the popup after a wait.
 */
#include "popups/win/rewarded_game_win_manager.h"

#include <array>

#include <fmt/format.h>

#include "popups/win/menucomptuto.h"
#include "popups/win/win_payout.h"
#include "ui/kit/kit.h"

namespace glimmer::popups {
namespace {

using namespace ui;

/// From left to right.
constexpr std::array rewardedStars{2, 3, 5, 3, 2};
constexpr Color Light = Color::Hex(0x69d120), Dark = Color::Hex(0x53bf15);

constexpr float TrackWidth = 700, SwingMargin = 28;
constexpr float CrossingSeconds = 1.2f;
constexpr double DeclineSeconds = 2.5;

}  // namespace

RewardedArrow::RewardedArrow(RewardedGameWinManager* rewardedManager) : rewardedManager(rewardedManager) {}

void RewardedArrow::OnEnable() {
    menucomptuto::OnGameWinInOutFinish.Subscribe(this, &RewardedArrow::ArrowMovement);
}

void RewardedArrow::OnDisable() {
    menucomptuto::OnGameWinInOutFinish.Unsubscribe(this);
    // The endless loop has no end of its own. After a new enable the arrow rests until the event
    // comes again.
    StopArrowMovement();
}

void RewardedArrow::ArrowMovement() {
    // 700 / 2 - 28 = 322, so the arrow turns inside the outer fields and not on their edge.
    constexpr float reach = TrackWidth / 2 - SwingMargin;
    // A repeated event would otherwise stack a second swing on the running one.
    StopArrowMovement();
    // The first leg goes from the middle to the right end, half a crossing in half the time, so
    // the speed matches the full crossings that follow.
    Tween::LocalMoveX(Object(), reach, CrossingSeconds / 2).SetEase(Ease::Linear).OnComplete([this] {
        Tween::LocalMoveX(Object(), -reach, CrossingSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(Tween::Endless, LoopType::Yoyo);
    });
}

void RewardedArrow::LateUpdate() {
    const auto distance = [x = Object().Position().x](const Ref<RewardedStarCount>& field) {
        return std::abs(field->Object().Position().x - x);
    };
    // Fields are 700 / 5 = 140 wide with no gap, so the nearest one changes 70 from a field's
    // centre. On a tie the earlier field in the list wins. The list must not be empty.
    const int value = std::ranges::min(rewardedManager->rewardedStarContainerList, {}, distance)->starCount;
    // The label is rewritten only when the value changes. The count starts at 0, which no field
    // holds, so the first pass sets it.
    if (std::exchange(rewardedStarCount, value) != value) rewardedManager->SetRewardButtonText(value);
}

RewardedGameWinManager::RewardedGameWinManager(menucomptuto* popup) : popup(popup) {}

Widget RewardedGameWinManager::Layout() {
    const Widget choices = Column(
        {
            AdButton(&rewardButtonText)
                .MinWidth(480)
                .With({Icon("icons/coin", 84)})
                .Bind(&rewardButton)
                .OnClick(this, &RewardedGameWinManager::RewardComplete),
            LinkButton(Phrase("No, thanks"))
                .Named("NoThanks")
                .Bind(&noThanksButton)
                .OnClick(this, [this] { StartRoutine(NoThanksComplete()); }),
        },
        14);
    // The buttons' room is kept while they are hidden, so that the dialog doesn't jump.
    return Column({Track(), Box({Widget(choices).Bind(&buttons)}).Size(TrackWidth, 220)}, 76).Padding({0, 44, 0, 0});
}

Widget RewardedGameWinManager::Track() {
    Widgets fields;
    for (const int value : rewardedStars) {
        fields.push_back(Stack({Text(fmt::format("+{}", value), Theme::Number)})
                             .Background("kit/plate")
                             .Tinted(fields.size() % 2 == 1 ? Light : Dark)
                             .Size(TrackWidth / rewardedStars.size(), 100)
                             .Add<RewardedStarCount>(value)
                             .Bind(&rewardedStarContainerList));
    }
    const Widget arrow = Box({Icon("icons/arrow", 96).Rotate(180)}).Named("Arrow").At(Anchor::Bottom, {0, -22});
    return Stack({Icon("kit/well_dark").Stretch({-12, -12, -12, -12}), Row(fields, 0),
                  Widget(arrow).Add<RewardedArrow>(this).Bind(&rewardedArrow)})
        .Named("Track");
}

void RewardedGameWinManager::OnEnable() {
    menucomptuto::OnGameWinInOutFinish.Subscribe(this, &RewardedGameWinManager::EnableRewardButton);
}

void RewardedGameWinManager::OnStart() {
    // Index 5 / 2 = 2 is the middle field, worth 5: with 3 coins from the win the label reads "+
    // 8".
    SetRewardButtonText(rewardedStars[rewardedStars.size() / 2]);
}

void RewardedGameWinManager::OnDisable() {
    menucomptuto::OnGameWinInOutFinish.Unsubscribe(this);
}

void RewardedGameWinManager::SetRewardButtonText(int extra) {
    // The win's own coins count as the score well shows them, times a hard level's multiplier.
    rewardButtonText->SetText(fmt::format("+ {}", extra + WinPayout::Coins()));
}

void RewardedGameWinManager::SetButtonsEnabled(bool enabled) {
    rewardButton->SetInteractable(enabled);
    noThanksButton->SetInteractable(enabled);
}

void RewardedGameWinManager::RewardComplete() {
    rewardedArrow->StopArrowMovement();
    popup->RewardedShow([this] { DisableButtons(); }, [this] { rewardButton->SetInteractable(false); });
}

Routine RewardedGameWinManager::NoThanksComplete() {
    popup->StarInoutPlay(false);
    rewardedArrow->Object().SetActive(false);
    // Disabled before the wait, so that a second tap can't start another close.
    DisableButtons();
    co_await WaitFor::Seconds(DeclineSeconds);
    popup->CloseMenuComplete();
}

}  // namespace glimmer::popups
