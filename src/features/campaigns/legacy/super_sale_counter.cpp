/*
 * Counts the super sale down in InitScript's static fields, which outlast the component. After
 * each enabling or resume, Update first takes off the time away and then subtracts frame time.
 * When the count runs out, the sale's preference goes to 0 and the count is refilled.
 */
#include "features/campaigns/legacy/super_sale_counter.h"

#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"

namespace glimmer::features {
namespace {

DateTime LocalNow() {
    return DefaultDateTimeNowProvider::Instance().Now();
}

void EndSale() {
    Preferences::SetInt(LIFESCampaigneAddCounter::SaleKey, 0);
}

}  // namespace

bool LIFESCampaigneAddCounter::IsSaleOn() {
    return Preferences::GetInt(SaleKey) == SaleOn;
}

void LIFESCampaigneAddCounter::OnCreate() {
    text = Object().Get<Label>();
    // Refills only a spent or never started count; one still running carries on with a new
    // component.
    if (InitScript::RestLifeTimer2 <= 0) InitScript::RestLifeTimer2 = TotalTimeForRestLife;
}

void LIFESCampaigneAddCounter::OnEnable() {
    // The count waits for the next frame's look at the time away.
    startTimer = false;
}

void LIFESCampaigneAddCounter::Update() {
    if (startTimer) {
        InitScript::RestLifeTimer2 -= Time::Delta();
    } else if (IsSaleOn()) {
        const DateTime now = LocalNow();
        const auto left = DateTime::TryParseExact(InitScript::DateOfExit2, ExitForm);
        // An empty or unreadable exit time falls back to `now`, so nothing is taken off.
        const double away = (now - left.value_or(now)).TotalSeconds();
        if (away <= TotalTimeForRestLife) {
            InitScript::RestLifeTimer2 -= away;
            startTimer = true;
        } else {
            // Away longer than the whole sale: the zero makes the check below end it in this same
            // frame.
            InitScript::RestLifeTimer2 = 0;
        }
    }
    if (InitScript::RestLifeTimer2 <= 1 && IsSaleOn()) {
        Log::Info("Süre Bitince Olacak Olan");
        EndSale();
        InitScript::RestLifeTimer2 = TotalTimeForRestLife;
    }
    if (IsSaleOn()) ShowTime();
}

void LIFESCampaigneAddCounter::ShowTime() {
    const auto seconds = static_cast<long long>(InitScript::RestLifeTimer2);
    // 21000 seconds left show as 05:50:00.
    const std::string shown = fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (text) text->SetText(shown);
    if (shown == "00:00:00") EndSale();
}

void LIFESCampaigneAddCounter::OnPause(bool paused) {
    if (paused) return StoreExit();
    startTimer = false;
}

void LIFESCampaigneAddCounter::OnDisable() {
    StoreExit();
}

void LIFESCampaigneAddCounter::StoreExit() {
    InitScript::DateOfExit2 = LocalNow().ToString(ExitForm);
    // Makes the next Update measure the time away again.
    startTimer = false;
}

}  // namespace glimmer::features
