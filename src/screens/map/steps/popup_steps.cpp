/*
 * Decides for each popup step whether its popup is due, opens it and reports to the sequence. A
 * PopupStep hands its choice to Show and completes when PopupClosed names that same popup; with
 * nothing to show it reports no action instead. The shop tutorial spans several popups, so it is a
 * routine that watches the popup stack itself.
 */
#include "screens/map/steps/popup_steps.h"

#include "cloud/friends/avatar_manager.h"
#include "content/levels/level_system_finder.h"
#include "content/unlock/level_unlock_manager2.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/level/menu_play_popup.h"
#include "ui/popup_stack/popups.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::ui {
namespace {

using Map = PopupReferenceHolderMap;

constexpr double TutorialPause = 0.3;

}  // namespace

void PopupStep::OnEnable() {
    PopupManager::PopupClosed.Subscribe(this, &PopupStep::OnPopupClosed);
}

void PopupStep::OnDisable() {
    PopupManager::PopupClosed.Unsubscribe(this);
}

void PopupStep::Show(const Popup* popup) {
    if (!popup) return OnSequenceElementNoAction();
    // Remembered before opening, so that a closing that follows at once is still recognised.
    sequencePopup = popup;
    PopupManager::Instance->OpenPopup(popup);
}

void PopupStep::OnPopupClosed(const Popup* popup) {
    // Other popups may close while this one is awaited, and the same popup may be opened outside a
    // sequence; neither may complete the step.
    if (popup == sequencePopup && SequenceManagerBase::isSequencePlaying) OnSequenceElementCompleted();
}

void MenuPlaySequenceController::MenuPlaySequenceStart() {
    const int open = StaticPlayerPref::OpenLevel(), last = StaticPlayerPref::LastOpenedLevel();
    const int unlocked = content::LevelUnlockManager2::Instance->UnlockedLevel();
    Log::Info("open level{} last open{}unlocked level {}", open, last, unlocked);
    // With 40 levels unlocked: open 12 and last 15 show nothing, open 15 and last 15 offer level
    // 15, and open 30 and last 40 offer level 30. Open 40 and last 40 mean the end of the map, so
    // the new levels popup comes.
    if (open < last && last < unlocked) return OnSequenceElementNoAction();
    Show(open == last && open >= unlocked ? Map::NewLevels2()
                                          : popups::MenuPlayPopup::GetMenuPlayOrNoConnectionForLevel(open));
}

void MenuPlaySequenceController::OnPopupClosed(const Popup* popup) {
    // Runs for any popup that closes, not just this step's own, and before the base class can
    // report the end, so the next step finds the data reloaded.
    content::LevelSystemFinder::LoadDataFromLocal();
    PopupStep::OnPopupClosed(popup);
}

void BigUpdateSequenceController::CheckFromBigUpdate() {
    using Prefs = PlayerPrefsManager;
    const bool isDue = Prefs::GetPrefValue<int>(PlayerPrefsEnums::OldSchoolPlayer) == 1 &&
                       Prefs::GetPrefValue<int>(PlayerPrefsEnums::BigUpdatePopupShown) == 0;
    if (!isDue) return OnSequenceElementNoAction();
    // Written before the popup opens, so it counts as shown even if the game ends while it is up.
    Prefs::SetPrefValue(PlayerPrefsEnums::BigUpdatePopupShown, 1);
    Show(Map::BigUpdate());
}

// Looks through the whole stack, so a popup covered by another one still counts as open.
Routine ShopRewardsSequenceElement::UntilClosed(const Popup* popup) {
    co_await WaitFor::Until([popup] { return std::ranges::count(PopupManager::Instance->PopupStack(), popup) == 0; });
}

Routine ShopRewardsSequenceElement::ShopRewardsSequenceStart() {
    using features::ShopRewardsDataModel;
    const Popup *first = Map::ShopRewardTutorialStepOne(), *second = Map::ShopRewardTutorialStepTwo();
    if (!first || StaticPlayerPref::LastOpenedLevel() < features::ShopRewardsManager::Instance->OpeningLevel() ||
        ShopRewardsDataModel::IsTutorialShown()) {
        co_return OnSequenceElementNoAction();
    }
    PopupManager& stack = *PopupManager::Instance;
    stack.OpenPopup(first);
    co_await UntilClosed(first);

    // Set only after the first card has closed: a tutorial cut off earlier isn't counted as shown.
    ShopRewardsDataModel::SetIsTutorialShown(true);
    co_await stack.OpenPopup(Map::GemsShop());
    co_await WaitFor::Seconds(TutorialPause);
    // A quick player may take the first gift from the shop in the pause; the card would then have none to give.
    if (ShopRewardsDataModel::ShopRewardsCurrentStep() <= 1) {
        stack.OpenPopupAdditively(second);
        co_await UntilClosed(second);
    }

    // Reached with or without the second card; the shop was opened by this routine, so the routine
    // closes it before it reports.
    stack.ClosePopup(Map::GemsShop());
    co_await WaitFor::Seconds(TutorialPause);
    OnSequenceElementCompleted();
}

void FaceBookSequenceController::FaceBookSequenceStart(std::function<bool()> isLoggedIn) {
    const int sessionCount = Preferences::GetInt(cloud::AvatarManager::SessionKey);
    // Session 31 qualifies, session 32 doesn't. The flag is static, so loading the map again in
    // the same run doesn't repeat the popup, and isLoggedIn is asked last, only if the other two
    // checks pass.
    if (std::ranges::count(FacebookLoginCheckSessions, sessionCount) == 0 || connectNowPopupShown || isLoggedIn()) {
        return OnSequenceElementNoAction();
    }
    connectNowPopupShown = true;
    Show(PopupReferenceHolderMap::ConnectNow());
}

}  // namespace glimmer::ui
