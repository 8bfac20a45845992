/*
 * Works out whether a returning player is due a gift, and which set. There are two routes:
 * `CheckPlayfabFileModified` raises a flag for an old cloud save, and
 * `WelcomeBackGiftSequenceStart` counts the days since the exit. The flag overrides the day count,
 * so it must be raised before the sequence step runs to have an effect there. The stored claim
 * date holds back both routes, and `RecordClaim` renews it and lowers the flag.
 */
#include "economy/comeback/welcome_back_gifts_manager.h"

#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::economy {
namespace {

using ui::PopupManager;
using ui::PopupReferenceHolderMap;

constexpr std::string_view ClaimKey = "WelcomeBackGiftLastClaim", FMT = "O";
// Sets 0 to 3 go by the length of the absence and set 4 belongs to the cloud route, which is why
// the economy record must list five.
constexpr int DaysPerSet = 2, LongAbsenceSet = 3, CloudSet = 4;

DateTime Now() {
    return DefaultDateTimeNowProvider::Instance().UtcNow().WithKind(DateTimeKind::Utc);
}

/// Empty for a text that is no date.
std::optional<int> DaysSince(const std::string& stamp) {
    // Whole days only: a stamp 47 hours old gives 1.
    const auto time = DateTime::TryParseExact(stamp, FMT);
    return time ? std::optional((Now() - time->ToUniversalTime()).Days()) : std::nullopt;
}

/// The exit is dated by the network clock, and the time away is told by the same clock: a device clock that is off
/// would otherwise count days that nobody was away.
DateTime ExitClockNow() {
    const Ref<NetworkTimeManager> network = NetworkTimeManager::Instance();
    return network ? network->UtcNow() : Now();
}

// With the fallback the absence comes to about zero days as long as the clocks agree, so only the
// cloud flag can still open the popup.
DateTime ExitTime() {
    try {
        return DateTimeManager::GetParsedExitTime();
    } catch (const std::exception& error) {
        Log::Error("The exit time is unreadable, and counts as now: {}", error.what());
        return Now();
    }
}

}  // namespace

std::string WelcomeBackGiftsManager::WelcomeBackGiftLastClaimDate() {
    return Preferences::GetString(ClaimKey);
}

void WelcomeBackGiftsManager::SetWelcomeBackGiftLastClaimDate(std::string_view text) {
    Preferences::SetString(ClaimKey, text);
}

void WelcomeBackGiftsManager::WelcomeBackGiftsLastClaimDateUpdate() {
    SetWelcomeBackGiftLastClaimDate(Now().ToString(FMT));
}

void WelcomeBackGiftsManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingleton(this, Instance)) return;
    PopupManager::PopupClosed.Subscribe(this, [this](const ui::Popup* popup) {
        if (popup == PopupReferenceHolderMap::WelcomeBack()) OnSequenceElementCompleted();
    });
}

void WelcomeBackGiftsManager::CheckPlayfabFileModified(DateTime lastModified) {
    const std::string claimed = WelcomeBackGiftLastClaimDate();
    Log::Info("welcome back gift last claim date {}", claimed);
    // The file's age and the time since the last claim must both reach the limit. At the default
    // of 10, a file 12 days old with a claim 9 days ago earns nothing.
    if ((Now() - lastModified).Days() < returnBackGiftDayAmount) return;

    // A player who never claimed is given exactly the required days, so the file's age alone
    // decides.
    const std::optional<int> days = IsBlank(claimed) ? returnBackGiftDayAmount : DaysSince(claimed);
    if (!days) {
        Log::Error(
            "WelcomeBackGiftLastClaimDate value is couldn't parse. {}Reseting WelcomeBackGiftLastClaimDate to Datetime "
            "now",
            claimed);
        // The wait starts afresh: the unreadable date becomes now, and no cloud set is due until
        // the full number of days has passed again.
        WelcomeBackGiftsLastClaimDateUpdate();
    } else if (*days >= returnBackGiftDayAmount) {
        isPlayFabInitalized = true;
    }
}

void WelcomeBackGiftsManager::WelcomeBackGiftSequenceStart() {
    const DateTime exit = ExitTime();
    // Stored before any of the early returns, because `GiftSetNumber` picks the set from it later.
    returnDay = (ExitClockNow() - exit).Days();
    // Without network time nothing is offered, even if the cloud flag is up.
    if (!DefaultDateTimeNowProvider::Instance().IsUsingNetworkTime()) return OnSequenceElementNoAction();

    const bool isRecent = IsClaimedIn24Hours();
    Log::Info("exit date time {} returnDay {} IsClaimedIn24Hours {}", exit, returnDay, isRecent ? "True" : "False");
    // The cloud flag bypasses both the day count and the recent claim.
    if ((returnDay < 1 || isRecent) && !isPlayFabInitalized) return OnSequenceElementNoAction();
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::WelcomeBack());
}

bool WelcomeBackGiftsManager::IsClaimedIn24Hours() {
    const std::string claimed = WelcomeBackGiftLastClaimDate();
    if (IsBlank(claimed)) return false;
    Log::Info("WelcomeBackGiftLastClaimDate{}", claimed);
    if (const std::optional<int> days = DaysSince(claimed)) return *days < 1;
    Log::Info(
        "WelcomeBackGiftLastClaimDate couldn't parse IsClaimedIn24Hours returning true....\n  "
        "WelcomeBackGiftLastClaimDate :{}",
        claimed);
    // An unreadable date counts as a recent claim, so a damaged value withholds the daily gift
    // instead of granting it at each visit.
    return true;
}

int WelcomeBackGiftsManager::GiftSetNumber() const {
    // Days 1 and 2 give set 0, 3 and 4 set 1, 5 and 6 set 2, and 7 or more set 3: nine days come
    // to 8 / 2 = 4, which is clamped to 3.
    return isPlayFabInitalized ? CloudSet : std::clamp((returnDay - 1) / DaysPerSet, 0, LongAbsenceSet);
}

// The flag has to fall with the claim, or the next sequence step would open the popup again
// despite the fresh date.
void WelcomeBackGiftsManager::RecordClaim() {
    WelcomeBackGiftsLastClaimDateUpdate();
    isPlayFabInitalized = false;
}

}  // namespace glimmer::economy
