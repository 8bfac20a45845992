/*
 * Drives the older menus around the reward map: their buttons, the gifts of a round, the star
 * counters and the start of a level. RewardGifts picks a gift set and shows it, and
 * LegacyRewardManager on the same object pays that same set and moves the reward map to its next
 * round. Star preferences pass between the level start, the star objects and the win count. Much
 * of the control flow hangs on the object's name, the active scene and the game state, so renaming
 * an object can change what its button does.
 */
#include "screens/reward_map/legacy/reward_game_views.h"

#include "content/levels/level_data_persistence.h"
#include "content/unlock/level_unlock_manager2.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scenes.h"
#include "platform/services/analytics.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "popups/level/level_goal.h"
#include "popups/settings/settings_popups.h"
#include "shooting/boosters/boost_shop.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui::legacy {
namespace {

using economy::GiftType;
using features::RewardMapManager;
using Pref = PlayerPrefsEnums;

// The last round that IsSecondDress accepts; 91 % 4 is 3. IsFirstDress ends two rounds earlier, at
// 89, which gives 1.
constexpr int LastDressedRound = 91;
constexpr int MinutesInHour = 60;
constexpr float ResumeDelay = 0.25f;
constexpr double StarGap = 0.2, CoinGap = 0.6, LevelReadDelay = 0.2, TutorialDelay = 0.2;
constexpr int ScoreStep = 1500;
constexpr int AimUnlockLevel = 6, ExtraSwitchUnlockLevel = 16;
// Places in StarScore0's boosts and locksBoosts, which have to list their objects in the same
// order. Index 0 is not touched here.
constexpr std::size_t AimIndex = 1, ExtraSwitchIndex = 2;

using Game = PopupReferenceHolderGame;
using WorldMap = PopupReferenceHolderMap;
using RewardMapPopups = PopupReferenceHolderRewardMap;

bool OutsideMenuAndGame() {
    return !SceneController::IsCurrentSceneMenu() && !SceneController::IsCurrentSceneGame();
}

bool IsMapScene() {
    const std::string& scene = SceneController::ActiveScene();
    return scene == "map" || scene == "map2" || scene == SceneNames::Map || scene == SceneNames::RewardMap;
}

bool IsPlaying() {
    return gameplay::InGameManager::Instance &&
           gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing);
}

SceneObject* FindUnderCanvas(std::string_view path) {
    SceneObject* canvas = Scenes::Find("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
}

/// The number a counter shows, 0 for a blank one.
long long Shown(Label& label) {
    return TryParse<int>(label.Text()).value_or(0);
}

bool IsPaused() {
    return gameplay::InGameManager::Instance &&
           gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Paused);
}

void SetGameState(gameplay::GameStatus status, float delay = 0) {
    if (!gameplay::InGameManager::Instance) return;
    if (delay > 0) return gameplay::InGameManager::Instance->SetCurrentGameStateWithDelay(status, delay);
    gameplay::InGameManager::Instance->SetCurrentGameState(status);
}

// Takes null for a popup, so a holder's result can be passed on unchecked; Open does the same.
void Close(const Popup* popup) {
    if (PopupManager::Instance && popup) PopupManager::Instance->ClosePopup(popup);
}

void Open(const Popup* popup) {
    if (PopupManager::Instance && popup) PopupManager::Instance->OpenPopup(popup);
}

popups::SettingsPopup* RewardMapSettings() {
    const Popup* settings = RewardMapPopups::Settings();
    return settings ? settings->Content<popups::SettingsPopup>() : nullptr;
}

// The order is that of RewardGifts::gifts: FiveBalls is index 0 and Coin index 6. Moving a name
// here without moving the picture there shows the wrong gift.
enum GiftObject { FiveBalls, UnlimitedLife, ColorBall, Aim, ExtraSwitch, Fireball, Coin };

int RewardIndex() {
    return RewardMapManager::Instance()->RewardMapData().rewardIndex;
}

void ShowOne(const std::vector<Ref<SceneObject>>& objects, std::size_t shown, std::size_t hidden) {
    if (objects.size() > shown && objects[shown]) objects[shown]->SetActive(true);
    if (objects.size() > hidden && objects[hidden]) objects[hidden]->SetActive(false);
}

std::string Minutes(int minutes) {
    return fmt::format("{}{}", minutes, Tr("mins"));
}

}  // namespace

// Holds for 1, 5, 9 and so on; for example 5 % 4 is 1.
bool IsFirstDress(int rewardIndex) {
    return rewardIndex > 0 && rewardIndex % 4 == 1 && rewardIndex <= LastDressedRound - 2;
}

// Holds for 3, 7, 11 and so on. Even rounds match neither test, so the views that ask leave their
// objects as they are.
bool IsSecondDress(int rewardIndex) {
    return rewardIndex > 0 && rewardIndex % 4 == 3 && rewardIndex <= LastDressedRound;
}

// Turns a list of typed entries into one field for each gift. An amount is assigned, not added, so
// of two entries with the same type the later one counts; types without a case are passed over.
RewardGameGift RewardGameGift::Of(const economy::GiftClassList& set) {
    RewardGameGift gift;
    for (const economy::GiftClass& entry : set.giftClasses) {
        switch (entry.giftType) {
            case GiftType::MenuPlayBooster_AimBoost: gift.aim = entry.amount; break;
            case GiftType::MenuPlayBooster_ExtraSwitchBall: gift.extraSwitch = entry.amount; break;
            case GiftType::GamePlayBooster_ColorBall: gift.colorBall = entry.amount; break;
            case GiftType::GamePlayBooster_Fireball: gift.fireball = entry.amount; break;
            case GiftType::GamePlayBooster_ExtraFiveBalls: gift.fiveBalls = entry.amount; break;
            case GiftType::Coin: gift.coin = entry.amount; break;
            case GiftType::UnlimitedLife: gift.unlimitedLife = entry.amount; break;
            case GiftType::Unlimited_MenuplayBooster_AimBoost: gift.unlimitedAimMinutes = entry.amount; break;
            case GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall:
                gift.unlimitedExtraSwitchMinutes = entry.amount;
                break;
            default: break;
        }
    }
    return gift;
}

// The older menu buttons.

void LegacyRewardManager::OnCreate() {
    buttonPress = false;
    if (content::LevelUnlockManager2::Instance)
        maxLevelCount = content::LevelUnlockManager2::Instance->GetMaximumLevelCount();
}

void LegacyRewardManager::getRewardGameGifts() {
    // The flag is raised before anything is paid, so a second tap returns here and cannot pay the
    // set again.
    if (std::exchange(buttonPress, true)) return;
    const auto* gifts = Object().Get<RewardGifts>();
    const auto& sets = economy::GameEconomyInitializer::Current().rewardGameGifts;
    // An object without RewardGifts pays set 0.
    const int index = gifts ? gifts->randomGiftNumber : 0;
    if (index < 0 || index >= std::ssize(sets)) return Log::Error("No reward game gift set {}", index);

    const RewardGameGift gift = RewardGameGift::Of(sets[index]);
    Log::Info("unlimitedLife {} fireball {} rewardnums {}", gift.unlimitedLife, gift.fireball, index);
    economy::LifeManager& lives = *economy::LifeManager::Instance;
    // From 60 minutes on the gift is given in hours, below that in minutes: 120 gives 2 hours, 45
    // gives 45 minutes. RewardGifts::OnEnable words it by the same limit.
    if (gift.unlimitedLife >= MinutesInHour) {
        lives.AddHours(gift.unlimitedLife / MinutesInHour);
    } else if (gift.unlimitedLife > 0) {
        lives.AddMinutes(gift.unlimitedLife);
    }
    economy::GiftManager& wallet = *economy::GiftManager::Instance;
    // Unlimited life is not in this list because the life manager has it already. An amount of 0
    // adds no entry to the wallet.
    for (const auto [type, amount] :
         {std::pair(GiftType::GamePlayBooster_ExtraFiveBalls, gift.fiveBalls),
          std::pair(GiftType::GamePlayBooster_ColorBall, gift.colorBall),
          std::pair(GiftType::MenuPlayBooster_AimBoost, gift.aim),
          std::pair(GiftType::MenuPlayBooster_ExtraSwitchBall, gift.extraSwitch),
          std::pair(GiftType::GamePlayBooster_Fireball, gift.fireball), std::pair(GiftType::Coin, gift.coin),
          std::pair(GiftType::Unlimited_MenuplayBooster_AimBoost, gift.unlimitedAimMinutes),
          std::pair(GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall, gift.unlimitedExtraSwitchMinutes)}) {
        if (amount > 0) wallet.AddGiftData(type, amount);
    }

    RewardMapManager& map = *RewardMapManager::Instance();
    // The round moves on after the payout; an index without a set has returned before this and
    // leaves the round and the stars as they were.
    map.RewardMapData().rewardIndex += 1;
    map.ResetStars();
}

void LegacyRewardManager::Text5Anim() {
    if (PopupManager::Instance) PopupManager::Instance->ClosePopup(PopupReferenceHolderGame::PreGameOver());
    gameplay::GameplayDataManager::Instance->AddMoves(5);
}

void LegacyRewardManager::LifeStarAnim() {
    using gameplay::InGameManager;
    if (InGameManager::Instance)
        InGameManager::Instance->SetCurrentGameStateWithDelay(gameplay::GameStatus::Playing, 0.25f);
    if (PopupManager::Instance) PopupManager::Instance->ClosePopup(PopupReferenceHolderGame::PreGameOver());
}

void LegacyRewardManager::ShowGameOver() {
    AudioManager::PlaySound(GameAudioNames::GameLoseSong, {.stopOthers = true});
    PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::GameOver());
}

// On an object with another name than MenuPlay this goes no further than marking star5. Otherwise
// it hides the close button and the gems under whichever root has them, and starts the game.
void LegacyRewardManager::Play() {
    if (Preferences::GetInt("star5") == 0) Preferences::SetInt("star5", 1);
    if (Object().name != "MenuPlay") return;
    for (SceneObject* root : Scenes::Roots()) {
        for (const char* path : {"Canvas/MenuPlay/Image/Close", "Canvas/Gems"}) {
            if (SceneObject* part = root->Find(path)) part->SetActive(false);
        }
    }
    // StarScoreEnd only raises this value, so it has to go back to 0 before the next level.
    PlayerPrefsManager::SetPrefValue(Pref::LevelStarsEnd, 0);
    SceneController::Instance->GotoGame();
}

void LegacyRewardManager::Update() {
    if (!Input::KeyDown(Input::BackKey)) return;
    SceneObject* ui = Scenes::FindWithTag("UI");
    if (!ui || !PopupManager::Instance) return;
    const Popup* active = PopupManager::Instance->ActivePopup();
    // active is tested first because a holder may give null, and with no popup open two nulls
    // would compare equal.
    if (active && active == Game::GemsShopOnlyCoinBar()) return Close(active);
    if (active && active == WorldMap::BoostShopSingle()) return Close(active);
    ui->SetActive(false);
}

// One close handler for many menus. The object's name picks what opens or closes next; the steps
// after that run for every name: a paused game resumes, an active reward map popup closes, and
// outside menu and game the levels come back.
void LegacyRewardManager::CloseMenu() {
    const std::string& name = Object().name;
    const bool inGame = SceneController::IsCurrentSceneGame();
    if (name == "MenuShare") {
        if (PopupManager::Instance)
            PopupManager::Instance->CloseThenOpenPopup(Game::MenuComplete(), Game::MenuComplete());
    } else if (name == "MenuPreGameOver") {
        ShowGameOver();
    } else if (name == "MenuPlay") {
        if (IsMapScene()) shooting::BoostVariables::ResetMenuPlayBoosters();
        if (inGame) shooting::BoostVariables::ResetBoostsExitFromGame();
    } else if (name == "GemsShop") {
        Close(Game::GemsShopOnlyCoinBar());
    } else if (name == "CampaignShop") {
        Open(Game::GameOver());
    } else if (name == "RemoveAdsShop") {
        // A paused game skips this, since it resumes below instead of showing the end of the
        // level.
        if (inGame && !IsPaused()) Open(Game::MenuComplete());
    } else if (name == "LiveReward") {
        if (OutsideMenuAndGame()) {
            Close(WorldMap::LiveReward());
            Open(WorldMap::PreGameOver());
        } else if (inGame) {
            Close(Game::LiveReward());
            Open(WorldMap::LifeShop());
        }
    }

    if (inGame && IsPaused()) SetGameState(gameplay::GameStatus::Playing, ResumeDelay);
    for (const Popup* popup : {RewardMapPopups::MenuPlay(), RewardMapPopups::Settings(), RewardMapPopups::MenuGift(),
                               RewardMapPopups::Quit()}) {
        if (popup && PopupManager::Instance && PopupManager::Instance->ActivePopup() == popup) Close(popup);
    }
    if (OutsideMenuAndGame()) {
        if (SceneObject* levels = Scenes::Find("LevelsMap")) {
            if (SceneObject* shown = levels->Find("Levels")) shown->SetActive(true);
        }
    }
}

void LegacyRewardManager::TiredOpen() {
    Close(Game::RemoveAds());
    Open(Game::GemsShopOnlyCoinBar());
    if (!OutsideMenuAndGame()) return;
    const SceneObject* canvas = Scenes::Find("Canvas");
    const SceneObject* menuPlay = canvas ? canvas->Find("MenuPlay") : nullptr;
    if (menuPlay && menuPlay->IsActive()) Close(WorldMap::MenuPlay());
}

void LegacyRewardManager::ShowSettings(SceneObject& settings) {
    if (gameplay::InGameManager::Instance &&
        gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Win))
        return;
    if (settings.IsActiveSelf()) {
        settings.SetActive(false);
        SetGameState(gameplay::GameStatus::Paused, ResumeDelay);
    } else {
        settings.SetActive(true);
        FillSettings();
        SetGameState(gameplay::GameStatus::Paused);
    }
}

void LegacyRewardManager::ZendeskLink() {
    Open(PopupOfActiveScene(PopupRole::UserReport));
}

void LegacyRewardManager::SoundOff() {
    FlipSwitch(Pref::Sound, false);
}

void LegacyRewardManager::MusicOff() {
    FlipSwitch(Pref::Music, true);
}

// With no popup or mark nothing flips, but the stored values are still applied and saved. The
// preference is written before the audio calls below read it back, so the order matters; a
// preference that was never set counts as 1, which is on.
void LegacyRewardManager::FlipSwitch(PlayerPrefsEnums pref, bool music) {
    if (popups::SettingsPopup* settings = RewardMapSettings()) {
        const Ref<SceneObject>& mark = music ? settings->musicOffIcon : settings->soundOffIcon;
        if (mark) {
            // The mark shown means the switch is off: this tap turns it on.
            const bool turnOn = mark->IsActiveSelf();
            PlayerPrefsManager::SetPrefValue(pref, turnOn ? 1 : 0);
            mark->SetActive(!turnOn);
        }
    }
    // Ads follow the music switch, not the sound one: a stored 0 mutes them. The link may be
    // empty, hence the test.
    if (music && AudioManager::Links.muteAds) {
        AudioManager::Links.muteAds(PlayerPrefsManager::GetPrefValue(Pref::Music, 1) <= 0);
    }
    AudioManager::SetSoundAndMusicSnapShot(PlayerPrefsManager::GetPrefValue(Pref::Music, 1),
                                           PlayerPrefsManager::GetPrefValue(Pref::Sound, 1));
    Preferences::Save();
}

// Outside menu and game the settings object is hidden and the follow popup is added on top;
// elsewhere the game pauses and the settings popup closes.
void LegacyRewardManager::Info() {
    if (OutsideMenuAndGame()) {
        if (PopupManager::Instance) PopupManager::Instance->OpenPopupAdditively(RewardMapPopups::FollowUs());
        if (popups::SettingsPopup* settings = RewardMapSettings()) settings->Object().SetActive(false);
        return;
    }
    SetGameState(gameplay::GameStatus::Paused);
    Close(Game::Settings());
}

void LegacyRewardManager::GotoGame() {
    SceneController::Instance->LoadSceneAsync(SceneNames::Game);
}

void LegacyRewardManager::FillSettings() {
    if (popups::SettingsPopup* settings = RewardMapSettings()) {
        if (settings->versionText) settings->versionText->SetText("V " + Application::Version());
        if (settings->playFabIDText)
            settings->playFabIDText->SetText("User Id :  " + Preferences::GetString("playfabid"));
    }
}

void LegacyRewardManager::BuyGems() {
    PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::GemsShopOnlyCoinBar());
}

void LegacyRewardManager::MenuSettings() {
    // Opened first, because FillSettings writes into the popup's content and does nothing while
    // there is none.
    PopupManager::Instance->OpenPopup(PopupReferenceHolderRewardMap::Settings());
    FillSettings();
}

// Steps back by scene: the game pauses and asks first with a popup, the menu ends the application,
// and other scenes go back to the map.
void LegacyRewardManager::Quit() {
    if (SceneController::IsCurrentSceneGame()) {
        PopupManager& popups = *PopupManager::Instance;
        popups.ClosePopup(PopupReferenceHolderGame::Settings());
        gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::Paused);
        popups.OpenPopup(PopupReferenceHolderGame::QuitForOpenLevel());
    } else if (SceneController::IsCurrentSceneMenu()) {
        Application::Quit();
    } else {
        SceneController::Instance->GoToMap(SceneNames::Map);
    }
}

// Works during play and while no boost is active. A boost in stock is spent, and with none left
// the shop opens for it.
void LegacyRewardManager::FiveBallsBoost() {
    constexpr shooting::BoostType type = shooting::BoostType::FiveBallsBoost;
    shooting::BoosterManager* boosters = shooting::BoosterManager::Instance.Get();
    if (!IsPlaying() || !boosters || boosters->boostActivated) return;
    if (shooting::BoosterManager::GetBoosterAmount(type) > 0) return boosters->SpendBoost(type);
    OpenBoostShop(type);
}

// Stays shut while lastBallColor is Ball. The shop's content is told the boost only after the
// popup has opened, since a refused opening leaves nothing to set.
void LegacyRewardManager::OpenBoostShop(shooting::BoostType type) {
    if (lastBallColor == "Ball" || !PopupManager::Instance) return;
    const Popup* shop = Game::BoostShop();
    if (PopupManager::Instance->OpenPopup(shop)) shop->Content<shooting::BoostShop>()->SetBoost(type);
}

// Runs the win count: coins first, then the stars, then the coin counter. Stars that were earned
// before pay nothing: with 3 reached and 1 stored, 2 coins are given, and with fewer than stored
// the difference is cut to 0.
Routine LegacyRewardManager::MenuComplete() {
    const int reached = gameplay::ScoreManager::Instance ? gameplay::ScoreManager::Instance->passedThreshold : 0;
    const int newStars = std::max(reached - PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStars), 0);
    // Paid before the first wait, so closing the popup during the animation costs the player
    // nothing.
    if (newStars > 0) economy::GiftManager::Instance->AddGiftData(GiftType::Coin, newStars);

    // Lights every star reached, old ones included, while the counter below goes up for new ones
    // alone.
    for (int number = 1; number <= reached; ++number) {
        if (SceneObject* shown = Object().Find(fmt::format("Image/Star{}", number))) shown->SetActive(true);
        AudioManager::PlaySound(GameAudioNames::HitSound);
        co_await WaitFor::Seconds(StarGap);
    }
    // Looked up after the stars' waits, so that the pointers belong to the popup as it is now.
    const Popup* complete = Game::MenuComplete();
    SceneObject* popup = complete ? complete->ObjectInScene.Get() : nullptr;
    if (SceneObject* next = popup ? popup->Find("Next") : nullptr) next->SetActive(true);
    SceneObject* gemsObject = popup ? popup->Find("GemsEnd") : nullptr;
    Label* gems = gemsObject ? gemsObject->Get<Label>() : nullptr;
    for (int counted = 0; gems && counted < newStars; ++counted) {
        co_await WaitFor::Seconds(CoinGap);
        // The popup may have closed during the wait.
        if (!complete->ObjectInScene) co_return;
        gems->SetNumber(Shown(*gems) + 1);
        AudioManager::PlaySound(GameAudioNames::HitSound);
        if (star && star->HasClip("star_animation")) star->PlayOnce("star_animation");
    }
}

// Counts the label up by ScoreStep a frame and ends exactly on the total: 4000 shows 1500, 3000
// and 4000. A total of 0 leaves the label as it was.
Routine LegacyRewardManager::MenuCompleteScoring() {
    SceneObject* scoresObject = Object().Find("Image/Scores");
    Label* scores = scoresObject ? scoresObject->Get<Label>() : nullptr;
    if (!scores) co_return;
    const long long total = gameplay::ScoreManager::Instance ? gameplay::ScoreManager::Instance->totalScore : 0;
    for (long long shown = 0; shown < total;) {
        shown = std::min(shown + ScoreStep, total);
        scores->SetNumber(shown);
        co_await WaitFor::NextFrame();
    }
}

// The views.

void RewardButtons::OnEnable() {
    const int round = RewardIndex();
    if (IsFirstDress(round)) ShowOne(objects, 0, 1);
    if (IsSecondDress(round)) ShowOne(objects, 1, 0);
}

// Shows the round's object and hides none, unlike RewardButtons, which switches the other one off.
void RewardPopupGift::OnEnable() {
    const int round = RewardIndex();
    if (IsFirstDress(round) && !objects.empty() && objects[0]) objects[0]->SetActive(true);
    if (IsSecondDress(round) && objects.size() > 1 && objects[1]) objects[1]->SetActive(true);
}

void rewardname::OnStart() {
    if (!text) return;
    text->SetEnabled(true);
    text->SetText(fmt::format("Game {}", RewardIndex()));
}

void RewardEvent::OnEnable() {
    const int coins = economy::GemManager::Gems();
    SocialEvents::LogAppEvent("Total_Stars", coins,
                              {{"gems", coins},
                               {"game_index", RewardIndex()},
                               {"level_index", RewardMapManager::Instance()->RewardMapData().progress + 1}});
}

// Hides up to the first five gifts, then shows the asked one. An index outside the list shows
// nothing, and the second argument is ignored.
void RewardGifts::OpenChestGift(int openreward1, int /*openreward2*/) {
    for (int i = 0; i < std::min<int>(5, std::ssize(gifts)); ++i) {
        if (gifts[i]) gifts[i]->SetActive(false);
    }
    if (openreward1 >= 0 && openreward1 < std::ssize(gifts) && gifts[openreward1]) gifts[openreward1]->SetActive(true);
}

// Chooses the set for this round and shows a picture for each amount above 0. randomGiftNumber has
// to stay unchanged until the payout, which reads it again instead of the counts.
void RewardGifts::OnEnable() {
    const auto& sets = economy::GameEconomyInitializer::Current().rewardGameGifts;
    const int round = RewardIndex();
    if (sets.empty()) return;
    // Rounds 0 and 1 have fixed sets, 0 and 1; later rounds draw one. The check that follows
    // catches round 1 when there is just one set.
    randomGiftNumber = round == 0 || round == 1 ? round : Random::Rules().Range(0, static_cast<int>(sets.size()));
    if (randomGiftNumber >= std::ssize(sets)) return Log::Error("No reward game gift set {}", randomGiftNumber);
    counts = RewardGameGift::Of(sets[randomGiftNumber]);
    Log::Info("unlimitedLife {} fireball {} rewardnums {} randomGiftNumber {}", counts.unlimitedLife, counts.fireball,
              round, randomGiftNumber);

    if (counts.unlimitedLife > 0) {
        const int minutes = counts.unlimitedLife;
        Show(UnlimitedLife,
             minutes >= MinutesInHour ? fmt::format("{}{}", minutes / MinutesInHour, Tr("hrs")) : Minutes(minutes));
    }
    if (counts.extraSwitch > 0) Show(ExtraSwitch, fmt::format("+{}", counts.extraSwitch));
    if (counts.aim > 0) Show(Aim, fmt::format("+{}", counts.aim));
    if (counts.fiveBalls > 0) Show(FiveBalls, fmt::format("+{}", counts.fiveBalls));
    if (counts.colorBall > 0) Show(ColorBall, fmt::format("+{}", counts.colorBall));
    if (counts.fireball > 0) Show(Fireball, fmt::format("+{}", counts.fireball));
    if (counts.coin > 0) Show(Coin, fmt::format("+{}", counts.coin));
    // Shares the picture with the counted aim boost, so it has to come later: a set with 2 boosts
    // and 30 minutes shows the minutes, not +2.
    if (counts.unlimitedAimMinutes > 0) {
        Show(Aim, Minutes(counts.unlimitedAimMinutes));
        if (aimTimeLimitIcon) aimTimeLimitIcon->SetActive(true);
    }
    if (counts.unlimitedExtraSwitchMinutes > 0) {
        Show(ExtraSwitch, Minutes(counts.unlimitedExtraSwitchMinutes));
        if (extraSwitchTimeLimitIcon) extraSwitchTimeLimitIcon->SetActive(true);
    }
}

// Shows the picture and writes on its label: the one at etiket/Text, or the one found among its
// children when that object is missing. Without a picture at this index it does nothing.
void RewardGifts::Show(int index, const std::string& text) {
    if (index >= std::ssize(gifts) || !gifts[index]) return;
    gifts[index]->SetActive(true);
    SceneObject* label = gifts[index]->Find("etiket/Text");
    if (Label* written = label ? label->Get<Label>() : gifts[index]->GetInChildren<Label>()) written->SetText(text);
}

// OnEnable shows pictures but hides none, so without this a gift of the last set would still be
// there at the next opening.
void RewardGifts::OnDisable() {
    for (const Ref<SceneObject>& gift : gifts) {
        if (gift) gift->SetActive(false);
    }
}

// The star preferences and the rest.

void StarScore::OnCreate() {
    // Overwrites what is stored, while StarScoreEnd below keeps the higher value: with 2 stored, a
    // 1 there changes nothing.
    PlayerPrefsManager::SetPrefValue(Pref::LevelStars, stars);
}

void StarScoreEnd::OnCreate() {
    if (PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStarsEnd) < stars)
        PlayerPrefsManager::SetPrefValue(Pref::LevelStarsEnd, stars);
}

void menucomplete::OnEnable() {
    AudioManager::PlaySound(GameAudioNames::GameWinAplauds);
}

void StarCloseFacebook::OnCreate() {
    if (Preferences::GetInt("FaceGift") > 0) Object().SetActive(false);
    if (coinText) coinText->SetText(fmt::format("+{}", economy::GameEconomyInitializer::Current().facebookGift.amount));
}

// The older level start.

StarScore0::StarScore0() {
    // The older modes in order, each with the picture nearest its goal.
    for (const char* art : {"goals/egg", "goals/cage", "goals/animals", "goals/egg", "goals/vertical", "goals/cage",
                            "goals/cage", "goals/animals", "goals/egg"}) {
        // The pictures follow the order of GoalOf's phrases, nine of each, since LoadLevel uses
        // one mode number for both lists.
        icons.emplace_back(art);
    }
}

// Gives null for a mode outside 0 to 8, which LoadLevel logs. The pointer stays valid, as the list
// is static.
const Phrase* StarScore0::GoalOf(int mode) {
    static const Phrase goals[] = {
        Phrase("RELEASE THE EGGS"),    Phrase("SAVE THE CHICKEN"),      Phrase("SAVE THE CUTE ANIMALS"),
        Phrase("Take out the eggs"),   Phrase("Take the windmill"),     Phrase("Save The Chicks"),
        Phrase("Release the chicken"), Phrase("SAVE THE CUTE ANIMALS"), Phrase("RELEASE THE EGGS")};
    return mode >= 0 && mode < std::ssize(goals) ? &goals[mode] : nullptr;
}

void StarScore0::OnCreate() {
    // MenuComplete subtracts this value from the stars reached, so a fresh start at 0 lets all of
    // them pay.
    PlayerPrefsManager::SetPrefValue(Pref::LevelStars, 0);
    shooting::BoostVariables::ResetMenuPlayBoosters();
}

void StarScore0::OnEnable() {
    if (IsMapScene()) shooting::BoostVariables::ResetMenuPlayBoosters();
    if (SceneController::IsCurrentSceneGame()) shooting::BoostVariables::ResetBoostsExitFromGame();
    // A tutorial step that was shown but not finished is shown again.
    const int tutorial = PlayerPrefsManager::GetPrefValue<int>(Pref::BoostTutorial);
    // 1 goes back to 0, the value at which LoadLevel starts the aim tutorial, and 3 goes back to
    // 2.
    if (tutorial == 1 || tutorial == 3) PlayerPrefsManager::SetPrefValue(Pref::BoostTutorial, tutorial - 1);
    for (const std::size_t booster : {AimIndex, ExtraSwitchIndex}) {
        if (booster >= boosts.size() || !boosts[booster]) continue;
        if (SceneObject* check = boosts[booster]->Find("Check"); check && check->IsActiveSelf())
            check->SetActive(false);
    }
    After(LevelReadDelay, [this] { LoadLevel(); });
}

// Reads the level's mode to set its goal text and picture, then unlocks boosters by progress. A
// failed read keeps the modeNumber from before, and the goal is then looked up with that.
void StarScore0::LoadLevel() {
    const int level = gameplay::PlayedLevel();
    int rewardIndex = 0;
    try {
        rewardIndex = content::LevelDataPersistence::CurrentRewardIndex();
    } catch (const std::exception& error) {
        Log::Error("Exception handled:\n{}", error.what());
    }
    const Result<std::string> text = content::LevelDataPersistence::LoadDataPreferPersistentPath(level, rewardIndex);
    if (text.IsSuccessful()) {
        modeNumber = static_cast<int>(
            popups::ProcessGameDataFromString(text.Data(), static_cast<gameplay::ModeGame>(modeNumber)));
    } else {
        Log::Error("Load level data failed: {}", text.Data());
    }
    if (const Phrase* goal = GoalOf(modeNumber)) {
        if (description) description->SetPhrase(*goal);
        if (icon && modeNumber < std::ssize(icons)) icon->SetSprite(icons[static_cast<std::size_t>(modeNumber)]);
    } else {
        Log::Error("StarScore0 /// setModeDesc /// Mode type not found error");
    }

    const int opened = StaticPlayerPref::LastOpenedLevel();
    const int tutorial = PlayerPrefsManager::GetPrefValue<int>(Pref::BoostTutorial);
    // Progress 10 unlocks the aim boost alone; 16 and above unlocks both.
    if (opened >= AimUnlockLevel) {
        Unlock(AimIndex);
        if (tutorial == 0) StartTutorial(0);
    }
    if (opened >= ExtraSwitchUnlockLevel) {
        Unlock(ExtraSwitchIndex);
        if (tutorial == shooting::BoostVariables::AimDone) StartTutorial(shooting::BoostVariables::AimDone);
    }
}

void StarScore0::Unlock(std::size_t booster) {
    if (booster < locksBoosts.size() && locksBoosts[booster]) locksBoosts[booster]->SetActive(false);
    if (booster < boosts.size() && boosts[booster]) boosts[booster]->SetActive(true);
}

// Next is disabled at once, so it cannot be tapped during the wait. The delayed part looks its
// objects up again and captures only the step, so it touches no member and copes with parts that
// are gone.
void StarScore0::StartTutorial(int step) {
    if (SceneObject* next = FindUnderCanvas("MenuPlay/Image/Next"); next && next->IsActive()) {
        if (auto* button = next->Get<Button>()) button->SetInteractable(false);
    }
    After(TutorialDelay, [step] {
        if (SceneObject* tutorial = FindUnderCanvas("BoostTutorial")) tutorial->SetActive(true);
        const char* booster =
            step == 0 ? "MenuPlay/Image/Boosters/AimBoost" : "MenuPlay/Image/Boosters/ExtraSwitchBallsBoost";
        if (SceneObject* shown = FindUnderCanvas(booster)) shown->SetActive(false);
    });
}

}  // namespace glimmer::ui::legacy
