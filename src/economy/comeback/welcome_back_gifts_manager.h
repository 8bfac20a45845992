#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/text/date_time.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::economy {

/// Offers a gift on the map to a player who has been away for a day or more, and a bigger one the longer it was.
class WelcomeBackGiftsManager final : public Component, public ui::ISequenceElementOnFinish {
public:
    static inline Ref<WelcomeBackGiftsManager> Instance;

    /// Whole days away, as of the last step.
    int returnDay = 0;
    /// The days without a cloud save, and without a claim, that earn the cloud set.
    int returnBackGiftDayAmount = 10;
    /// The cloud set is due.
    bool isPlayFabInitalized = false;

    /// Empty if it never was claimed.
    static std::string WelcomeBackGiftLastClaimDate();
    static void SetWelcomeBackGiftLastClaimDate(std::string_view text);
    static void WelcomeBackGiftsLastClaimDateUpdate();

    void WelcomeBackGiftSequenceStart();
    /// For the cloud save, as it takes in the player's file.
    void CheckPlayfabFileModified(DateTime lastModified);
    /// Which of the economy's sets is due.
    int GiftSetNumber() const;
    void RecordClaim();

    void OnCreate() override;

private:
    static bool IsClaimedIn24Hours();
};

}  // namespace glimmer::economy
