#pragma once

#include "platform/text/date_time.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

namespace glimmer::store {

/// A map button that plays a rewarded ad a few times a day, for the segments that allow it. It credits nothing.
class ControlMapRewardedButton final : public Component {
public:
    Ref<Button> MapRewardedBtn;
    Ref<Label> MapRewardedTxt;

    static int RewardedVideoAmountInADay();
    static void SetRewardedVideoAmountInADay(int count);
    /// The day of the count; the earliest date when unknown.
    static DateTime MapButtonDate();
    static void SetMapButtonDate(DateTime date);

    void OnStart() override { CheckRewardedMapAvailability(); }
    void CheckRewardedMapAvailability();
    void ShowReward();
    void RewardedActions();
};

}  // namespace glimmer::store
