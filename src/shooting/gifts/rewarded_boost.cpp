/*
 * Gives bombs in exchange for a watched video. The gift group is drawn when the level is
 * initialized, not at the click, and stays in `rewardedGiftIndex` for the preview and the gifts
 * alike. After the video, either this class shows the prize and gives it, or an offer with its own
 * reveal is asked to do so and comes back through `GiftFlyAnimation`. Both ways end in
 * `GiveGifts`, which raises `OnFinished`; without a successful video it is raised directly.
 */
#include "shooting/gifts/rewarded_boost.h"

#include "ads/ads_manager.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/animation/tween.h"
#include "platform/runtime/random.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "shooting/gifts/pre_play_gift_setter.h"
#include "ui/kit/kit.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;
using services::EventAnalyticsManager;

constexpr const char* Placement = "RewardedVideoGamePlay";
constexpr float PreviewSeconds = 2.5f, PreviewMoveSeconds = 0.35f;
/// The second lies under the big bomb's share.
constexpr int RollBound = 100, RollBoundWithoutBigBomb = 89;

Widget Preview(PreGiftEnums kind) {
    const Widget prize = Icon(PrePlayGiftSetter::GetSpriteByPreGiftEnum(kind), 320).Add<ui::Pulse>();
    return Solid(ui::Theme::Dim)
        .Named("GiftPreview")
        .Stretch()
        .SortAt(SortingLayer::Popup)
        .With({Column({ui::Ribbon(Phrase("Your gift!")), ui::Shining(prize, 760)}, 90).At(Anchor::Center)});
}

void ReportEarned(PreGiftEnums kind) {
    EventAnalyticsManager::EarnVirtualCurrencyEvent(Placement, EnumName(kind), 1);
}

}  // namespace

void RewardedBoost::OnCreate() {
    // Only the instance that gets the slot draws a group.
    if (ClaimSlot(Instance)) LevelInitializer::OnLevelInitialized.Subscribe(this, &RewardedBoost::SetRewardedGifts);
}

void RewardedBoost::SetRewardedGifts() {
    const ModeGame mode = LevelInitializer::Instance->levelInfo.GameMode;
    // The upper bound is exclusive, so the rolls are 0 to 99, or 0 to 88 in round modes and
    // Animals, while the big bomb needs at least 91.
    TakeRoll(Random::Range(0, IsRoundMode(mode) || mode == ModeGame::Animals ? RollBoundWithoutBigBomb : RollBound));
}

void RewardedBoost::TakeRoll(int roll) {
    const int highestRolls[] = {smallBombProbability, mediumBombProbability, bigBombProbability};
    // Takes the first limit that isn't below the roll, so the limits must ascend: with 60, 90 and
    // 100, a roll of 60 gives the small bomb and 61 the medium one. A roll above them all leaves
    // the index as it was.
    const int* group = std::ranges::find_if(highestRolls, [roll](int highest) { return roll <= highest; });
    if (group != std::end(highestRolls)) rewardedGiftIndex = static_cast<int>(group - highestRolls);
}

void RewardedBoost::OnClickRewardedBoost() {
    if (!store::AdsManager::IsRewardedVideoReady()) return;
    OnOfferAccepted.Raise(!canTutorialPopup);
    store::AdsManager::Instance->ShowRewardedVideo(
        this, [this] { OnRewardedVideoSuccess(); }, [this] { OnFinished.Raise(); }, Placement);
}

void RewardedBoost::OnRewardedVideoSuccess() {
    RunSequence();
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_Gameplay");
    EventAnalyticsManager::AnalyticsMonetization("rewarded", Placement);
}

void RewardedBoost::RunSequence() {
    if (canTutorialPopup) return PreTutorialAnimation.Raise(rewardedGiftIndex);
    StartRoutine(PreviewAndGive());
}

void RewardedBoost::GiftFlyAnimation() {
    StartRoutine(GiveGifts());
}

Routine RewardedBoost::PreviewAndGive() {
    const PreGiftEnums first = PrePlayGiftSetter::RewardedBombs().GiftEnumsList.at(rewardedGiftIndex).at(0);
    const Ref<SceneObject> preview = Preview(first).AddTo(*GameUIManager::Instance->CanvasTransform);
    // Not awaited, so it runs within the wait below: 2.15 seconds there and 0.35 of fading make up
    // the 2.5 of the preview.
    Tween::Scale(preview->Child(0), 1, PreviewMoveSeconds).From(0.0f).SetEase(Ease::OutBack);
    co_await WaitFor::Seconds(PreviewSeconds - PreviewMoveSeconds);
    co_await Tween::Fade(*preview, 0, PreviewMoveSeconds);
    preview->Destroy();
    co_await GiveGifts();
}

Routine RewardedBoost::GiveGifts() {
    co_await GiveInTurn(PrePlayGiftSetter::RewardedBombs().ConvertGiftEnumsToPreGameGift(rewardedGiftIndex),
                        ReportEarned);
    OnFinished.Raise();
}

void RewardedBoost::TrackRewardedBoost(BallColor newBallColor) {
    // Any other colour counts as the small bomb.
    ReportEarned(newBallColor == BallColor::Bomb3   ? PreGiftEnums::Dynamite3
                 : newBallColor == BallColor::Bomb2 ? PreGiftEnums::Dynamite2
                                                    : PreGiftEnums::Dynamite1);
}

}  // namespace glimmer::shooting
