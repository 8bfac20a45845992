#include "tools/monkey/monkey.h"

#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/time.h"
#include "platform/text/strings.h"
#include "popups/tutorials/tutorial_data.h"
#include "qa/panel/panel_pages.h"
#include "screens/map/steps/popup_steps.h"
#include "tools/driver/game_view.h"

namespace glimmer::monkey {
namespace {

struct Service {
    const char* name;
    /// What this stand-in can do besides the common modes.
    std::array<const char*, 2> ownModes{};

    int OwnModeCount() const {
        return static_cast<int>(std::ranges::count_if(ownModes, [](auto mode) { return mode; }));
    }
};
/// Every stand-in; the game server's modes reach its realtime socket too.
constexpr std::array Services{
    Service{"content", {"short"}},
    Service{"config", {"throttle", "pending"}},
    Service{"segmentation"},
    Service{"time"},
    Service{"connectivity"},
    Service{"store", {"decline"}},
    Service{"ads", {"nofill"}},
    Service{"gameserver", {"unauthorized"}},
    Service{"gameserver-test", {"unauthorized"}},
    Service{"cloud", {"nostatistics"}},
    Service{"facebook"},
    Service{"userreports"},
};
constexpr std::array Modes{"ok", "ok", "fail", "hang", "garbage"};
/// A press or a key while this is on top may end the game: the player's choice.
constexpr std::string_view ExitPopup = "Exit";
constexpr std::array FurthestLevels{1, 20, 60, 500, 10'001};
constexpr int WayOutTries = 80;
constexpr int Day = 24 * 60 * 60;
/// The levels unlocked on 2026-01-05, the driver's first day: 4,635 at first and 20 a week since 2021-04-08.
constexpr int LastUnlockedLevel = 9575;
/// One in so many deeds is an errand; on a tester's device, who comes to test, more of them.
constexpr int ErrandChance = 25, TestersErrandChance = 10;
/// The levels after these are hard or very hard.
constexpr std::array BeforeHardLevels{19, 29, 39, 49, 54, 59};
/// Time stamps on the driver's clock, which starts on 2026-01-05: a day that has gone, and a month ahead.
constexpr std::string_view LastYear = "1767225599", NextMonth = "1769904000";
/// Past the track's last stage, whatever its length: the stage is kept within the track.
constexpr int PastTheLastStage = 1000;
/// The daily event on the driver's first day, and its last step's goal.
constexpr std::string_view FirstDaysEvent = "blueColor";
constexpr int LastStep = 5, LastStepGoal = 500;
/// The first rewarded campaign: its levels, the levels between its offers, and the ads that complete it.
constexpr int CampaignLevel = 25, CampaignRepeat = 3, CampaignAds = 3;
/// The remove-ads offer follows the second interstitial.
constexpr int AdsBeforeOffer = 1;
constexpr int ShotsToTheEnd = 80;

}  // namespace

Json Monkey::Do(const std::string& command) {
    if (driver.HasQuit()) return {};
    script += command + "\n";
    const Json before = driver::GameState();
    const bool isExitOnTop = before["popups"].Size() > 0 && before["popups"].Items().back() == Json(ExitPopup);
    // A refused command, such as a tap on a covered button, is part of the game.
    Json answer = driver.Execute(command);
    if (command.starts_with("tap ") && answer["ok"] == Json(true)) pressed.insert(command.substr(4));
    if (driver.HasQuit()) {
        playerQuit = isExitOnTop;
        return answer;
    }
    CheckCounts();
    const Json after = driver::GameState();
    places.insert("scene " + after["scene"].AsString());
    for (const Json& popup : after["popups"].Items()) places.insert(popup.AsString());
    return answer;
}

void Monkey::CheckCounts() const {
    if (Faults::Count() > 0) throw std::runtime_error("a fault was counted");
    if (const auto wallet = economy::GiftManager::Instance) {
        wallet->ActualUserGifts().Validate();
        // The counters on the screen too: they run behind while rewards fly.
        wallet->DisplayedUserGifts().Validate();
    }
    const Json state = driver::GameState();
    for (const char* count : {"moves", "score", "stars"}) {
        if (state[count].IsNumber() && state[count].AsInt() < 0)
            throw std::runtime_error("a negative count: " + state.ToString());
    }
}

void Monkey::Run(double gameSeconds) {
    ChooseProfile();
    Start();
    if (headsForNextLevel) PlayTheNextLevel();
    // What the player came for comes first.
    if (ownErrand) OwnErrand();
    while (Time::Unscaled() < gameSeconds && !driver.HasQuit()) Act();
    if (playerQuit) return;
    // The monkey never aims to quit, so a game that ends early, other than from the exit popup, has cut the run short
    // unasked.
    if (driver.HasQuit()) throw std::runtime_error(fmt::format("the game quit after {:.0f} s", Time::Unscaled()));
    Finish();
}

void Monkey::Start() {
    Do("start");
}

void Monkey::ChooseProfile() {
    int completed = chance.Range(0, chance.Pick(FurthestLevels));
    // The seeds take turns, so that every kind of profile comes up in any twenty runs.
    switch (seed % 20) {
        case 0:
        case 1:
        case 2:
            if (!options.mayBeTester) break;
            isTester = true;
            ownErrand = &Monkey::UseTestPanel;
            Do("set testButtons int 1");
            break;
        case 3:
        case 4: {
            // The next level teaches something: each tutorial in turn, two in every twenty seeds.
            const std::vector<popups::TutorialDataSO::Entry> entries = popups::TutorialDataSO{}.Entries();
            completed = entries[(seed / 20 * 2 + seed % 20 - 3) % entries.size()].level - 1;
            headsForNextLevel = true;
            break;
        }
        case 5:
            // None left, or one to lose.
            Do(fmt::format("set Lifes int {}", chance.Range(0, 2)));
            Do("set SingleRegenerationTimeSpan int 0");
            break;
        case 6:
            // The first start since the game was updated.
            Do("set LastAppVersion text 0.0.1");
            Do("set gameVersionUpdated int 1");
            break;
        case 7: Do("set OldSchoolPlayer int 1"); break;
        case 8: {
            // The start counts a session, and some sessions remind a player who is not logged in.
            const std::span sessions = ui::FaceBookSequenceController::FacebookLoginCheckSessions;
            Do(fmt::format("set Session int {}", sessions[chance.Range(0, std::ssize(sessions))] - 1));
            break;
        }
        case 9:
            // A reward map opened two days ahead of the device's first clock, whose levels this player wins, the
            // last of them still to play half the time.
            OpenARewardMap(chance.Range(0, 2) == 0 ? 9 : chance.Range(0, 10), true);
            completed = std::max(completed, chance.Range(20, 200));
            break;
        case 11:
            // At the last of the levels unlocked on the driver's first day: the next one is still to come.
            completed = LastUnlockedLevel - chance.Range(0, 3);
            break;
        case 12:
            // The pass's month ended while stages stood unclaimed: the next start offers them.
            completed = std::max(completed, chance.Range(40, 300));
            Do("set IsBattlePassTutorialShown int 1");
            Do(fmt::format("set battlePassLastOpenStage int {}", chance.Range(1, 20)));
            Do(fmt::format("set BattlePassExpireTimeStamp text {}", LastYear));
            break;
        case 13:
            // A paid pass near its end, with the keys for its next stage or its chest left to open.
            completed = std::max(completed, chance.Range(40, 300));
            Do("set IsBattlePassTutorialShown int 1");
            Do("set BattlePassBought int 1");
            Do(fmt::format("set battlePassLastOpenStage int {}",
                           chance.Range(0, 2) == 0 ? PastTheLastStage : chance.Range(25, 30)));
            Do(fmt::format("set battlePassKeyAmount int {}", chance.Range(0, 400)));
            Do(fmt::format("set BattlePassExpireTimeStamp text {}", NextMonth));
            ownErrand = &Monkey::OpenThePass;
            break;
        case 14:
            // One ball short of the daily event's last step: the next win completes it.
            completed = std::max(completed, chance.Range(30, 300));
            Do(fmt::format("set NewDailyEventType text {}", FirstDaysEvent));
            Do(fmt::format("set NewDailyEventStep int {}", LastStep));
            Do(fmt::format("set NewDailyEventProgress int {}", LastStepGoal - 1));
            Do("set NewDailyEventHasPlayerViewed int 1");
            headsForNextLevel = true;
            ownErrand = &Monkey::PlayToWin;
            break;
        case 15:
            // The next interstitial is the one that the remove-ads offer follows, and it comes after some minutes in
            // levels: this player plays one level after another.
            completed = std::max(completed, chance.Range(51, 500));
            Do(fmt::format("set InterstitialAdCount int {}", AdsBeforeOffer));
            playsOn = true;
            ownErrand = &Monkey::PlayToWin;
            break;
        case 16:
            // An open reward map, whose levels this player loses.
            OpenARewardMap(chance.Range(0, 9), false);
            completed = std::max(completed, chance.Range(20, 200));
            break;
        case 17:
            // The next level is hard or very hard, and this player means to win it.
            completed = chance.Pick(BeforeHardLevels);
            headsForNextLevel = true;
            ownErrand = &Monkey::PlayToWin;
            break;
        case 18:
            // One life left, and a level that this player loses.
            Do("set Lifes int 1");
            Do("set SingleRegenerationTimeSpan int 0");
            headsForNextLevel = true;
            ownErrand = &Monkey::PlayToLose;
            break;
        case 19:
            // The rewarded campaign's offer is due, one ad short of its end.
            completed = CampaignLevel + CampaignRepeat * chance.Range(0, 5);
            Do(fmt::format("set RewardedCampaignRewardCount int {}", CampaignAds - 1));
            ownErrand = &Monkey::WatchTheCampaignsAd;
            break;
        default: break;
    }
    if (completed == 0) return;
    Do(fmt::format("set lastOpenedLevel int {}", completed));
    Do(fmt::format("set Gems int {}", chance.Range(0, 2000)));
}

void Monkey::OpenARewardMap(int progress, bool winsItsLevels) {
    Do("set RewardMapIndex int 1");
    Do(fmt::format("set RewardMapProgress int {}", progress));
    Do("set RewardMapExpireTime text 1767787200");
    winsRewardLevels = winsItsLevels;
    ownErrand = &Monkey::GoToTheRewardMap;
}

void Monkey::Act() {
    const bool isInLevel = !driver::GameState()["level"].IsNull();
    const int roll = chance.Range(0, 100);
    if (playsOn && chance.Range(0, 2) == 0) {
        isInLevel ? PlayToWin() : PlayTheNextLevel();
    } else if (chance.Range(0, isTester ? TestersErrandChance : ErrandChance) == 0) {
        Errand();
    } else if (roll < 40) {
        TapAnyButton();
    } else if (roll < 70 && !isInLevel) {
        GoOn();
    } else if (roll < 60) {
        Do(fmt::format("autoplay {}", chance.Range(1, 15)));
    } else if (roll < 70) {
        Do(fmt::format("shoot {}", chance.Range(-75, 76)));
    } else if (roll < 82) {
        if (options.pressesAnywhere) {
            Drag();
        } else {
            TapAnyButton();
        }
    } else if (roll < 90) {
        Do("key Escape");
    } else if (roll < 93) {
        Do("pause");
        Do(fmt::format("run {}", chance.Range(0, 600)));
        Do("resume");
    } else if (roll < 95) {
        Do(fmt::format("clock {}", chance.Range(-Day, 5 * Day)));
    } else if (roll < 97) {
        if (options.breaksServices) BreakService();
    } else if (options.breaksServices) {
        MendServices();
    }
    Do(fmt::format("run {:.2f}", chance.Value() * chance.Value() * 3));
}

bool Monkey::GoOn() {
    const std::string next = fmt::format("Level{}", StaticPlayerPref::LastOpenedLevel() + 1);
    for (const std::string& name : {std::string("Play"), next, std::string("Continue"), std::string("Claim")}) {
        if (Do("tap " + name)["ok"] == Json(true)) return true;
    }
    return false;
}

void Monkey::PlayTheNextLevel() {
    for (int steps = 0; steps < 15 && !driver.HasQuit() && driver::GameState()["level"].IsNull(); ++steps) {
        Do("until ready 10");
        // What the map shows on arrival stands in the way.
        if (!GoOn()) TapAnyButton({"Close", "Continue", "Claim"});
        Do("run 0.5");
    }
}

bool Monkey::Tap(std::string_view name) {
    return Do(fmt::format("tap {}", Json(name).ToString()))["ok"] == Json(true);
}

void Monkey::GoToClaims() {
    if (Tap("Play")) Do("until scene Map 10");
    Do("run 1");
    for (int taps = chance.Range(2, 6); taps > 0 && !driver.HasQuit(); --taps) {
        TapAnyButton({"Claim", "Piggy", "BattlePass", "Endless", "Chest", "Gift"});
        Do(fmt::format("run {:.2f}", chance.Value()));
    }
}

void Monkey::TapAnyButton(std::string_view within) {
    TapAnyButton({within});
}

void Monkey::TapAnyButton(std::initializer_list<std::string_view> within) {
    const Json ui = Do("ui");
    std::vector<Json> buttons;
    for (const Json& button : ui["buttons"].Items()) {
        const std::string& path = button["path"].AsString();
        if (std::ranges::any_of(within, [&](std::string_view part) { return Contains(path, part); }))
            buttons.push_back(button);
    }
    if (buttons.empty()) {
        // A popup with no button of its own points at one below it, such as a gift to claim: a player taps that.
        for (const Json& button : ui["buttons"].Items()) {
            const std::string& path = button["path"].AsString();
            if (path.substr(path.rfind('/') + 1).starts_with("Claim")) buttons.push_back(button);
        }
    }
    if (buttons.empty()) buttons = ui["buttons"].Items();
    if (buttons.empty()) return;
    // The list runs from back to front, and only the front can be reached under a popup.
    const int count = static_cast<int>(buttons.size());
    const Json& path = buttons[chance.Range(chance.Range(0, count), count)]["path"];
    if (!Contains(path.AsString(), "Exit") || path.AsString().ends_with("Close")) Do("tap " + path.ToString());
}

void Monkey::Errand() {
    if (ownErrand && chance.Range(0, 2) == 0) return OwnErrand();
    switch (chance.Range(0, isTester ? 10 : 5)) {
        case 0: return ReportAProblem();
        case 1: return GoToTheRewardMap();
        case 2: return TapSomethingNew();
        case 3: return PlayToTheEnd(chance.Range(0, 2) == 0);
        case 4: return DeleteTheAccount();
        default: return UseTestPanel();
    }
}

void Monkey::OwnErrand() {
    const bool isInLevel = !driver::GameState()["level"].IsNull();
    const bool isPlay = ownErrand == &Monkey::PlayToWin || ownErrand == &Monkey::PlayToLose;
    // A player who came for a level goes to it; one who came for the map plays out the level first.
    if (isPlay && !isInLevel) PlayTheNextLevel();
    if (!isPlay && isInLevel) return PlayToWin();
    (this->*ownErrand)();
}

void Monkey::TapSomethingNew() {
    const Json ui = Do("ui");
    std::vector<std::string> fresh;
    for (const Json& button : ui["buttons"].Items()) {
        const std::string path = button["path"].ToString();
        // A player means to stay.
        if (Contains(path, "Exit") && !path.ends_with("Close\"")) continue;
        if (!pressed.contains(path) && button["enabled"] != Json(false)) fresh.push_back(path);
    }
    if (fresh.empty()) return;
    // The list runs from back to front, and only the front can be reached under a popup.
    const int count = static_cast<int>(fresh.size());
    Do("tap " + fresh[chance.Range(chance.Range(0, count), count)]);
    Do("run 1");
}

void Monkey::PlayToTheEnd(bool toWin) {
    if (driver::GameState()["level"].IsNull()) return;
    for (int shots = 0; shots < ShotsToTheEnd && !driver.HasQuit(); ++shots) {
        const Json state = Do("state");
        if (state["status"] != Json("Playing")) break;
        // A popup in the way, such as a continue offer, is answered as a player who wants to go on.
        if (state["popups"].Size() > 0) {
            TapAnyButton({"Free", "Close", "Continue"});
        } else {
            Do(toWin ? "autoplay 1" : fmt::format("shoot {}", chance.Range(-75, 76)));
        }
        Do("until ready 10");
    }
    // The end's offers, until the level's last word: there, another try, which asks for a life, or the level won once
    // more; elsewhere, and there now and then, no thanks, and what follows.
    for (int answers = 0; answers < 6 && !driver.HasQuit(); ++answers) {
        Do("until ready 10");
        const Json popups = driver::GameState()["popups"];
        if (popups.Size() == 0) break;
        const std::string top = popups.Items().back().AsString();
        const bool isLastWord = top.ends_with("GameOverSelectBooster") || top.ends_with("MenuComplete");
        if (isLastWord && chance.Range(0, 2) == 0 && (Tap("Replay") || Tap("Play"))) break;
        TapAnyButton({"NoThanks", "Close", "Continue", "Claim", "Next"});
    }
    Do("run 1");
}

void Monkey::OpenThePass() {
    if (!TapOnTheMap("OpenBattlePass")) return;
    Do("until ready 5");
    Do(fmt::format("move {} {}", Screen::Width() / 2, Screen::Height() / 2));
    Do(fmt::format("wheel {}", -chance.Range(10, 80)));
    Do("run 1");
    if (!Tap("ClaimChest")) TapAnyButton({"Reward", "Claim"});
    Do("until ready 10");
    TapAnyButton({"Open", "Claim", "Continue"});
    Do("run 1");
}

void Monkey::WatchTheCampaignsAd() {
    if (!TapOnTheMap("OpenRewardedCampaign")) return;
    Do("until ready 5");
    if (Tap("WatchAd")) Do("until ready 30");
    TapAnyButton({"Claim", "Continue"});
    Do("run 1");
}

void Monkey::ReportAProblem() {
    if (!Tap("Settings")) return;
    Do("run 0.5");
    if (!Tap("Support")) return;
    Do("run 0.5");
    if (Tap("Email")) Do(R"(type "player@example.org")");
    if (Tap("Description")) Do(R"(type "A bubble went through the wall.")");
    Tap("Send");
    Do(fmt::format("run {:.2f}", chance.Value() * 3));
}

bool Monkey::GoToTheMap() {
    // A popup on the menu, such as a tester's first screen, stands in the way.
    for (int tries = 0; tries < 3 && !driver.HasQuit() && driver::GameState()["scene"] == Json("menu"); ++tries) {
        Do("until ready 10");
        if (Tap("Play")) return Do("until scene Map 10")["ok"] == Json(true);
        TapAnyButton({"Close"});
        Do("run 0.5");
    }
    return driver::GameState()["scene"] == Json("Map");
}

bool Monkey::TapOnTheMap(std::string_view name) {
    GoToTheMap();
    // Whatever the map showed on arrival stands in the way.
    for (int tries = 0; tries < 4 && !driver.HasQuit(); ++tries) {
        Do("until ready 10");
        if (Tap(name)) return true;
        if (driver::GameState()["scene"] != Json("Map")) return false;
        TapAnyButton({"Close", "Continue", "Claim"});
        Do("run 0.5");
    }
    return false;
}

void Monkey::DeleteTheAccount() {
    if (!driver::GameState()["level"].IsNull() || !TapOnTheMap("Settings")) return;
    Do("until ready 5");
    // Only a player who is logged in has an account to delete; the login leads back to the menu.
    if (!Tap("DeleteAccount")) {
        Tap("Close");
        if (!TapOnTheMap("FacebookLogin")) return;
        if (Do("until button Continue 5")["ok"] == Json(true)) Tap("Continue");
        Do("until ready 10");
        if (!TapOnTheMap("Settings")) return;
        Do("until ready 5");
        if (!Tap("DeleteAccount")) return;
    }
    Do("until ready 5");
    if (Tap("Delete")) Do("until ready 10");
    Tap("OK");
    Do("run 1");
}

void Monkey::GoToTheRewardMap() {
    if (!TapOnTheMap("OpenRewardMap") || !Do("until popup RewardPopup 5")["ok"].AsBool()) return;
    Do("run 0.5");
    if (!Tap("Play") || !Do("until scene mapReward 10")["ok"].AsBool()) return;
    Do("until ready 10");
    const Json progress = Do("get RewardMapProgress")["value"];
    Tap(fmt::format("Level{}", (progress.IsNumber() ? progress.AsInt() : 0) + 1));
    if (!Do("until popup MenuPlay 3")["ok"].AsBool()) return;
    Do("until ready 5");
    if (!Tap("Play") || !Do("until scene game 10")["ok"].AsBool()) return;
    Do("until ready 10");
    PlayToTheEnd(winsRewardLevels.value_or(chance.Range(0, 3) == 0));
}

void Monkey::UseTestPanel() {
    // Some testers' popups open only on the map, and a tester who means to test goes there from the menu.
    if (!(GoToTheMap() ? TapOnTheMap("ShowQuorbelTest") : Tap("ShowQuorbelTest"))) return;
    Do("run 0.5");
    // A page that this run has not opened yet, while there is one.
    std::vector<std::string_view> pages;
    for (int page = 0; page < qa::PanelPageCount; ++page) {
        const std::string_view name = qa::SectionButtonName(static_cast<qa::PanelPage>(page));
        if (!pressed.contains(Json(name).ToString())) pages.push_back(name);
    }
    Tap(pages.empty() ? qa::SectionButtonName(static_cast<qa::PanelPage>(chance.Range(0, qa::PanelPageCount)))
                      : chance.Pick(pages));
    Do("run 0.3");
    // A tester's own popup, where the page has one.
    TapAnyButton({"/Open"});
    Do("run 1");
}

std::string Monkey::AnyPoint() {
    const int x = chance.Range(0, Screen::Width());
    return fmt::format("{} {}", x, chance.Range(0, Screen::Height()));
}

void Monkey::Drag() {
    // A list scrolls under the wheel as well.
    if (chance.Range(0, 4) == 0) {
        Do("move " + AnyPoint());
        Do(fmt::format("wheel {}", chance.Range(-30, 31)));
        return;
    }
    Do("press " + AnyPoint());
    for (int moves = chance.Range(0, 3); moves > 0; --moves) Do("move " + AnyPoint());
    Do("release");
}

void Monkey::BreakService() {
    if (chance.Range(0, 4) == 0) {
        Do("network off");
    } else {
        const Service& service = chance.Pick(Services);
        const bool isOwnMode = service.OwnModeCount() > 0 && chance.Range(0, 4) == 0;
        const char* mode = isOwnMode ? service.ownModes[chance.Range(0, service.OwnModeCount())] : chance.Pick(Modes);
        Do(fmt::format("service {} {}", service.name, mode));
    }
}

void Monkey::MendServices() {
    Do("network on");
    for (const Service& service : Services) Do(fmt::format("service {} ok", service.name));
}

void Monkey::Finish() {
    MendServices();
    for (int tries = 0; tries < WayOutTries && !driver.HasQuit(); ++tries) {
        const bool isReady = Do("until ready 10")["ok"] == Json(true);
        const Json state = Do("state");
        const bool isFree =
            state["popups"].Size() == 0 && (state["status"].IsNull() || state["status"] == Json("Playing"));
        if (isReady && isFree) return;
        if (tries % 4 == 0) Do("key Escape");
        if (tries % 4 == 1) Do("autoplay 1");
        // A player looks at the popup on top.
        if (tries % 4 > 1)
            TapAnyButton(state["popups"].Size() > 0 ? "/" + state["popups"].Items().back().AsString() + "/" : "");
        Do("run 1");
    }
    if (!driver.HasQuit()) throw std::runtime_error("the player is stuck: " + Do("state").ToString());
}

}  // namespace glimmer::monkey
