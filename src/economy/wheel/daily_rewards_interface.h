#pragma once

#include <vector>

#include "economy/gifts/gift_class.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::economy {

class PrizeWheel;

/// The daily wheel's popup.
class DailyRewardsInterface final : public ui::PopupEnums {
public:
    Widget Layout();

    void TurnWheelForFree() { TurnWheel(); }
    void TurnWheelForAds(bool isSegmentation);
    void TurnWheelForAdsSegmentation() { TurnWheelForAds(true); }
    /// The second spin, without its ad.
    void ReturnButton() { TurnWheel(); }
    /// Hands out the prize that the wheel stopped at, once.
    void ClaimAward();
    void UpdateUI();
    void PlayInOutEndSound();

    void OnCreate() override;
    void OnEnable() override;
    void OnDeviceBack() override {}

private:
    enum class Stage { Idle, Spinning, Won, Claiming };

    void HideChoices();
    void TurnWheel();
    void AwardOpen(int index);
    Routine InOutAward();
    void OnClaimFinished();

    /// As the wheel shows them, whatever the remote configuration does meanwhile.
    std::vector<GiftClass> gifts;
    Ref<PrizeWheel> wheel;
    Ref<SceneObject> CloseButton, NoThanksButton, AdsTurnButton, FreeTurnButton, TomorrowCome, ContinueButton;
    Stage stage = Stage::Idle;
    int AwardNumber = 0;
};

}  // namespace glimmer::economy
