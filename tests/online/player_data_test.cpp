/*
 * Checks how the player's record is merged between device and server when it is saved. A save
 * first reads the server's record through one storage route and then writes the merged one through
 * another; the fixture cans the first answer and captures what the second receives. The tests
 * compare three things: the record returned to the caller, the record sent, and whether anything
 * was sent at all.
 */
#include "foundation/preferences/static_player_pref.h"
#include "foundation/util/quo_util.h"
#include "online/startup/nakama_player_data_manager.h"
#include "online/startup/nakama_session_provider.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"
#include "tests/support/game_server_fake.h"
#include "tests/support/runtime_test.h"

namespace glimmer::online {
namespace {

using PlayerData = NakamaPlayerDataManager::NakamaPlayerData;

/// The player's record on a server of canned answers, signed in with a kept token.
class PlayerDataTest : public RuntimeTest {
protected:
    // The value inside the storage request is itself JSON text, so it is kept as a string here and
    // parsed a second time by the test. The list of acks stays empty, and the save still succeeds.
    PlayerDataTest() {
        fake.On("PUT /v2/storage", [this](const standins::Request& request) {
            written.push_back(Json::Parse(request.body)["objects"][0]["value"].AsString());
            return standins::Reply::Of(Json::Object({{"acks", Json::Array()}}));
        });
    }

    // An empty value stands for a player with no record: the server answers successfully with an
    // empty list. This is not the same as a failed read, after which nothing may be written.
    void Stored(const std::string& value) {
        Json objects = Json::Array();
        if (!value.empty()) {
            objects.Add(Json::Object({{"collection", "player"}, {"key", "data"}, {"user_id", "me"}, {"value", value}}));
        }
        fake.On("POST /v2/storage", Json::Object({{"objects", objects}}));
    }

    // Runs the loop until the save is done, so both the read and any write are over when the
    // record is returned.
    PlayerData Save() {
        const Task<PlayerData> saved = players.SavePlayerDataOnlineAsync();
        EXPECT_TRUE(RunUntil([&] { return saved.IsDone(); }));
        return saved.Result();
    }

    // The order of these members matters: the port feeds the address, the address feeds the
    // client, and the token must be stored before the provider is created from that client.
    GameServerFake fake;
    GameServerAddress address{.host = "127.0.0.1", .port = fake.port};
    std::shared_ptr<NakamaClientPair> client =
        std::make_shared<NakamaClientPair>(GameServerClient(address), GameServerClient(address), [] { return false; });
    // Kept before the provider is made, so that it signs in with no request.
    const bool signedIn = [] {
        // The user id "me" is also the owner of the canned record, and two hours of validity
        // outlast the test.
        Secrets::Set(NakamaSessionProvider::SessionKey,
                     GameServerFake::Token("me", "me", DateTime::UtcNow().ToUnixSeconds() + 7200));
        return true;
    }();
    NakamaPlayerDataManager players{client, NakamaSessionProvider::Create(client)};
    std::vector<std::string> written;
};

// Each flag only ever turns on, so the record kept has every flag that either side has.
TEST_F(PlayerDataTest, ASaveKeepsEveryFlagOfTheDeviceAndTheServer) {
    struct Case {
        const char* stored;
        bool deviceChangedName;
        bool testUser, changedName;
    };
    // Each case lists the server's record, the device's name flag and the two flags expected. In
    // the third, the server says false and the device true, and the result is true; in the fourth,
    // the server's true survives the device's false.
    for (const Case& sides : {Case{"", false, false, false}, Case{R"({"isTestUser":true})", false, true, false},
                              Case{R"({"hasChangedName":false})", true, false, true},
                              Case{R"({"isTestUser":true,"hasChangedName":true})", false, true, true}}) {
        SCOPED_TRACE(sides.stored);
        // Captured writes are dropped in each round so that the check for exactly one write
        // concerns this save only. Even with no record on either side, one is written with both
        // flags false.
        written.clear();
        Stored(sides.stored);
        StaticPlayerPref::SetHasChangedNameOnce(sides.deviceChangedName);
        const PlayerData kept = Save();
        EXPECT_EQ(kept.isTestUser, sides.testUser);
        EXPECT_EQ(kept.hasChangedName, sides.changedName);
        ASSERT_EQ(written.size(), 1u);
        const PlayerData sent = FromJson<PlayerData>(written[0]);
        EXPECT_EQ(sent.isTestUser, sides.testUser);
        EXPECT_EQ(sent.hasChangedName, sides.changedName);
    }
    EXPECT_FALSE(QuoUtil::IsTestUser()) << "a save writes the server, not the device";
}

// A record that cannot be read is no record: writing the device's over it would lose what it holds.
TEST_F(PlayerDataTest, AFailedReadWritesNothingAndGivesTheDevicesRecord) {
    StaticPlayerPref::SetHasChangedNameOnce(true);
    // The server holds a test-user flag in both modes. Getting false back therefore shows that the
    // result came from the device and that the server's record was not used.
    for (const char* mode : {"fail", "garbage"}) {
        SCOPED_TRACE(mode);
        Stored(R"({"isTestUser":true})");
        fake.SetMode(mode);
        const PlayerData kept = Save();
        EXPECT_FALSE(kept.isTestUser);
        EXPECT_TRUE(kept.hasChangedName);
    }
    // The third failure is of another kind: the request succeeds, but the stored value is no JSON.
    // It is treated like the other two, which gives three log lines and no write over all three
    // saves.
    fake.SetMode("ok");
    Stored("not a record");
    EXPECT_FALSE(Save().isTestUser);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(Logged("Caught (SavePlayerDataOnlineAsync): ("), 3);
}

}  // namespace
}  // namespace glimmer::online
