// Makes the short looping videos of our other games, from this game's own pictures. The frames are drawn here and
// the ffmpeg program encodes them; without it no clips are made, and the game shows no cross-promotion.
//
//     glimmerdrop-clips ASSETS OUTPUT_FOLDER STAMP

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rendering/art_picture.h"
#include "platform/storage/files.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"

// Handed to `posix_spawn`, so that ffmpeg runs with this program's environment.
extern char** environ;

namespace glimmer::clips {
namespace {

namespace fs = std::filesystem;

// Both sides are even, which suits the halved colour planes of the yuv420p output.
constexpr Vec2i Size{270, 480};
constexpr int FramesPerSecond = 24;
// Scenes divide their time by this. A movement must make a whole number of cycles in it, or the
// loop jumps.
constexpr double LoopSeconds = 4;
constexpr double Tau = 2 * std::numbers::pi;

/// Our pictures, drawn once at the sizes asked.
class Pictures {
public:
    explicit Pictures(fs::path art) : art(std::move(art)) {}

    // Names are paths below `art` without the ending. The reference stays good while more pictures
    // are added, because a `std::map` doesn't move its entries.
    const Bitmap& Get(const std::string& name, Vec2i pixels) {
        // The size is part of the key, as in "balls/red@48x48", so one picture can be kept at
        // several sizes.
        const std::string key = fmt::format("{}@{}x{}", name, pixels.x, pixels.y);
        auto found = drawn.find(key);
        if (found == drawn.end()) {
            const SvgPicture picture(name, Files::Read(art / (name + ".svg")));
            found = drawn.emplace(key, picture.Rasterise(pixels)).first;
        }
        return found->second;
    }
    /// As wide as `width`, in its own proportions.
    const Bitmap& Wide(const std::string& name, int width) {
        const SvgPicture picture(name, Files::Read(art / (name + ".svg")));
        const Vec2 size = picture.Size();
        // A picture of 100 by 200 at a width of 150 becomes 300 high. A very flat one still gets
        // one row.
        return Get(name, {width, std::max(1, static_cast<int>(std::lround(width * size.y / size.x)))});
    }

private:
    fs::path art;
    std::map<std::string, Bitmap> drawn;
};

/// Lays `picture` over `canvas` with its centre at `center`, blended by its alpha times `opacity`.
void Blend(Bitmap& canvas, const Bitmap& picture, Vec2 center, float opacity = 1) {
    // Can be negative or lie past the edge; the checks below cut off what falls outside the
    // canvas.
    const Vec2i corner = Vec2i(center - Vec2(picture.size) / 2.0f);
    for (int y = 0; y < picture.size.y; ++y) {
        const int cy = corner.y + y;
        if (cy < 0 || cy >= canvas.size.y) continue;
        for (int x = 0; x < picture.size.x; ++x) {
            const int cx = corner.x + x;
            if (cx < 0 || cx >= canvas.size.x) continue;
            const Pixel& top = picture.At(x, y);
            Pixel& under = canvas.At(cx, cy);
            const float a = top.a / 255.0f * opacity;
            const auto mix = [a](std::uint8_t over, std::uint8_t below) {
                // At half opacity, 200 over 100 gives 150.
                return static_cast<std::uint8_t>(std::lround(over * a + below * (1 - a)));
            };
            // The canvas stays opaque whatever is laid on it.
            under = {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
        }
    }
}

/// A whole frame at `t` seconds, from 0 up to the loop's length; the last frame leads back to the first.
using Scene = std::function<Bitmap(Pictures&, double t)>;

Bitmap Backdrop(Pictures& pictures, const std::string& name, double t) {
    // This is 420 by 520 for a frame of 270 by 480. That leaves 75 spare pixels on either side,
    // more than the drift of 30 uses up.
    const Bitmap& backdrop = pictures.Get(name, {Size.y * 3 / 4 + 60, Size.y + 40});
    Bitmap frame(Size, {0, 0, 0, 255});
    const float drift = 30 * static_cast<float>(std::sin(Tau * t / LoopSeconds));
    Blend(frame, backdrop, Vec2(Size) / 2.0f + Vec2(drift, 0));
    return frame;
}

/// Bubbles of every colour float up past a bobbing chick.
Bitmap BubbleMeadow(Pictures& pictures, double t) {
    Bitmap frame = Backdrop(pictures, "backdrops/meadow", t);
    const char* colours[] = {"red", "blue", "green", "yellow", "violet"};
    for (int i = 0; i < 10; ++i) {
        // Each bubble climbs once in a loop, a tenth of the way behind the next, and `fmod` sends
        // it back to the bottom.
        const double phase = std::fmod(t / LoopSeconds + i / 10.0, 1.0);
        // The multiplication scatters the columns: bubble 4 gets 212 % 210 = 2, so it starts from
        // 32. The sway makes two full swings in a climb and so ends where it began.
        const float x = 30 + static_cast<float>((i * 53) % (Size.x - 60)) +
                        12 * static_cast<float>(std::sin(Tau * (phase * 2 + i * 0.3)));
        // Runs from 520 up to -80. A bubble 48 high is out of the frame at both ends, so its jump
        // back isn't seen.
        const float y = Size.y + 40 - static_cast<float>(phase) * (Size.y + 120);
        Blend(frame, pictures.Get(fmt::format("balls/{}", colours[i % 5]), {48, 48}), {x, y});
    }
    // The absolute value turns two full waves into four hops in a loop, each starting from the
    // ground.
    const float hop = static_cast<float>(std::abs(std::sin(Tau * 2 * t / LoopSeconds)));
    Blend(frame, pictures.Wide("figures/chick/portrait", 150), {Size.x / 2.0f, Size.y - 110 - 40 * hop});
    return frame;
}

/// A frog in a pond, with rising bubbles and sparks.
Bitmap FrogPond(Pictures& pictures, double t) {
    Bitmap frame = Backdrop(pictures, "backdrops/lake", t);
    for (int i = 0; i < 8; ++i) {
        // Two climbs in a loop, with the eight bubbles evenly spaced.
        const double phase = std::fmod(t / LoopSeconds * 2 + i / 8.0, 1.0);
        const float x = 40 + static_cast<float>((i * 71) % (Size.x - 80));
        // Runs from 420 to -20, where a bubble 36 high has just left the frame. On the way it
        // fades to 0.4.
        const float y = Size.y - 60 - static_cast<float>(phase) * (Size.y - 40);
        Blend(frame, pictures.Get("effects/bubble", {36, 36}), {x, y}, 1 - static_cast<float>(phase) * 0.6f);
    }
    for (int i = 0; i < 4; ++i) {
        // Swings between 0 and 1 twice in a loop, each spark a quarter of a cycle ahead of the one
        // before.
        const float glow = 0.5f + 0.5f * static_cast<float>(std::sin(Tau * (t / LoopSeconds * 2 + i * 0.25)));
        Blend(frame, pictures.Get("effects/spark", {40, 40}), {50.0f + i * 56.0f, 90.0f + (i % 2) * 40.0f}, glow);
    }
    const float sway = 16 * static_cast<float>(std::sin(Tau * t / LoopSeconds));
    Blend(frame, pictures.Wide("figures/frog/portrait", 170), {Size.x / 2.0f + sway, Size.y / 2.0f + 60});
    return frame;
}

// `file` is both the name of the video in the output folder and its entry in clips.json.
struct Clip {
    const char* file;
    const char* title;
    const char* marketUrl;
    Scene scene;
};

const Clip Clips[] = {
    {"bubble_meadow.mp4", "Bubble Meadow", "https://glimmerdrop.example/store/bubble-meadow", BubbleMeadow},
    {"frog_pond.mp4", "Frog Pond Pop", "https://glimmerdrop.example/store/frog-pond-pop", FrogPond},
};

/// The ffmpeg program on the PATH, if there is one.
std::optional<std::string> FindEncoder() {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    // The first folder that has it wins. Empty pieces, which a shell would take for the current
    // folder, are passed over.
    for (const std::string& folder : Split(path, ':', EmptyPieces::Skip)) {
        const fs::path candidate = fs::path(folder) / "ffmpeg";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

/// Feeds the frames to ffmpeg's standard input; throws if it fails.
void Encode(const std::string& encoder, const Clip& clip, Pictures& pictures, const fs::path& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads the pipe as its standard input, which the "-" after "-i" refers to.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    // If the child kept its own copy of the writing end, it would never see the end of the input.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const std::string size = fmt::format("{}x{}", Size.x, Size.y), rate = std::to_string(FramesPerSecond);
    const std::string target = output.string();
    // ffmpeg applies options to the next file named, so the order counts: the first "-pix_fmt"
    // describes the raw input, the second the output. Raw frames carry no header, hence the size
    // and rate.
    std::vector<std::string> words{encoder,    "-loglevel", "error",   "-y",        "-f",         "rawvideo",
                                   "-pix_fmt", "rgba",      "-s",      size,        "-r",         rate,
                                   "-i",       "-",         "-an",     "-c:v",      "mpeg4",      "-q:v",
                                   "5",        "-pix_fmt",  "yuv420p", "-movflags", "+faststart", target};
    std::vector<char*> arguments;
    // These point into `words`, which must stay unchanged until the child is started.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, encoder.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child now has the reading end; this copy would keep the pipe open for reading even after
    // ffmpeg had ended.
    close(pipeEnds[0]);
    // `posix_spawn` returns its error instead of setting `errno`. No stream owns the writing end
    // yet, so it is closed by hand.
    if (spawned != 0) {
        close(pipeEnds[1]);
        throw std::runtime_error("could not start " + encoder);
    }
    FILE* input = fdopen(pipeEnds[1], "wb");
    // 4 seconds at 24 frames make 96. The last is drawn at 95 / 24 seconds, since one at 4 would
    // repeat the first.
    const int frames = static_cast<int>(LoopSeconds * FramesPerSecond);
    for (int i = 0; i < frames; ++i) {
        const Bitmap frame = clip.scene(pictures, i / static_cast<double>(FramesPerSecond));
        // The pixels go out as they lie in memory, so `Pixel` must stay four bytes in the order
        // red, green, blue, alpha, to match "rgba".
        std::fwrite(frame.pixels.data(), sizeof(Pixel), frame.pixels.size(), input);
    }
    // Flushes the last frames and ends the input. It has to come before the wait, as ffmpeg reads
    // until the end and both would otherwise wait for each other.
    std::fclose(input);
    int status = 0;
    waitpid(child, &status, 0);
    // An end by a signal counts as a failure too, not just a nonzero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("ffmpeg failed on " + target);
}

int Run(const fs::path& assets, const fs::path& folder, const fs::path& stamp) {
    // Done before the search for ffmpeg, so clips from an earlier run don't stay behind when there
    // is no encoder.
    fs::remove_all(folder);
    const std::optional<std::string> encoder = FindEncoder();
    if (!encoder) {
        fmt::print("No ffmpeg program: the build makes no promotion clips, and the game shows none.\n");
        // Going without clips is a normal result: the stamp is still written and the exit code is
        // 0.
        Files::Write(stamp, "none\n");
        return 0;
    }
    fs::create_directories(folder);
    // Shared by all clips, so a picture used at the same size is drawn once for the whole run.
    Pictures pictures(assets / "art");
    Json list = Json::Array();
    for (const Clip& clip : Clips) {
        Encode(*encoder, clip, pictures, folder / clip.file);
        list.Add(Json::Object({{"file", clip.file}, {"title", clip.title}, {"marketUrl", clip.marketUrl}}));
    }
    Files::Write(folder / "clips.json", list.ToString(JsonStyle::Indented));
    // Written last, so a clip that fails to encode leaves the stamp as it was.
    Files::Write(stamp, list.ToString());
    return 0;
}

}  // namespace
}  // namespace glimmer::clips

int main(int argc, char** argv) {
    try {
        // The program's own name is counted, so this means three arguments.
        if (argc != 4) throw std::invalid_argument("give ASSETS OUTPUT_FOLDER STAMP");
        return glimmer::clips::Run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        // Errors from `Run` and from the check above end here, as one line on stderr and an exit
        // code of 1.
        fmt::print(stderr, "{}: {}\n", argv[0], error.what());
        return 1;
    }
}
