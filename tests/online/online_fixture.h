#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"
#include "online/teams/nakama_team_manager.h"
#include "tests/standins/stand_in_test.h"

namespace glimmer::online {

/// Hands out the one session it is given, or none.
class FixedSessionProvider final : public ISessionProvider {
public:
    std::optional<GameServerSession> session;

    std::string CurrentUserId() override { return session ? session->UserId() : ""; }
    void SetCurrentUserId(std::string) override {}
    std::string DeviceId() override { return "device"; }
    SessionTask Session() override { return Ready(); }
    SessionTask PrepareSessionAsync() override { return Ready(); }
    SessionTask PrepareSessionForceAsync() override { return Ready(); }
    void ClearSession() override {}
    Task<bool> UpdateDisplayNameAsync(std::string) override { co_return false; }
    Task<> RefreshDisplayNameAsync() override { co_return; }
    Task<> LogOutFacebookAsync() override { co_return; }
    Task<> LinkFacebookAsync() override { co_return; }

private:
    SessionTask Ready() {
        TaskSource<std::optional<GameServerSession>> ready;
        ready.SetResult(session);
        return ready.GetTask();
    }
};

/// The game-server stand-in reached over the wire, with players signed in on their own devices.
class GameServerStandInTest : public standins::StandInTest {
protected:
    GameServerStandInTest() {
        const Json production = Json::Parse(standIns->RemoteValues()["nakamaModuleDataPair"].AsString())["production"];
        GameServerAddress address{.scheme = "http",
                                  .host = production["host"].AsString(),
                                  .port = production["port"].AsInt(),
                                  .serverKey = production["serverKey"].AsString()};
        const GameServerClient server(address);
        address.timeoutSeconds = HurriedSeconds;
        // The pair's other half is the same server, asked with a short limit while `hurried`.
        client = std::make_shared<NakamaClientPair>(GameServerClient(address), server, [this] { return hurried; });
    }
    ~GameServerStandInTest() override { NakamaTeamManager::SetCurrentUserTeam(std::nullopt); }

    bool Settle(const std::function<bool()>& done, double seconds = 5) { return RunUntilInRealTime(done, seconds); }
    /// Lets whatever is under way finish.
    void Calm() {
        Settle([] { return false; }, 0.2);
    }

    template <class T>
    T Await(const Task<T>& task, double seconds = 5) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }, seconds));
        return task.Result();
    }

    GameServerSession SignIn(const std::string& device) { return Await(client->AuthenticateDeviceAsync(device)); }

    /// A team whose super admin is `owner`.
    std::string MakeTeam(const GameServerSession& owner, const std::string& name, bool open) {
        const Json payload = Json::Object({{"metadata", Json::Object({{"score", 0}, {"min_level", 0}})},
                                           {"user_id", owner.UserId()},
                                           {"name", name},
                                           {"lang", "ENGLISH"},
                                           {"description", ""},
                                           {"avatar_url", "1"},
                                           {"open", open},
                                           {"maxMemberCount", 50}});
        return Json::Parse(Await(client->RpcAsync(owner, "GroupCreationWithValues", payload.ToString())).payload)["id"]
            .AsString();
    }

    static NakamaTeamManager::NakamaTeam Team(const std::string& id, TeamUserRole role) {
        return {.Id = id, .Name = "team", .MemberCount = 2, .CurrentUserRole = role};
    }

    /// The server's requests since the last look whose target starts with `path`.
    int Requests(std::string_view path) {
        int count = 0;
        for (const auto& request : standIns->server.TakeRequests()) count += request.target.starts_with(path) ? 1 : 0;
        return count;
    }

    std::shared_ptr<NakamaClientPair> client;
    /// Requests give up after `HurriedSeconds`, so that a hanging server costs a test little time.
    bool hurried = false;
    static constexpr double HurriedSeconds = 1;
};

}  // namespace glimmer::online
