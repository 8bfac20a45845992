#include "tools/monkey/kills.h"

#include <chrono>
#include <csignal>
#include <map>
#include <set>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_parser.h"
#include "foundation/preferences/static_player_pref.h"
#include "online/startup/nakama_initializer.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/crypto.h"
#include "platform/storage/preference_database.h"
#include "platform/storage/sql_database.h"
#include "platform/text/strings.h"
#include "tools/driver/game_view.h"
#include "tools/monkey/monkey.h"

namespace glimmer::monkey {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr std::string_view Started = "started";
/// Another of the player's devices put a file further on into the cloud.
constexpr std::string_view Further = "further";
/// That file's progress came to the device.
constexpr std::string_view Restored = "restored";
/// Lines of the log that say a start found something broken.
constexpr std::array Complaints{"damaged", "set aside", "backup", "dropping", "ignoring", "fault in"};

std::string Digest(const PreferenceMap& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        const std::string shown = std::visit([](const auto& typed) { return fmt::format("{}", typed); }, value);
        text += fmt::format("{}\t{}\t{}\n", key, value.index(), shown);
    }
    return Sha256Hex(text).substr(0, 24);
}

PreferenceMap InMemory() {
    PreferenceMap values;
    for (const std::string& key : Preferences::Keys()) values.emplace(key, *Preferences::Get(key));
    return values;
}

void Say(int pipe, std::string_view line) {
    const std::string text = std::string(line) + "\n";
    // Shorter than the pipe's atomic limit, so a kill never leaves half a line that looks whole.
    if (write(pipe, text.data(), text.size()) < 0) _exit(EXIT_FAILURE);
}

/// What a request to a stand-in shows the game to be doing, if it is one of the moments that a kill should reach.
std::string_view Activity(const standins::ServedRequest& request) {
    struct Kind {
        std::string_view part, method, activity;
    };
    // The social network's login page and the account it names, then the backend's login with its token.
    constexpr Kind Kinds[] = {
        {"/dialog/oauth", "", "a social login"},
        {"/me?", "", "a social login"},
        {"/Client/LoginWith", "", "a social login"},
        {"/File/InitiateFileUploads", "", "a cloud save"},
        {"/blob/", "PUT", "a cloud save"},
        {"/File/FinalizeFileUploads", "", "a cloud save"},
        {"/Client/UpdateUserData", "", "a cloud save"},
        {"/File/GetFiles", "", "a cloud restore"},
        {"/blob/", "GET", "a cloud restore"},
        {"/Client/GetUserData", "", "a cloud restore"},
        {"/v2/rpc/Group", "", "a team action"},
        {"/v2/group", "", "a team action"},
        {"/purchase", "", "a purchase"},
        {"/finish", "", "a purchase"},
        {"/Client/ExecuteCloudScript", "", "an account deletion"},
    };
    for (const Kind& kind : Kinds) {
        if (Contains(request.target, kind.part) && (kind.method.empty() || request.method == kind.method))
            return kind.activity;
    }
    return {};
}

std::string CloudDigest(std::string_view content) {
    return Sha256Hex(content).substr(0, 24);
}

/// The player asked the backend to delete the account, and it did: from then on the cloud holds no file.
bool IsAccountDeleted(const standins::ServedRequest& request) {
    return request.target.starts_with("/Client/ExecuteCloudScript") && request.status / 100 == 2 &&
           Json::Parse(request.body)["FunctionName"] == Json("deletePlayer");
}

/// Tells the other end what each frame is about to commit, what the stand-ins were last asked, and each cloud file
/// that went up. It must be made before anything changes a preference, so that it runs ahead of the storage in the
/// commit phase.
class Announcer final : public System {
public:
    Announcer() { RunIn(FramePhase::Commit); }

    void Run(FramePhase) override {
        // A file is taken into the backend's files only after the game has heard that it went up, which is a frame
        // later at the soonest, so its digest is told before the backend can hold it.
        for (const standins::ServedRequest& request : services->TakeRequests()) {
            if (const std::string_view activity = Activity(request); !activity.empty()) {
                Say(pipe, fmt::format("~{}", activity));
            }
            if (request.method == "PUT" && request.target.starts_with("/blob/") && request.status / 100 == 2) {
                Say(pipe, "+" + CloudDigest(request.body));
            }
            // No file is then one that the player's own deed left there, as an upload's is.
            if (IsAccountDeleted(request)) Say(pipe, "+");
        }
        std::string digest = Digest(InMemory());
        if (digest != last) Say(pipe, digest);
        last = std::move(digest);
    }

    static inline int pipe = -1;
    static inline standins::Server* services = nullptr;

private:
    std::string last;
};

struct Progress {
    int lastOpenedLevel = 0;
    LevelValues stars;

    static Progress Now() {
        return {StaticPlayerPref::LastOpenedLevel(),
                PlayerPrefsParser::GetAllValues(LevelStarController::levelStarPrefKey)};
    }

    /// What `later` has less of, or nothing.
    std::string LostIn(const Progress& later) const {
        if (later.lastOpenedLevel < lastOpenedLevel) {
            return fmt::format("the last completed level went from {} to {}", lastOpenedLevel, later.lastOpenedLevel);
        }
        for (const auto& [level, count] : stars) {
            const auto found = later.stars.find(level);
            const int now = found == later.stars.end() ? 0 : found->second;
            if (now < count) return fmt::format("level {} went from {} stars to {}", level, count, now);
        }
        return {};
    }
};

void CheckStart(driver::Driver& driver, const Progress& stored) {
    // Frames outrun the threads that download, so the wait is by the wall clock.
    const auto deadline = WallClock::now() + std::chrono::minutes(1);
    bool isReady = false;
    while (!isReady && WallClock::now() < deadline) isReady = driver.Execute("until ready 1")["ok"].AsBool();
    if (!isReady) {
        throw std::runtime_error("the start never came to the player: " + driver::GameState().ToString());
    }
    for (const std::string& line : driver.TakeLog()) {
        for (const char* complaint : Complaints) {
            if (Contains(ToLower(line), complaint)) throw std::runtime_error("the start was not clean: " + line);
        }
    }
    if (const std::string lost = stored.LostIn(Progress::Now()); !lost.empty()) {
        throw std::runtime_error("after the start " + lost);
    }
}

/// The player's file on the stand-in cloud, read and written as another of the player's devices would leave it.
class CloudFile {
public:
    explicit CloudFile(const fs::path& folder) : file(folder / "stand_in_cloud.sqlite") {}

    /// Puts up the file of a device that has played further than this one and the cloud: a login brings it down and
    /// restores it. Says its digest first, as every upload's is said. Gives the level it reached, or nothing when the
    /// player has no file up there.
    std::optional<int> GoFurther(int pipe, RandomStream& chance) {
        if (!fs::exists(file)) return std::nullopt;
        SqlDatabase backend(file);
        const std::vector<SqlRow> rows =
            backend.Query("SELECT player, content, modified FROM files WHERE name = ?", {std::string(PlayerDataFile)});
        if (rows.size() != 1) return std::nullopt;
        Json data = Json::Parse(rows[0].Text(1));
        const int furthest = std::max(data["lastOpenedLevel"].AsInt(), StaticPlayerPref::LastOpenedLevel());
        const int reached = furthest + chance.Range(1, 4);
        LevelValues stars = LevelStarController::LevelStars();
        const Json& cloudStars = data["levelStars"];
        for (size_t i = 0; i < cloudStars["keyData"].Size() && i < cloudStars["valueData"].Size(); ++i) {
            const int level = cloudStars["keyData"][i].AsInt(), earned = cloudStars["valueData"][i].AsInt();
            if (const auto found = stars.find(level); found == stars.end() || found->second < earned) {
                stars.insert_or_assign(level, earned);
            }
        }
        for (int level = furthest + 1; level <= reached; ++level) stars.insert_or_assign(level, chance.Range(1, 4));
        Json keys = Json::Array(), values = Json::Array();
        for (const auto& [level, earned] : stars) {
            keys.Add(level);
            values.Add(earned);
        }
        data.Set("lastOpenedLevel", reached);
        data.Set("levelStars", Json::Object({{"keyData", keys}, {"valueData", values}}));
        const std::string content = data.ToString(JsonStyle::Indented);
        Say(pipe, "+" + CloudDigest(content));
        Say(pipe, std::string(Further));
        backend.Query("UPDATE files SET content = ?, modified = ? WHERE player = ? AND name = ?",
                      {content, rows[0].Int(2) + 60, rows[0].Text(0), std::string(PlayerDataFile)});
        return reached;
    }

    static constexpr std::string_view PlayerDataFile = "PlayerData";

private:
    fs::path file;
};

/// The moments that a kill should also reach, begun right after the start so that the kill can land in them. The
/// monkey's own play reaches the feature claims and purchases, and a logged-in start saves to the cloud.
class Moments {
public:
    Moments(driver::Driver& driver, Monkey& monkey, RandomStream& chance, const fs::path& folder, int pipe)
        : driver(driver), monkey(monkey), chance(chance), cloud(folder), pipe(pipe) {}

    void Begin() {
        switch (chance.Range(0, 5)) {
            case 0: return LogInOrAgain();
            case 1: return Restore();
            case 2: return TeamAction();
            case 3: return monkey.GoToClaims();
            default: return;
        }
    }

private:
    /// A login, or a logout and a login again, which loads the cloud's file and restores what is ahead in it.
    void LogInOrAgain() {
        LogOut();
        LogIn();
    }

    /// Another device went further: the login that follows restores its progress.
    void Restore() {
        LogOut();
        restoring = cloud.GoFurther(pipe, chance);
        LogIn();
    }

public:
    /// Says once when the progress of another device's file has come to this one.
    void TellRestored() {
        if (restoring && StaticPlayerPref::LastOpenedLevel() >= *restoring) {
            Say(pipe, std::string(Restored));
            restoring.reset();
        }
    }

private:
    void LogOut() {
        if (monkey.Tap("FacebookLogout")) monkey.Tap("Close");
    }

    /// The social network's sheet comes once its page has loaded, on real threads; the player then agrees.
    void LogIn() {
        if (!monkey.Tap("FacebookLogin")) return;
        const auto deadline = WallClock::now() + std::chrono::seconds(3);
        while (WallClock::now() < deadline && !driver.HasQuit()) {
            if (monkey.Tap("Continue")) return;
            driver.Execute("run 0.05");
        }
    }

    void TeamAction() {
        // The game server's start-up runs on real threads, a moment behind the menu.
        const auto deadline = WallClock::now() + std::chrono::seconds(1);
        const auto isOnline = [] {
            return online::NakamaInitializer::Instance && online::NakamaInitializer::Instance->IsInitialized();
        };
        while (!isOnline() && WallClock::now() < deadline && !driver.HasQuit()) driver.Execute("run 0.05");
        if (!isOnline()) return;
        const Ref<online::NakamaInitializer> online = online::NakamaInitializer::Instance;
        online::NakamaTeamManager& teams = *online->TeamManager();
        const std::string name = fmt::format("Kill {}", chance.Range(100, 1000));
        switch (chance.Range(0, 4)) {
            case 0: running.push_back(Run(teams.CreateTeamAsync(name, "A killed team", "1", true, 0))); break;
            case 1: running.push_back(Run(teams.UpdateTeamAsync(std::nullopt, "Renamed", true, 0))); break;
            case 2: running.push_back(Run(teams.SearchTeamsAsync("Kill"))); break;
            default: running.push_back(teams.LeaveTeamAsync()); break;
        }
    }

    /// Keeps a task of any result, so that it runs to its end unless the kill comes first.
    template <class T>
    static Task<> Run(Task<T> task) {
        co_await task;
    }

    driver::Driver& driver;
    Monkey& monkey;
    RandomStream& chance;
    CloudFile cloud;
    int pipe;
    std::optional<int> restoring;
    std::vector<Task<>> running;
};

std::string Where() {
    const Json state = driver::GameState();
    return state["popups"].Size() > 0 ? state["popups"].Items().back().AsString() : state["scene"].AsString();
}

[[noreturn]] void PlayUntilKilled(const fs::path& folder, std::uint64_t seed, bool isFirst, int pipe) {
    int result = EXIT_SUCCESS;
    std::string script;
    try {
        driver::Driver::Options options;
        options.game.userFolder = folder;
        options.game.runtime.seed = seed;
        // Downloads and saves on threads of their own, as in a window, so that a kill can land in them.
        options.repeatable = false;
        driver::Driver driver(options);
        Announcer::pipe = pipe;
        Announcer::services = &driver.game.Services();
        Runtime::Get<Announcer>();

        const Progress stored = Progress::Now();
        // A tester's panel resets progress at a tap, which a kill must never be blamed for.
        Monkey monkey(driver, seed, {.mayBeTester = false});
        if (isFirst) monkey.ChooseProfile();
        monkey.Start();
        CheckStart(driver, stored);
        Say(pipe, Started);
        RandomStream chance(seed);
        Moments moments(driver, monkey, chance, folder, pipe);
        Say(pipe, "@" + Where());
        moments.Begin();
        for (Progress last = Progress::Now(); !driver.HasQuit();) {
            Say(pipe, "@" + Where());
            moments.TellRestored();
            monkey.Act();
            script = monkey.Script();
            const Progress now = Progress::Now();
            if (const std::string lost = last.LostIn(now); !lost.empty()) throw std::runtime_error("in play " + lost);
            last = now;
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}Seed {}: {}\n", script, seed, error.what());
        result = EXIT_FAILURE;
    }
    std::fflush(nullptr);
    _exit(result);
}

/// What a child has said so far.
struct Heard {
    /// The start and the digests after it, without repeats: the disk must hold one of the last two.
    std::vector<std::string> states;
    std::string where = "starting";
    /// When each moment the stand-ins' requests showed was last heard.
    std::map<std::string, WallClock::time_point> activities;
    /// The digests of the cloud files that went up.
    std::set<std::string> uploads;
    bool started = false;
    bool wentFurther = false, restored = false;
    bool closed = false;
    std::string partial;

    /// The moments heard just before now: a kill falls in each of them, as a login is followed by its restore.
    std::vector<std::string> MomentsBefore(WallClock::time_point kill) const {
        constexpr auto Recently = std::chrono::milliseconds(500);
        std::vector<std::string> recent;
        for (const auto& [activity, heard] : activities) {
            if (kill - heard <= Recently) recent.push_back(activity);
        }
        return recent;
    }

    /// The place, and the moments that the kill fell in.
    std::string Place(WallClock::time_point kill) const {
        std::string place = where;
        for (const std::string& moment : MomentsBefore(kill)) {
            place += (place.size() == where.size() ? " during " : " and ") + moment;
        }
        return place;
    }

    void Add(const std::string& line) {
        if (line == Started) {
            started = true;
        } else if (line == Further) {
            wentFurther = true;
        } else if (line == Restored) {
            restored = true;
        } else if (line.starts_with('@')) {
            where = line.substr(1);
        } else if (line.starts_with('~')) {
            activities[line.substr(1)] = WallClock::now();
        } else if (line.starts_with('+')) {
            uploads.insert(line.substr(1));
        } else if (states.empty() || states.back() != line) {
            states.push_back(line);
        }
    }

    /// Until the pipe closes, the deadline passes, or with `untilStarted` the start has been checked.
    void Listen(int pipe, WallClock::time_point deadline, bool untilStarted) {
        while (!closed && !(untilStarted && started)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WallClock::now());
            if (left.count() <= 0) return;
            pollfd wanted{.fd = pipe, .events = POLLIN, .revents = 0};
            if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t size = read(pipe, buffer, sizeof buffer);
            if (size <= 0) {
                closed = true;
                return;
            }
            partial.append(buffer, size);
            for (size_t end; (end = partial.find('\n')) != partial.npos; partial.erase(0, end + 1)) {
                Add(partial.substr(0, end));
            }
        }
    }
};

/// The preferences as the next start will find them, read from a copy so that the folder stays as the kill left it.
PreferenceMap StoredPreferences(const fs::path& folder, bool& isSound) {
    const fs::path copy = folder.string() + ".read";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* name : {"preferences.db", "preferences.db-wal"}) {
        if (fs::exists(folder / name)) fs::copy_file(folder / name, copy / name);
    }
    PreferenceDatabase database(copy);
    PreferenceMap values = database.Load();
    isSound = !database.NeedsRebuild() || !fs::exists(folder / "preferences.db");
    fs::remove_all(copy);
    return values;
}

/// The player's file on the cloud backend as a kill left it: its digest, empty when there is none, and its owner.
struct CloudFileState {
    std::string digest;
    std::string owner;
    /// The backend has deleted the account of the last file's owner at the player's asking. It marks the account in
    /// the same write that drops its files, whereas the request is told a frame later at the soonest, so a kill in
    /// between must not be blamed for the file it finds gone.
    bool isOwnerDeleted = false;
};

/// Throws when the file is no whole save. `lastOwner` owned the file that the kill before left.
CloudFileState StoredCloudFile(const fs::path& folder, const std::string& lastOwner) {
    if (!fs::exists(folder / "stand_in_cloud.sqlite")) return {};
    const fs::path copy = folder.string() + ".cloud";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* name : {"stand_in_cloud.sqlite", "stand_in_cloud.sqlite-wal"}) {
        if (fs::exists(folder / name)) fs::copy_file(folder / name, copy / name);
    }
    std::vector<SqlRow> files;
    bool isOwnerDeleted = false;
    {
        SqlDatabase backend(copy / "stand_in_cloud.sqlite");
        files = backend.Query("SELECT content, player FROM files WHERE name = 'PlayerData'");
        isOwnerDeleted = !lastOwner.empty() &&
                         !backend.Query("SELECT 1 FROM players WHERE id = ? AND deleted = 1", {lastOwner}).empty();
    }
    fs::remove_all(copy);
    if (files.empty()) return {.isOwnerDeleted = isOwnerDeleted};
    const std::string content = files[0].Text(0);
    if (!Json::Parse(content)["lastOpenedLevel"].IsNumber()) throw std::runtime_error("the cloud file is no save");
    return {CloudDigest(content), files[0].Text(1), isOwnerDeleted};
}

}  // namespace

int KillRepeatedly(std::uint64_t seed, int count) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-kills-{}", getpid());
    fs::remove_all(folder);
    RandomStream chance(seed);
    std::string stored = Digest({});
    std::string storedInCloud, cloudOwner;
    int cloudChanges = 0, furtherFiles = 0, restores = 0;
    std::map<std::string, int> killedIn, killedDuring;
    int failures = 0;
    const auto fail = [&](int kill, const std::string& what) {
        fmt::print(stderr, "Kill {} of seed {}: {}\n", kill, seed, what);
        ++failures;
    };

    // The last round only starts, to check what the last kill left.
    for (int kill = 0; kill <= count; ++kill) {
        int ends[2];
        if (pipe(ends) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (child == 0) {
            close(ends[0]);
            PlayUntilKilled(folder, seed + kill, kill == 0, ends[1]);
        }
        close(ends[1]);

        Heard heard;
        heard.states.push_back(stored);
        heard.Listen(ends[0], WallClock::now() + std::chrono::minutes(2), true);
        if (heard.started && kill < count) {
            // The moments begin right after the start and last a fraction of a second, so half the kills come in the
            // first second.
            const float latest = chance.Range(0, 2) == 0 ? 1.0f : 3.0f;
            const auto delay = std::chrono::duration<double>(chance.Range(0.05f, latest));
            heard.Listen(ends[0], WallClock::now() + std::chrono::duration_cast<WallClock::duration>(delay), false);
        }
        const WallClock::time_point killedAt = WallClock::now();
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        heard.Listen(ends[0], WallClock::now() + std::chrono::seconds(5), false);
        close(ends[0]);

        const bool diedAlone = WIFEXITED(status);
        if (diedAlone && WEXITSTATUS(status) != EXIT_SUCCESS) fail(kill, "the game failed (above)");
        if (!heard.started && !diedAlone) fail(kill, "the start never came to the player");
        if (kill == count) break;
        ++killedIn[heard.where];
        furtherFiles += heard.wentFurther;
        restores += heard.restored;
        const std::vector<std::string> moments = heard.MomentsBefore(killedAt);
        for (const std::string& moment : moments) ++killedDuring[moment];
        if (moments.empty()) ++killedDuring["no moment"];

        bool isSound = true;
        const std::string found = Digest(StoredPreferences(folder, isSound));
        const size_t states = heard.states.size();
        const bool isFrameEnd = found == heard.states[states - 1] || (states > 1 && found == heard.states[states - 2]);
        if (!isSound) fail(kill, "the preferences were damaged");
        if (!isFrameEnd)
            fail(kill, fmt::format("the disk holds {}, which no frame committed, in {}", found, heard.Place(killedAt)));
        stored = found;

        // The cloud holds the file it had, or one that went up whole.
        try {
            const CloudFileState state = StoredCloudFile(folder, cloudOwner);
            const std::string& inCloud = state.digest;
            const bool isDeletedByPlayer = inCloud.empty() && state.isOwnerDeleted;
            if (inCloud != storedInCloud && !heard.uploads.contains(inCloud) && !isDeletedByPlayer) {
                fail(kill,
                     inCloud.empty()
                         ? fmt::format("the cloud lost the player's file unasked, in {}", heard.Place(killedAt))
                         : fmt::format("the cloud holds a file that never went up, in {}", heard.Place(killedAt)));
            }
            cloudChanges += inCloud != storedInCloud;
            storedInCloud = inCloud;
            if (!state.owner.empty()) cloudOwner = state.owner;
        } catch (const std::exception& error) {
            fail(kill, fmt::format("the cloud's file is broken ({}), in {}", error.what(), heard.Place(killedAt)));
        }
    }

    const auto list = [](const std::map<std::string, int>& counts) {
        std::string text;
        for (const auto& [name, times] : counts) text += fmt::format(" {} {},", name, times);
        if (!text.empty()) text.pop_back();
        return text;
    };
    fmt::print(
        "{} kills, {} failures; the cloud file changed {} times, {} of them to another device's file further on, "
        "which {} runs restored before their kill.\nKilled during:{}\nKilled in:{}\n",
        count, failures, cloudChanges, furtherFiles, restores, list(killedDuring), list(killedIn));
    if (failures == 0) fs::remove_all(folder);
    return failures;
}

}  // namespace glimmer::monkey
