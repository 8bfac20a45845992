#pragma once

#include "gameplay/balls/ball_color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::shooting {

/// The bombs that are offered for a video before the first shot. Whoever makes the offer listens to its events.
class RewardedBoost final : public Component {
public:
    static inline Ref<RewardedBoost> Instance;
    /// Asks an offer that reveals its own prize to do so, for this gift group. It answers with `GiftFlyAnimation`.
    static inline Event<int> PreTutorialAnimation;

    /// The video is about to show. The argument says whether the offer's popup is to close now.
    Event<bool> OnOfferAccepted;
    /// The gifts have landed, or the video was not watched.
    Event<> OnFinished;

    /// The highest roll that gives each.
    int smallBombProbability = 60, mediumBombProbability = 90, bigBombProbability = 100;
    /// 0 small, 1 medium, 2 big.
    int rewardedGiftIndex = 0;

    void OnCreate() override;

    /// The watch button. Does nothing while no video is ready.
    void OnClickRewardedBoost();
    /// With true, the offer's popup stays for the video and reveals the prize itself.
    void SetTutorialPopup(bool state) { canTutorialPopup = state; }
    void GiftFlyAnimation();
    /// What follows a watched video.
    void RunSequence();

    /// Draws the gift group, as the level is read.
    void SetRewardedGifts();
    void TakeRoll(int roll);
    static void TrackRewardedBoost(gameplay::BallColor newBallColor);

private:
    void OnRewardedVideoSuccess();
    Routine PreviewAndGive();
    Routine GiveGifts();

    bool canTutorialPopup = false;
};

}  // namespace glimmer::shooting
