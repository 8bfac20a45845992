#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include "benchmarks/target.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/leaderboards/leaderboard_persistence.h"
#include "online/leaderboards/nakama_leaderboard_manager.h"
#include "online/startup/nakama_player_data_manager.h"
#include "online/startup/nakama_session_provider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/crypto.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"
#include "standins/server.h"

namespace glimmer::online {
namespace {

constexpr int Rows = 100;

std::string Token(int64_t expiry) {
    const Json claims = Json::Object({{"uid", "u-me"}, {"usn", "me"}, {"exp", expiry}});
    return ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + ToBase64Url(claims.ToString()) + ".c2ln";
}

/// A game server that answers at once with full boards: 100 rows, their users and their teams.
standins::Reply Answer(const standins::Request& request) {
    using standins::Reply;
    if (request.path.starts_with("/v2/leaderboard/")) {
        Json records = Json::Array();
        for (int i = 0; i < Rows; ++i) {
            records.Add(Json::Object({{"owner_id", fmt::format("u-{}", i)},
                                      {"username", fmt::format("player{}", i)},
                                      {"score", std::to_string(1000 - i)},
                                      {"subscore", std::to_string(3000 - i)},
                                      {"metadata", R"({"TeamId":"g-1","TeamName":"Owls","TeamAvatarIndex":3,)"
                                                   R"("TeamUserRole":"Member"})"}}));
        }
        return Reply::Of(Json::Object({{"records", records}}));
    }
    if (request.path == "/v2/user") {
        Json users = Json::Array();
        for (int i = 0; i < Rows; ++i) {
            users.Add(Json::Object({{"id", fmt::format("u-{}", i)},
                                    {"username", fmt::format("player{}", i)},
                                    {"display_name", fmt::format("Player {}", i)}}));
        }
        return Reply::Of(Json::Object({{"users", users}}));
    }
    if (request.path == "/v2/rpc/GroupGetById") {
        Json groups = Json::Array();
        for (int i = 0; i < Rows; ++i) {
            groups.Add(Json::Object({{"id", fmt::format("u-{}", i)}, {"avatar_url", "4"}, {"name", "Owls"}}));
        }
        return Reply::Of(Json::Object({{"payload", groups.ToString()}}));
    }
    return Reply::Of(Json::Object());
}

/// The game server's start-up on the real clock, with four full boards in their cache files.
class OnlineRun {
public:
    OnlineRun() {
        Log::EchoToConsole(false);
        Paths::SetUserFolder(folder);
        StaticPlayerPref::SetLastOpenedLevel(500);
        Secrets::Set(NakamaSessionProvider::SessionKey, Token(DateTime::UtcNow().ToUnixSeconds() + 7200));
        Preferences::SetString(NakamaSessionProvider::UserIdKey, "u-me");
        LeaderboardRows full;
        for (int i = 0; i < Rows; ++i) {
            full.push_back(VexorLeaderboardRecord::FromValues(1000 - i, 3000 - i, fmt::format("Player {}", i),
                                                              fmt::format("u-{}", i), 3, "g-1", "Owls",
                                                              TeamUserRole::Member));
        }
        for (const char* file : {"lb-players-global", "lb-players-local", "lb-teams-global", "lb-teams-local"}) {
            LeaderboardPersistence::SaveLeaderboard(full, Paths::UserData() / file);
        }
    }
    ~OnlineRun() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// What the start-up builds in the frame that its requirement is met in.
    std::shared_ptr<NakamaLeaderboardManager> Build() {
        const auto sessions = NakamaSessionProvider::Create(client);
        const auto region = std::make_shared<SimpleUserRegionService>();
        auto boards = std::make_shared<NakamaLeaderboardManager>(client, sessions, region, 100, 0, [] { return true; });
        NakamaPlayerDataManager players(client, sessions);
        return boards;
    }

    /// The main thread's own time in one frame, in milliseconds: what the frame costs, whatever else the machine runs.
    double Frame() {
        const double start = ThreadMilliseconds();
        runtime.Step(1.0 / 60);
        return ThreadMilliseconds() - start;
    }

    static double ThreadMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("online-{}", getpid());
    const SystemClock clock;
    Runtime runtime{clock, {}};
    standins::Server server{{}};
    const std::string url = server.ServeHttp("gameserver", Answer);
    const GameServerAddress address{.host = "127.0.0.1", .port = std::stoi(url.substr(url.rfind(':') + 1))};
    std::shared_ptr<NakamaClientPair> client =
        std::make_shared<NakamaClientPair>(GameServerClient(address), GameServerClient(address), [] { return false; });
};

/// The frame in which the start-up builds its client, session and managers and reads the four cached boards.
void GameServerStartUpFrame(benchmark::State& state) {
    OnlineRun run;
    for (auto _ : state) benchmark::DoNotOptimize(run.Build());
    AtMost(state, "time", 5);
}
BENCHMARK(GameServerStartUpFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The longest frame, in the main thread's own time, while the four boards are fetched with their names and teams,
/// merged with the player's row, and saved. The network waits happen off the frame.
void LongestFrameOfALeaderboardRefresh(benchmark::State& state) {
    OnlineRun run;
    const auto boards = run.Build();
    double longest = 0;
    for (auto _ : state) {
        const Task<> refresh = boards->UpdateLeaderboardsAsync();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!refresh.IsDone() && std::chrono::steady_clock::now() < until) {
            longest = std::max(longest, run.Frame());
            // A frame of the game lasts a sixtieth of a second; the requests go on in between.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!refresh.IsDone()) state.SkipWithError("the refresh did not end");
        if (NakamaLeaderboardManager::PlayersGlobalLeaderboard().size() != Rows) state.SkipWithError("no full board");
    }
    state.counters["longestFrame"] = longest;
    AtMost(state, "longestFrame", 5);
}
BENCHMARK(LongestFrameOfALeaderboardRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace glimmer::online
