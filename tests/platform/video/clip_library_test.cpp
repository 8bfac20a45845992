/*
 * Plays a real clip and watches when the video libraries enter and leave the process, then points
 * the loader at modules that can't be loaded. Two players run at a time, to show that the
 * libraries are shared between clips and that a failure is logged once for both. Frames arrive in
 * real time, so the tests wait for them instead of counting steps.
 */
#include "platform/video/clip_library.h"

#include <fstream>
#include <string>

#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/video/video_player.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

/// Whether any of the video libraries is mapped into the process.
bool VideoLibrariesMapped() {
    // Linux lists the files mapped into the process here, one region to a line. The names are
    // matched without an ending, so a version after ".so" doesn't matter.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libavcodec.so") != line.npos || line.find("/libavformat.so") != line.npos ||
            line.find("/libswscale.so") != line.npos || line.find("/libavutil.so") != line.npos) {
            return true;
        }
    }
    return false;
}

class ClipLibraryTest : public RuntimeTest {
protected:
    // The module's path is shared by the whole process, so it is put back for the tests that
    // follow.
    ~ClipLibraryTest() override { ClipLibrary::SetFile({}); }

    VideoPlayer& Playing(const std::string& clip) {
        VideoPlayer& player = Spawn<VideoPlayer>([&](VideoPlayer& made) { made.SetUrl(clip); });
        player.Play();
        return player;
    }

    const std::string clip = (Paths::Built() / "store" / "promo" / "frog_pond.mp4").string();
};

// The libraries' code and tables leave memory with the last clip, and the next clip brings them back.
TEST_F(ClipLibraryTest, TheVideoLibrariesAreInMemoryOnlyWhileAClipIsOpen) {
    ASSERT_TRUE(Files::Exists(clip));
    EXPECT_FALSE(VideoLibrariesMapped()) << "loaded before any clip";
    // The second round shows that the libraries can be loaded again after they were let go.
    for (int round = 1; round <= 2; ++round) {
        VideoPlayer& first = Playing(clip);
        VideoPlayer& second = Playing(clip);
        ASSERT_TRUE(RunUntilInRealTime([&] { return first.FramesShown() > 0 && second.FramesShown() > 0; }))
            << "round " << round;
        EXPECT_TRUE(ClipLibrary::IsLoaded());
        EXPECT_TRUE(VideoLibrariesMapped());

        // The two clips end in different ways, one stopped and one destroyed. The first player
        // still exists at the end of the round, so it is the open clip that holds the libraries,
        // not the player.
        first.Stop();
        EXPECT_TRUE(ClipLibrary::IsLoaded()) << "let go while a clip still plays";
        second.Object().Destroy();
        Step();
        EXPECT_FALSE(ClipLibrary::IsLoaded()) << "round " << round;
        EXPECT_FALSE(VideoLibrariesMapped()) << "round " << round;
    }
    EXPECT_EQ(Logged("Video |"), 0);
}

// Without the module no clip plays, the log says why once, and a clip plays again once the module is back.
TEST_F(ClipLibraryTest, WithoutItsModuleAClipDoesNotPlayAndTheLogSaysWhyOnce) {
    const std::filesystem::path notALibrary = userFolder.Path() / "garbled.so";
    Files::Write(notALibrary, "not a library");
    // One file is absent, the other is there but can't be loaded.
    for (const std::filesystem::path& module : {userFolder.Path() / "missing.so", notALibrary}) {
        ClipLibrary::SetFile(module);
        VideoPlayer& first = Playing(clip);
        VideoPlayer& second = Playing(clip);
        // Both must have failed before the log is counted, or a second line could still come.
        EXPECT_TRUE(RunUntilInRealTime([&] { return first.HasFailed() && second.HasFailed(); })) << module;
        EXPECT_FALSE(first.IsPrepared());
        EXPECT_EQ(first.FramesShown(), 0u);
        EXPECT_FALSE(ClipLibrary::IsLoaded());
        EXPECT_EQ(Logged(module.string()), 1) << module;
    }
    EXPECT_EQ(Logged("Clips don't play"), 2);

    // The earlier failures must not stop a working module from being tried.
    ClipLibrary::SetFile({});
    const VideoPlayer& player = Playing(clip);
    EXPECT_TRUE(RunUntilInRealTime([&] { return player.FramesShown() > 0; }));
}

}  // namespace
}  // namespace glimmer
