#include "platform/video/clip_process.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/video/video_player.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

/// Whether any of the video libraries is mapped into this process.
bool VideoLibrariesMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* library : {"/libavcodec.so", "/libavformat.so", "/libswscale.so", "/libavutil.so"}) {
            if (line.find(library) != line.npos) return true;
        }
    }
    return false;
}

/// The processes that this one started and that still exist, zombies included, by any of its threads.
std::set<int> Children() {
    std::set<int> children;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        for (int child = 0; list >> child;) children.insert(child);
    }
    return children;
}

class ClipProcessTest : public RuntimeTest {
protected:
    ~ClipProcessTest() override { ClipProcess::SetFile({}); }

    VideoPlayer& Playing(const std::string& clip) {
        VideoPlayer& player = Spawn<VideoPlayer>([&](VideoPlayer& made) { made.SetUrl(clip); });
        player.Play();
        return player;
    }

    bool BothShowFrames(const VideoPlayer& first, const VideoPlayer& second) {
        return RunUntilInRealTime([&] { return first.FramesShown() > 0 && second.FramesShown() > 0; });
    }

    const std::string clip = (Paths::Built() / "store" / "promo" / "frog_pond.mp4").string();
};

// Each open clip has a decoder process of its own, gone with it, and the video libraries are never in the game.
TEST_F(ClipProcessTest, EachOpenClipHasADecoderOfItsOwnAndTheVideoLibrariesNeverEnterTheGame) {
    ASSERT_TRUE(Files::Exists(clip));
    const std::set<int> before = Children();
    for (int round = 1; round <= 2; ++round) {
        VideoPlayer& first = Playing(clip);
        VideoPlayer& second = Playing(clip);
        ASSERT_TRUE(BothShowFrames(first, second)) << "round " << round;
        EXPECT_EQ(ClipProcess::Running(), 2);
        EXPECT_EQ(Children().size(), before.size() + 2);
        EXPECT_FALSE(VideoLibrariesMapped());

        first.Stop();
        EXPECT_EQ(ClipProcess::Running(), 1) << "round " << round;
        second.Object().Destroy();
        Step();
        EXPECT_EQ(ClipProcess::Running(), 0) << "round " << round;
        EXPECT_EQ(Children(), before) << "a decoder left behind, or not waited for";
    }
    EXPECT_FALSE(VideoLibrariesMapped());
    EXPECT_EQ(Logged("Video |"), 0);
}

// Without a decoder no clip plays, the log says why once for each program tried, and a clip plays again once the
// decoder is back.
TEST_F(ClipProcessTest, WithoutItsDecoderAClipDoesNotPlayAndTheLogSaysWhyOnce) {
    const fs::path notAProgram = userFolder.Path() / "garbled";
    Files::Write(notAProgram, "not a program");
    fs::permissions(notAProgram, fs::perms::owner_all);
    const fs::path missing = userFolder.Path() / "missing";
    const fs::path another = "/bin/true";
    for (const fs::path& program : {missing, notAProgram, another}) {
        ClipProcess::SetFile(program);
        VideoPlayer& first = Playing(clip);
        VideoPlayer& second = Playing(clip);
        EXPECT_TRUE(RunUntilInRealTime([&] { return first.HasFailed() && second.HasFailed(); })) << program;
        EXPECT_FALSE(first.IsPrepared());
        EXPECT_EQ(first.FramesShown(), 0u);
        EXPECT_EQ(Logged(program.string()), 1) << program;
        first.Object().Destroy();
        second.Object().Destroy();
        Step();
        EXPECT_EQ(ClipProcess::Running(), 0);
    }
    EXPECT_EQ(Logged("Clips don't play"), 3);

    ClipProcess::SetFile({});
    const VideoPlayer& player = Playing(clip);
    EXPECT_TRUE(RunUntilInRealTime([&] { return player.FramesShown() > 0; }));
}

// A decoder that dies fails only its clip, which the log names; one that hangs doesn't hold the game up.
TEST_F(ClipProcessTest, ADecoderThatDiesFailsOnlyItsClipAndOneThatHangsDoesNotHoldTheGameUp) {
    const std::set<int> before = Children();
    VideoPlayer& dying = Playing(clip);
    ASSERT_TRUE(RunUntilInRealTime([&] { return dying.FramesShown() > 0; }));
    std::set<int> started = Children();
    ASSERT_EQ(started.size(), before.size() + 1);
    for (const int child : before) started.erase(child);
    kill(*started.begin(), SIGKILL);
    EXPECT_TRUE(RunUntilInRealTime([&] { return dying.HasFailed(); }));
    EXPECT_EQ(Logged(clip + ": the decoder stopped"), 1);

    VideoPlayer& hanging = Playing(clip);
    VideoPlayer& playing = Playing(clip);
    ASSERT_TRUE(BothShowFrames(hanging, playing));
    std::set<int> now = Children();
    for (const int child : started) now.erase(child);
    for (const int child : before) now.erase(child);
    ASSERT_EQ(now.size(), 2u);
    // Either of them: stopping one can't wait for it to answer.
    for (const int child : now) kill(child, SIGSTOP);
    hanging.Object().Destroy();
    playing.Object().Destroy();
    Step();
    EXPECT_EQ(ClipProcess::Running(), 0);
    EXPECT_EQ(Children(), before);
    EXPECT_EQ(Logged("Video |"), 1) << "a stopped clip is not a failed one";
}

}  // namespace
}  // namespace glimmer
