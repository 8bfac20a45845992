#include <filesystem>
#include <set>

#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/campaigns/campaigns_manager.h"
#include "features/crown/crown_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/files.h"
#include "platform/storage/sql_database.h"
#include "platform/text/strings.h"
#include "tests/support/game_test.h"

namespace glimmer {
namespace {

using features::BattlePassManager;
using features::CampaignsManager;
using features::CrownManager;
using features::PiggyBankManager;
using features::RewardMapManager;

/// A popup that tells of a failure, and the button that leaves it.
struct Notice {
    const char *popup, *button;
};

/// A new player who takes what the game offers on the way to level 45: the crown, the piggy bank broken by a purchase,
/// the endless treasure's free package, the pass bought, the daily event, a store campaign bought, the reward map's ten
/// levels and a Facebook login. Every move is a tap, a key or a shot; the bot aims the shots.
class WholeGame : public GameTest {
protected:
    WholeGame() {
        options.skipTutorials = false;
        options.skipDailyWheel = false;
    }

    /// What the player met and did, as the journey's checks need it.
    struct Met {
        std::set<std::string> popups;
        std::set<std::string> bought;
        int crownsSeen = 0, piggyBanksBroken = 0, endlessClaims = 0, rewardWins = 0, rewardLosses = 0;
        bool campaignTried = false, endlessTried = false, continued = false, crownOpened = false,
             dailyEventOpened = false, loginTried = false;
    };

    /// Out of the level that was won last, to the map with nothing over it.
    void BackToTheMap() {
        for (int steps = 0;; ++steps) {
            ASSERT_LT(steps, 40) << "stuck at " << State().ToString();
            Do("until ready 60");
            const Json state = State();
            if (state["scene"] == Json("Map") && Top(state).empty()) return;
            if (state["scene"] == Json("Map") && Top(state) == "MenuPlay") {
                Do("tap Close; run 1");
            } else {
                TakeAStep();
            }
            Do("run 0.5");
        }
    }

    void PlayThrough(int level) {
        for (int steps = 0; StaticPlayerPref::LastOpenedLevel() < level; ++steps) {
            ASSERT_LT(steps, 40 * level) << "stuck at " << State().ToString();
            Do("until ready 60");
            TakeAStep();
            Do("run 0.5");
        }
    }

    /// From the map, the ten levels of the reward map that the milestone opened, until its gift is in the wallet.
    void PlayTheRewardMap() {
        Do("until popup RewardPopup; until ready; tap Play; until scene mapReward 30");
        for (int steps = 0;
             RewardMapManager::Instance()->RewardMapData().progress < 10 || State()["scene"] != Json("Map"); ++steps) {
            ASSERT_LT(steps, 600) << State().ToString();
            Do("until ready 60");
            const Json state = State();
            const std::string top = Top(state), scene = state["scene"].AsString();
            if (scene == "game" && top.empty() && state["moves"] != Json(0)) {
                Do("autoplay");
            } else if (top == "RewardMenuComplete") {
                ++met.rewardWins;
                Do("tap Next; until scene mapReward 30");
            } else if (top == "RewardGameOver") {
                ++met.rewardLosses;
                Do("tap TryAgain; until scene mapReward 30");
            } else if (!TapOneOf({"Play", "Open", "Claim", "Continue", "NoThanks", "Close"})) {
                Do("run 1");
            }
        }
    }

    /// With no Facebook the map says to try later.
    void LogInWithFacebook() {
        met.loginTried = true;
        Do("until ready 60; tap FacebookLogin");
        if (offline) {
            Do(fmt::format("until popup {} 30; until ready; tap {}; until ready 60", loginNotice.popup,
                           loginNotice.button));
            return;
        }
        Do("until button Continue 10; tap Continue");
        Do("until log \"File upload success: PlayerData\" 30; until ready 60");
    }

    /// The stored progress and wallet, as another device must find them.
    static std::string Progress() {
        const auto& gifts = economy::GiftManager::Instance->ActualUserGifts();
        return fmt::format("level {} open {} stars {} coins {} colour balls {} fireballs {}",
                           StaticPlayerPref::LastOpenedLevel(), StaticPlayerPref::OpenLevel(),
                           LevelStarController::GetEarnedStarCount(), gifts.coin, gifts.gamePlayBoosterColorBall,
                           gifts.gamePlayBoosterFireball);
    }

    /// What the store sold since the last look, by product.
    void NoteSales() {
        const Json answer = Do("requests");
        for (const Json& request : answer["requests"].Items()) {
            if (request["target"].AsString() == "/purchase" && request["status"] == Json(200)) {
                met.bought.insert(Json::Parse(request["body"].AsString())["productId"].AsString());
            }
        }
    }

    static std::string Top(const Json& state) {
        const Json& popups = state["popups"];
        return popups.Size() > 0 ? popups.Items().back().AsString() : "";
    }

    bool TapOneOf(std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(names, [&](auto name) { return Try(fmt::format("tap {}", name))["ok"].AsBool(); });
    }

    bool Shows(std::string_view text) {
        const Json ui = Do("ui");
        return std::ranges::any_of(ui["texts"].Items(),
                                   [&](const Json& item) { return Contains(item["text"].AsString(), text); });
    }

    /// The store's confirmation, then whatever the purchase hands over.
    void ConfirmPurchase() { Do("until button Confirm 30; run 1; tap Confirm; run 2; until ready 60"); }

    Met met;
    /// Every service fails: the player still tries the login and a purchase once.
    bool offline = false;
    /// What a login says then.
    Notice loginNotice{"ConnectFail", "Play"};
    /// What the reward map's ten levels added to the wallet.
    int rewardCoins = 0;

private:
    void TakeAStep() {
        const Json state = State();
        const std::string top = Top(state), scene = state["scene"].AsString();
        // Every layer, since a notice under the next popup goes with it when a level starts.
        for (const Json& popup : state["popups"].Items()) {
            if (met.popups.insert(popup.AsString()).second && popup == Json("Crown")) ++met.crownsSeen;
        }
        if (scene == "game" && top.empty() && state["moves"] != Json(0)) {
            if (Try("autoplay")["shots"] != Json(0)) return;
        }
        if (scene == "Map" && (top.empty() || top == "MenuPlay") && TakeAMapStep(top)) return;
        if (TakeAFeatureStep(top)) return;
        if (top.starts_with("PlayOn") && !met.continued && TapOneOf({"Free"})) {
            met.continued = true;
            return;
        }
        if (top == "ChestClaim" && TapOneOf({"Open"})) return;
        if (TapOneOf({"Spin", "Claim", "NoThanks", "Rate4", "Play", "Continue", "AimBoost", "ExtraSwitchBallsBoost"})) {
            return;
        }
        // Whatever is left asks for lives or coins. Lives come back by waiting.
        if (TapOneOf({"Close"})) {
            Do("pause; run 900; resume");
        } else if (!top.empty()) {
            const Json ui = Do("ui");
            Try("tap " + ui["buttons"].Items().back()["path"].ToString());
        } else {
            TapOneOf({fmt::format("Level{}", StaticPlayerPref::LastOpenedLevel() + 1)});
        }
    }

    /// On the map, before the next level, the player looks once at what the feature buttons show, and logs in at
    /// level 25.
    bool TakeAMapStep(const std::string& top) {
        const bool due =
            (!met.crownOpened && CrownManager::Instance->ObjectCanOpen()) || (!met.dailyEventOpened && Shows("/60")) ||
            (!met.loginTried && StaticPlayerPref::LastOpenedLevel() >= 25) ||
            (met.rewardWins == 0 && RewardMapManager::Instance()->ObjectCanOpen()) ||
            (!met.campaignTried && CampaignsManager::Instance && CampaignsManager::Instance->ObjectCanOpen());
        if (!due) return false;
        if (top == "MenuPlay") Do("tap Close; until ready 60");
        if (met.rewardWins == 0 && TapOneOf({"OpenRewardMap"})) {
            rewardCoins = economy::GiftManager::Instance->ActualUserGifts().coin;
            PlayTheRewardMap();
            rewardCoins = economy::GiftManager::Instance->ActualUserGifts().coin - rewardCoins;
            return true;
        }
        if (!met.campaignTried && TapOneOf({"OpenCampaign"})) {
            Do("until popup Campaign 10; until ready");
            return TakeAFeatureStep("Campaign");
        }
        if (!met.crownOpened && TapOneOf({"OpenCrown"})) {
            met.crownOpened = true;
            Do("until popup Crown 10; until ready; run 1");
            ++met.crownsSeen;
            return TapOneOf({"Close", "Continue"});
        }
        if (!met.dailyEventOpened && TapOneOf({"OpenDailyEvent"})) {
            met.dailyEventOpened = true;
            Do("until ready; run 1");
            met.popups.insert(Top(State()));
            return TapOneOf({"Close", "Continue"});
        }
        if (!met.loginTried && StaticPlayerPref::LastOpenedLevel() >= 25) LogInWithFacebook();
        return true;
    }

    bool TakeAFeatureStep(const std::string& top) {
        if (top == "PiggyPopup") {
            // A free bank breaks when full, a paid one can be bought from its first mark on.
            const PiggyBankManager& piggy = *PiggyBankManager::Instance;
            if (!piggy.IsClaimable()) return TapOneOf({"Close"});
            const bool paid = !piggy.currentBank.IsFree;
            Do("tap Claim");
            if (paid) ConfirmPurchase();
            Do("until popup PiggyClaim 30; until ready; tap Continue; until ready; tap Continue; until ready 60");
            ++met.piggyBanksBroken;
            return true;
        }
        if (top == "EndlessPopup") {
            const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
            if (!met.endlessTried && TapOneOf({"ClaimPackage1"})) {
                met.endlessTried = true;
                Do("run 4; until ready 60");
                // The first package is free coins.
                if (economy::GiftManager::Instance->ActualUserGifts().coin > coins) ++met.endlessClaims;
                return true;
            }
            return TapOneOf({"Close"});
        }
        if (top == "Campaign") {
            if (met.campaignTried || !TapOneOf({"Buy"})) return TapOneOf({"Close"});
            met.campaignTried = true;
            if (offline) {
                Do("until popup PurchaseFail 30; until ready; tap Continue; until ready 60");
                return true;
            }
            ConfirmPurchase();
            Do("tap Claim; run 8; until ready 60");
            NoteSales();
            return true;
        }
        if (top == "BattlePass") {
            // Its first visit shows the way: the first stage's free reward, then the keys.
            if (Shows("Claim its free reward") && TapOneOf({"FreeReward1"})) return true;
            if (TapOneOf({"Next"})) return true;
            if (!BattlePassManager::IsPaidBattlePassBought() && TapOneOf({"Activate"})) {
                Do("until popup BattlePassPurchase; until ready; tap Buy");
                ConfirmPurchase();
                Do("until popup BattlePassPurchaseClaim; until ready; tap Continue; run 1; until ready");
                NoteSales();
                return true;
            }
            return TapOneOf({"Close"});
        }
        if (top == "BattlePassInfo" || top == "Crown" || top == "PiggyInfo" || top == "DailyEventTarget" ||
            top == "ShopRewardTutorialStepOne") {
            return TapOneOf({"Continue"});
        }
        // The coin shop's explanation points at its free step.
        if (top == "ShopRewardTutorialStepTwo") return TapOneOf({"ClaimStep1"});
        if (top == "RewardedCampaign") return TapOneOf({"Close"});
        return false;
    }
};

TEST_F(WholeGame, AFreshPlayerReachesLevelFortyFiveThroughEveryFeatureAndASecondDeviceGetsItAllBack) {
    const std::filesystem::path kept = folder.Path() / "progress.txt";
    EarlierRun([&] {
        Do("start");
        PlayThrough(45);
        NoteSales();
        EXPECT_GE(met.crownsSeen, 1);
        EXPECT_TRUE(met.crownOpened) << "the crown's map button never showed";
        EXPECT_TRUE(met.dailyEventOpened) << "the daily event's bar never showed";
        EXPECT_GE(met.piggyBanksBroken, 1);
        EXPECT_EQ(met.endlessClaims, 1);
        EXPECT_TRUE(met.loginTried);
        EXPECT_TRUE(BattlePassManager::IsPaidBattlePassBought());
        EXPECT_TRUE(met.bought.contains("whistle_801_battlepass")) << Join(met.bought, " ");
        EXPECT_TRUE(std::ranges::any_of(met.bought, [](const std::string& id) { return Contains(id, "piggy"); }))
            << "no piggy bank was broken by a purchase: " << Join(met.bought, " ");
        EXPECT_TRUE(std::ranges::any_of(met.bought, [](const std::string& id) { return id.starts_with("whistle_3"); }))
            << "the store campaign sold nothing: " << Join(met.bought, " ");
        for (const char* popup : {"Crown", "PiggyInfo", "EndlessPopup", "Campaign", "BattlePass", "DailyEventTarget"}) {
            EXPECT_TRUE(met.popups.contains(popup)) << popup;
        }
        EXPECT_GT(Do("get NewDailyEventProgress")["value"].AsInt(), 0);
        EXPECT_GT(CrownManager::CrownNumber(), CrownManager::NoCrown);

        EXPECT_GE(met.rewardWins, 10);
        EXPECT_EQ(RewardMapManager::Instance()->RewardMapData().progress, 10);
        EXPECT_GT(rewardCoins, 0) << "the reward map's gift";

        // Leaving the last level sends all of it up to the cloud.
        Do("log");
        BackToTheMap();
        Do("until log \"File upload success: PlayerData\" 30; until ready 60; run 2");
        Files::Write(kept, Progress());
        fmt::print(stderr, "reward map: {} wins, {} losses; sold: {}; {}\n", met.rewardWins, met.rewardLosses,
                   Join(met.bought, " "), Progress());
    });

    // The score of level 45 stands on the world board.
    {
        SqlDatabase server(folder.Path() / "user" / "stand_in_gameserver.db");
        const std::vector<SqlRow> best = server.Query("SELECT MAX(score) FROM records WHERE leaderboard_id = 'GLOBAL'");
        ASSERT_EQ(best.size(), 1U);
        EXPECT_EQ(best[0].Int(0), 45);
    }

    // Another device: a folder of its own, and so another device id, with the same Facebook account. Only the
    // services' records come along, since the stand-ins keep them in the player's folder.
    const std::filesystem::path second = folder.Path() / "second";
    std::filesystem::create_directories(second);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "user")) {
        if (entry.path().filename().string().starts_with("stand_in_")) {
            std::filesystem::copy_file(entry.path(), second / entry.path().filename());
        }
    }
    options.game.userFolder = second;
    options.skipTutorials = true;
    Do("start; until button Play");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 0);
    Do("tap FacebookLogin; until button Continue 10; tap Continue; until log \"Loading 1 files\" 30; run 3");
    EXPECT_EQ(Progress(), Files::Read(kept));
    Do("until button Play; tap Play; until scene Map 30; until ready 60");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

/// The services that the game reaches, the network itself aside.
constexpr std::array Services{"content",    "config",          "segmentation", "time",     "store",      "ads",
                              "gameserver", "gameserver-test", "cloud",        "facebook", "userreports"};

/// How the services go away after the first download, and how the one for levels comes back.
struct Cut {
    const char* name;
    std::string cut, heal;
    /// With no network the game knows before it asks, and offers no campaign to buy.
    Notice loginNotice;
    bool campaignShows;
    /// What the rewarded campaign's button opens.
    Notice rewardedCampaign;

    friend void PrintTo(const Cut& cut, std::ostream* out) { *out << cut.name; }
};

std::string EveryServiceFailing() {
    std::string commands;
    for (const char* service : Services) commands += fmt::format("service {} fail; ", service);
    return commands;
}

class WithoutServices : public WholeGame, public testing::WithParamInterface<Cut> {};

TEST_P(WithoutServices, AfterTheFirstDownloadTheCachedLevelsPlayOnAndOnlineFeaturesFailQuietly) {
    const Cut& cut = GetParam();
    loginNotice = cut.loginNotice;
    options.skipTutorials = true;
    EarlierRun("start; until button Play; run 2");
    const std::filesystem::path kept = folder.Path() / "progress.txt";
    EarlierRun([&] {
        offline = true;
        Do(cut.cut + "start");
        PlayThrough(35);
        EXPECT_TRUE(met.loginTried);
        EXPECT_EQ(met.campaignTried, cut.campaignShows);
        EXPECT_TRUE(met.crownOpened);
        // The only notices are those that answered the player's own taps.
        std::vector<std::string> notices;
        std::ranges::copy_if(met.popups, std::back_inserter(notices), [](const std::string& popup) {
            return Contains(popup, "Fail") || Contains(popup, "Connection") || Contains(popup, "Error");
        });
        EXPECT_EQ(notices, std::vector<std::string>{}) << "shown unasked";
        BackToTheMap();
        // With no ads to show, the rewarded campaign offers none to watch; with no network, the map says so.
        Do(fmt::format("tap OpenRewardedCampaign; until popup {} 10; until ready", cut.rewardedCampaign.popup));
        EXPECT_FALSE(Try("tap WatchAd")["ok"].AsBool());
        Do(fmt::format("tap {}; until ready 60", cut.rewardedCampaign.button));
        // The next level was never downloaded, and the map says so.
        Do(fmt::format("tap Level36; until popup NoConnection 30; until ready; tap Continue; until ready"));
        EXPECT_EQ(State()["popups"].Size(), 0);
        Files::Write(kept, Progress());
    });

    // Still with no service: the next start keeps all of it.
    offline = true;
    Do(cut.cut + "start; until button Play");
    EXPECT_EQ(Progress(), Files::Read(kept));
    Do("tap Play; until scene Map 30");
    BackToTheMap();
    Do(cut.heal + "; run 2; tap Level36; until popup MenuPlay 30; tap Play; until scene game; until ready 60");
    EXPECT_EQ(State()["level"], 36);
}

INSTANTIATE_TEST_SUITE_P(WholeGame, WithoutServices,
                         testing::Values(Cut{"NetworkCut",
                                             "network off; ",
                                             "network on",
                                             {"NoConnection", "Continue"},
                                             false,
                                             {"NoConnection", "Continue"}},
                                         Cut{"EveryServiceFailing",
                                             EveryServiceFailing(),
                                             "service content ok",
                                             {"ConnectFail", "Play"},
                                             true,
                                             {"RewardedCampaign", "Close"}}),
                         [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glimmer
