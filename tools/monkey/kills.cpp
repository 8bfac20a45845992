#include "tools/monkey/kills.h"

#include <chrono>
#include <csignal>
#include <map>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_parser.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/crypto.h"
#include "platform/storage/preference_database.h"
#include "platform/text/strings.h"
#include "tools/driver/game_view.h"
#include "tools/monkey/monkey.h"

namespace glimmer::monkey {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr std::string_view Started = "started";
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

/// Tells the other end what each frame is about to commit. It must be made before anything changes a preference, so
/// that it runs ahead of the storage in the commit phase.
class Announcer final : public System {
public:
    Announcer() { RunIn(FramePhase::Commit); }

    void Run(FramePhase) override {
        std::string digest = Digest(InMemory());
        if (digest != last) Say(pipe, digest);
        last = std::move(digest);
    }

    static inline int pipe = -1;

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
        Runtime::Get<Announcer>();

        const Progress stored = Progress::Now();
        Monkey monkey(driver, seed);
        if (isFirst) monkey.ChooseProfile();
        monkey.Start();
        CheckStart(driver, stored);
        Say(pipe, Started);
        for (Progress last = Progress::Now(); !driver.HasQuit();) {
            Say(pipe, "@" + Where());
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
    bool started = false;
    bool closed = false;
    std::string partial;

    void Add(const std::string& line) {
        if (line == Started) {
            started = true;
        } else if (line.starts_with('@')) {
            where = line.substr(1);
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

}  // namespace

int KillRepeatedly(std::uint64_t seed, int count) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-kills-{}", getpid());
    fs::remove_all(folder);
    RandomStream chance(seed);
    std::string stored = Digest({});
    std::map<std::string, int> killedIn;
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
            const auto delay = std::chrono::duration<double>(chance.Range(0.05f, 3.0f));
            heard.Listen(ends[0], WallClock::now() + std::chrono::duration_cast<WallClock::duration>(delay), false);
        }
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

        bool isSound = true;
        const std::string found = Digest(StoredPreferences(folder, isSound));
        const size_t states = heard.states.size();
        const bool isFrameEnd = found == heard.states[states - 1] || (states > 1 && found == heard.states[states - 2]);
        if (!isSound) fail(kill, "the preferences were damaged");
        if (!isFrameEnd)
            fail(kill, fmt::format("the disk holds {}, which no frame committed, in {}", found, heard.where));
        stored = found;
    }

    std::string places;
    for (const auto& [where, times] : killedIn) places += fmt::format(" {} {},", where, times);
    if (!places.empty()) places.pop_back();
    fmt::print("{} kills, {} failures. Killed in:{}\n", count, failures, places);
    if (failures == 0) fs::remove_all(folder);
    return failures;
}

}  // namespace glimmer::monkey
