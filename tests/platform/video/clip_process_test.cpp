#include "platform/video/clip_process.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/video/clip_protocol.h"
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

    /// A shell script in the decoder's place.
    fs::path Script(const std::string& name, const std::string& body) {
        const fs::path script = userFolder.Path() / name;
        Files::Write(script, "#!/bin/sh\n" + body + "\n");
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    /// The shell's words for writing `version` as the decoder's first word, in this machine's byte order.
    static std::string FirstWord(std::int32_t version) {
        std::string octal;
        for (int byte = 0; byte < 4; ++byte) octal += fmt::format("\\{:03o}", (version >> (8 * byte)) & 0xff);
        return fmt::format("printf '{}' >&3", octal);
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
    const fs::path otherBuild = Script("other-build", FirstWord(clip_protocol::Version + 1));
    for (const fs::path& program : {missing, notAProgram, another, otherBuild}) {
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
    EXPECT_EQ(Logged("Clips don't play"), 4);
    EXPECT_EQ(Logged("from another build"), 1);

    ClipProcess::SetFile({});
    const VideoPlayer& player = Playing(clip);
    EXPECT_TRUE(RunUntilInRealTime([&] { return player.FramesShown() > 0; }));
}

// A decoder that dies fails only its clip, which the log names; one that hangs doesn't hold the game up, whether it
// hangs in a frame or before its first word.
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

    // One that ends after its first word was broken by the clip, which the log names; the decoder is not blamed.
    ClipProcess::SetFile(Script("ends", FirstWord(clip_protocol::Version)));
    VideoPlayer& broken = Playing(clip);
    EXPECT_TRUE(RunUntilInRealTime([&] { return broken.HasFailed(); }));
    EXPECT_EQ(Logged(clip + ": the decoder stopped"), 2);
    EXPECT_EQ(Logged("Clips don't play"), 0);

    // One that never says a word, stuck in the clip before its first frame, doesn't hold the game up either.
    ClipProcess::SetFile(Script("silent", "exec sleep 60"));
    VideoPlayer& silent = Playing(clip);
    ASSERT_TRUE(RunUntilInRealTime([] { return ClipProcess::Running() == 1; }));
    silent.Object().Destroy();
    Step();
    EXPECT_EQ(ClipProcess::Running(), 0);
    EXPECT_EQ(Children(), before);
    EXPECT_EQ(Logged("Video |"), 2) << "a stopped clip is not a failed one";
}

}  // namespace
}  // namespace glimmer
