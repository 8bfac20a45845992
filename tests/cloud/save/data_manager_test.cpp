/*
 * Runs the data manager's login load, saves and uploads against a local HTTP server and checks
 * which requests go out, in what order and how often. `LogIn` sets the backend's files and starts
 * the load, `NetworkConnectionManager::SaveData` asks for a save, and `RunFor` gives both the
 * frames they need. `Answer` plays the backend from `files` and `queued`, which the test shares
 * with it under `mutex`. `RecordingHandler` stands where the game's state would be, so its `calls`
 * show when the conflict rule ran relative to the requests.
 */
#include "cloud/save/data_manager.h"

#include <deque>
#include <mutex>

#include "cloud/login/data_carrier.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/save/save_load_data_handler.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer::cloud {
namespace {

using standins::Reply;
using standins::Request;

// Success and failure share one envelope: `code` and `status` always, then `data` here or the
// error fields in `Error`.
Reply Ok(Json data) {
    return Reply::Of(Json::Object({{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}));
}

// The status 400 is given both in the body and as the HTTP status. Cases differ by `errorCode` and
// `name`.
Reply Error(int errorCode, std::string name) {
    return Reply::Of(Json::Object({{"code", 400},
                                   {"status", "BadRequest"},
                                   {"error", std::move(name)},
                                   {"errorCode", errorCode},
                                   {"errorMessage", "canned"}}),
                     400);
}

/// A handler that records what the data manager asks of it, and builds a file that says so.
class RecordingHandler final : public PlayfabSaveLoadDataHandler {
public:
    // In order of arrival. A login that finds a cloud file and applies it leaves Write, Check and
    // ApplyPlayerFile at 0, 1 and 2.
    std::vector<std::string> calls;
    // False lets the device win, so its file goes up after the comparison.
    bool cloudWins = false;

    // The call is recorded at once, but the text is built only when the returned function runs,
    // which may be on a worker. The lambda captures nothing, so it touches no state of the handler
    // there.
    std::function<std::string()> MakePlayerFile() override {
        calls.push_back("MakePlayerFile");
        return [] { return R"({"lastOpenedLevel":7})"; };
    }
    // Changes no preference, so the device still reports level 7 after a cloud file of level 9 was
    // applied.
    Routine ApplyPlayerFile() override {
        calls.push_back("ApplyPlayerFile");
        co_return;
    }
    int GetLastOpenedLevel() override { return 7; }
    bool CheckBackendDataUpToDate() override {
        calls.push_back("Check");
        return cloudWins;
    }
    void WriteJsonData(const std::string& json, DateTime) override {
        // Recorded before parsing, so text that makes this throw is still in `calls`.
        calls.push_back("Write " + json);
        if (Json::Parse(json).IsNull()) throw JsonError("null");
    }
    Routine ReadPlayerDataAndSetPrefs(Json) override { co_return; }
};

class DataManagerTest : public RuntimeTest {
protected:
    DataManagerTest() {
        // The overrides come before the components are created. `url` is usable here because
        // members are initialized before the constructor's body runs.
        Settings::Override("cloud.url", url);
        Settings::Override("cloud.titleId", "T1");
        Preferences::SetInt("lastOpenedLevel", 7);
        const Template recipe{"Cloud", [this](SceneObject& object) {
                                  carrier = object.Add<PlayfabConnectionManager>();
                                  manager = object.Add<PlayfabDataManager>();
                                  handler = object.Add<RecordingHandler>();
                                  object.Add<NetworkConnectionManager>();
                              }};
        SceneObject::Instantiate(recipe);
        // One frame lets the new components start before a test logs in.
        Step();
    }

    /// Logs in with `files` on the backend: name to text.
    void LogIn(std::map<std::string, std::string> cloudFiles) {
        {
            // The lock ends with this block, because the login below starts requests and `Answer`
            // takes the same non-recursive mutex.
            const std::lock_guard lock(mutex);
            files = std::move(cloudFiles);
        }
        // The tokens come with a login; this one is canned.
        Json login =
            Json::Parse(R"({"PlayFabId":"ABC","EntityToken":{"Entity":{"Id":"E1","Type":"title_player_account"}}})");
        Secrets::Set("cloud.sessionTicket", "ticket");
        Secrets::Set("cloud.entityToken", "entity");
        // The load begins inside this call, so `files` and both tokens have to be in place by now.
        carrier->OnInitialized(login);
    }

    std::vector<std::string> Calls() {
        std::vector<std::string> names;
        // Taking the requests also empties the server's list, so a bare `Calls()` in a test drops
        // the traffic up to that point.
        for (const standins::ServedRequest& request : server.TakeRequests())
            names.push_back(request.method + " " + request.target);
        return names;
    }

    /// A save whose first request reads the cloud, with the conflict rule run once before anything goes up. Gives the
    /// requests it made.
    std::vector<std::string> SaveReadingTheCloudFirst() {
        NetworkConnectionManager::SaveData();
        RunFor(1);
        std::vector<std::string> calls = Calls();
        EXPECT_FALSE(calls.empty());
        // `EXPECT_FALSE` does not end the function, so the check above keeps `front()` away from
        // an empty vector.
        if (!calls.empty()) EXPECT_EQ(calls.front(), "POST /File/GetFiles");
        // Counts over the whole test, so it holds only if no comparison ran before this save.
        EXPECT_EQ(std::ranges::count(handler->calls, "Check"), 1);
        return calls;
    }

    /// Replies waiting for a path, in turn; an empty queue answers as the backend usually does.
    void Queue(std::string path, Reply reply) {
        const std::lock_guard lock(mutex);
        // Replies are kept by path alone, whatever the method. Each is used once.
        queued[std::move(path)].push_back(std::move(reply));
    }

    Reply Answer(const Request& request) {
        const std::lock_guard lock(mutex);
        // Queued replies go before the usual ones. The index operator adds an empty queue for a
        // path not seen yet, which then falls through to the answers below.
        if (auto& waiting = queued[request.path]; !waiting.empty()) {
            Reply reply = std::move(waiting.front());
            waiting.pop_front();
            return reply;
        }
        if (request.path == "/File/GetFiles") {
            // With no files the metadata stays an empty object, which is how a new account looks.
            // An empty text gives a `Size` of 0.
            Json metadata = Json::Object();
            for (const auto& [name, text] : files) {
                metadata.Set(name, Json::Object({{"FileName", name},
                                                 {"DownloadUrl", url + "/blob/" + name},
                                                 {"Size", static_cast<int>(text.size())},
                                                 {"LastModified", "2026-01-01T10:00:00Z"}}));
            }
            return Ok(Json::Object({{"Metadata", metadata}, {"ProfileVersion", 3}}));
        }
        if (request.path.starts_with("/blob/")) {
            if (request.method == "PUT") {
                // The upload address ends in "up" and not in a file name, so each PUT is stored as
                // `PlayerData`. It is stored at once, without waiting for the finalize request.
                files["PlayerData"] = request.body;
                return {201, ""};
            }
            // Skips the six characters of "/blob/": "/blob/PlayerData" reads the file
            // `PlayerData`.
            return {200, files[request.path.substr(6)]};
        }
        if (request.path == "/File/InitiateFileUploads") {
            return Ok(Json::Parse(fmt::format(
                R"({{"ProfileVersion":3,"UploadDetails":[{{"FileName":"PlayerData","UploadUrl":"{}/blob/up"}}]}})",
                url)));
        }
        // Statistics, user data, finalize and abort need no more than a success with empty data.
        return Ok(Json::Object());
    }

    // `mutex`, `files` and `queued` are declared before `server`, so they exist before it can call
    // `Answer` and are destroyed after it. `url` has to follow `server`, which produces it.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, std::deque<Reply>> queued;
    standins::Server server{{.recordRequests = true}};
    const std::string url = server.ServeHttp("cloud", [this](const Request& request) { return Answer(request); });
    Ref<PlayfabConnectionManager> carrier;
    Ref<PlayfabDataManager> manager;
    Ref<RecordingHandler> handler;
};

TEST_F(DataManagerTest, ANewAccountGetsTheDeviceStateOnceTheListingIsEmpty) {
    int newUsers = 0;
    NetworkConnectionManager::NewUserActions.Subscribe(this, [&] { ++newUsers; });
    LogIn({});
    RunFor(1);
    EXPECT_EQ(newUsers, 1);
    // The file is written on a worker while the user data goes.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"POST /File/GetFiles", "POST /Client/GetUserData",
                                                 "POST /Client/UpdatePlayerStatistics", "POST /Client/UpdateUserData",
                                                 "POST /File/InitiateFileUploads", "PUT /blob/up",
                                                 "POST /File/FinalizeFileUploads"}));
    EXPECT_EQ(files["PlayerData"], R"({"lastOpenedLevel":7})");
    EXPECT_EQ(Preferences::GetString("playfabid"), "ABC");
    // A holder left over would make the next load be refused.
    EXPECT_EQ(manager->FileLockHolders(), 0);
    EXPECT_EQ(Logged("File upload success: PlayerData"), 1);
}

TEST_F(DataManagerTest, ASaveDuringTheLoginLoadWaitsForTheConflictRule) {
    handler->cloudWins = true;
    LogIn({{"PlayerData", R"({"lastOpenedLevel":9})"}});
    // No frame has run since the login, so the load is still open and this save has to wait for
    // it.
    NetworkConnectionManager::SaveData();
    RunFor(1);
    // The cloud was read and applied before anything went up; then the save that waited went.
    const std::vector<std::string> calls = Calls();
    // Stops the test before the fixed indexes below could run past the end.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "POST /File/GetFiles");
    EXPECT_EQ(calls[1], "GET /blob/PlayerData");
    EXPECT_EQ(handler->calls[0], R"(Write {"lastOpenedLevel":9})");
    // Index 1 is the "Check" between taking in the file and applying it.
    EXPECT_EQ(handler->calls[2], "ApplyPlayerFile");
    EXPECT_EQ(std::ranges::count(calls, "PUT /blob/up"), 1);
}

// There is no state to compare in an empty file, so the conflict rule is skipped and the device's
// file takes its place.
TEST_F(DataManagerTest, AFileOfEmptyTextIsReplacedAndNotRead) {
    LogIn({{"PlayerData", ""}});
    RunFor(1);
    EXPECT_EQ(std::ranges::count(handler->calls, "Check"), 0);
    EXPECT_EQ(files["PlayerData"], R"({"lastOpenedLevel":7})");
}

// Such an account is neither new nor readable. Nothing is written to it, but the end of loading is
// still announced.
TEST_F(DataManagerTest, AnAccountWhoseOnlyFileIsAnotherGetsNothingAppliedOrUploaded) {
    int finished = 0;
    NetworkConnectionManager::LoadingFinishedActions.Subscribe(this, [&] { ++finished; });
    LogIn({{"Other", "{}"}});
    RunFor(1);
    EXPECT_EQ(Logged("Custom error, has a file but no PlaterData file found"), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(files.contains("PlayerData"));
    EXPECT_TRUE(handler->calls.empty());
}

TEST_F(DataManagerTest, APendingUploadIsAbortedAndTheUploadBegunAgain) {
    LogIn({});
    // Only the first attempt gets the error. The one after the abort finds the queue empty and
    // gets the usual answer.
    Queue("/File/InitiateFileUploads", Error(1350, "EntityFileOperationPending"));
    RunFor(1);
    std::vector<std::string> uploads;
    for (const std::string& call : Calls()) {
        // "FileUploads" matches the initiate, abort and finalize requests, and PUT the transfer.
        // User data may be mixed in between and is left out.
        if (call.find("FileUploads") != std::string::npos || call.starts_with("PUT")) uploads.push_back(call);
    }
    EXPECT_EQ(uploads, (std::vector<std::string>{"POST /File/InitiateFileUploads", "POST /File/AbortFileUploads",
                                                 "POST /File/InitiateFileUploads", "PUT /blob/up",
                                                 "POST /File/FinalizeFileUploads"}));
    EXPECT_EQ(Logged("File upload success: PlayerData"), 1);
    EXPECT_EQ(manager->FileLockHolders(), 0);
}

TEST_F(DataManagerTest, AFailingUploadIsTriedAgainABoundedNumberOfTimes) {
    LogIn({});
    // There have to be more failures than attempts, or a late attempt would get the usual answer
    // and succeed.
    for (int i = 0; i < 10; ++i) Queue("/blob/up", {500, "down"});
    RunFor(3);
    const std::vector<std::string> calls = Calls();
    // The first attempt plus the automatic retries.
    EXPECT_EQ(std::ranges::count(calls, "PUT /blob/up"), PlayfabDataManager::MaxAutomaticRetries + 1);
    EXPECT_EQ(Logged("given up"), 1);
    EXPECT_FALSE(manager->IsUploading());
    EXPECT_EQ(manager->FileLockHolders(), 0);
}

TEST_F(DataManagerTest, ABlockThatFailsThriceEndsTheAttemptAndTheNextSaveBeginsAfresh) {
    LogIn({{"PlayerData", R"({"lastOpenedLevel":1})"}});
    RunFor(1);
    Calls();
    // Exactly three errors use up the three tries of one save, so the next save meets a healthy
    // backend.
    for (int i = 0; i < 3; ++i) Queue("/Client/UpdateUserData", Error(1123, "ServiceUnavailable"));
    NetworkConnectionManager::SaveData();
    RunFor(1);
    EXPECT_EQ(manager->SaveState(), AccountSaveState::Failure);
    EXPECT_EQ(std::ranges::count(Calls(), "POST /Client/UpdateUserData"), 3);
    NetworkConnectionManager::SaveData();
    RunFor(1);
    EXPECT_EQ(manager->SaveState(), AccountSaveState::Success);
}

TEST_F(DataManagerTest, TwoSavesInARowFoldIntoOneResave) {
    LogIn({{"PlayerData", R"({"lastOpenedLevel":1})"}});
    RunFor(1);
    Calls();
    NetworkConnectionManager::SaveData();
    NetworkConnectionManager::SaveData();
    NetworkConnectionManager::SaveData();
    RunFor(2);
    EXPECT_EQ(Logged("Already saving data. Will do a resave after."), 2);
    // The first save runs and the two asked for meanwhile are logged and share one resave: 1 + 1 =
    // 2 updates, not 3.
    EXPECT_EQ(std::ranges::count(Calls(), "POST /Client/UpdateUserData"), 2);
}

TEST_F(DataManagerTest, ALogoutStopsTheSaves) {
    LogIn({{"PlayerData", R"({"lastOpenedLevel":1})"}});
    RunFor(1);
    Calls();
    // The login data is still there, so the flag alone has to stop the save.
    carrier->LoggedIn = false;
    NetworkConnectionManager::SaveData();
    RunFor(1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Logged("DM - Save data, logged in: False"), 1);
}

TEST_F(DataManagerTest, ALoginRefusedItsLoadWhileAnUploadRunsHasTheLoadAskedAgainByTheNextSave) {
    LogIn({});
    ASSERT_TRUE(RunUntil([&] { return manager->IsUploading(); }, 5));
    // The running upload holds the file lock, so this load is refused within the call, before
    // another frame.
    LogIn({{"PlayerData", R"({"lastOpenedLevel":9})"}});
    EXPECT_EQ(Logged(PlayfabDataManager::LockRefusal), 1);
    ASSERT_TRUE(RunUntil([&] { return Logged("File upload success: PlayerData") == 1; }, 5));
    EXPECT_EQ(manager->FileLockHolders(), 0);
    // Drops the first login's requests, so that the list read next starts with the save's own.
    Calls();
    const std::vector<std::string> calls = SaveReadingTheCloudFirst();
    EXPECT_EQ(std::ranges::count(calls, "PUT /blob/up"), 1) << "the device wins, and goes up once it has been compared";
}

TEST_F(DataManagerTest, AFailedListingLeavesTheCloudAloneUntilALoadHasSettled) {
    // Queued before the login, because the listing is its first request.
    Queue("/File/GetFiles", {500, "not json"});
    LogIn({{"PlayerData", R"({"lastOpenedLevel":9})"}});
    RunFor(1);
    // What the cloud holds is unknown after a failed listing, so no user data and no upload may
    // follow.
    EXPECT_EQ(Calls(), std::vector<std::string>{"POST /File/GetFiles"});
    SaveReadingTheCloudFirst();
}

}  // namespace
}  // namespace glimmer::cloud
