/*
 * Plays a generated tone through the audio layer and judges it by the mixed samples: how many
 * waves they hold, how high they reach and how far they jump. Each test first chooses its output,
 * which is a failed device, a silent one or a loopback whose mix can be captured. Play spawns a
 * source that starts by itself, and Hear runs the clock and returns what was mixed since the last
 * capture, so one call's samples do not count again in the next.
 */
#include "platform/audio/audio.h"

#include <cstdlib>
#include <fstream>
#include <numbers>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "tests/support/hearing.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

constexpr int ToneHertz = 100;
constexpr float ToneHeight = 0.5f;
/// A little more than the tone's own steepest step.
constexpr float SmoothStep = 1.2f * ToneHeight * 2 * std::numbers::pi_v<float> * ToneHertz / Audio::CaptureRate;

class AudioTest : public RuntimeTest {
protected:
    /// One second of a pure tone.
    AudioTest() {
        // A frame is two channels of two bytes, so this is both the byte rate and the size of one
        // second.
        constexpr std::uint32_t rate = Audio::CaptureRate, bytes = rate * 4;
        std::ofstream out(toneFile, std::ios::binary);
        // Writes the raw bytes of its arguments, so the type of each one sets the width of its
        // field, and the machine must be little-endian as the format is.
        const auto put = [&](auto... fields) {
            (out.write(reinterpret_cast<const char*>(&fields), sizeof fields), ...);
        };
        // The 36 bytes are the rest of the header: 4 for WAVE, 24 for the format chunk and 8 for
        // the head of the data chunk.
        out << "RIFF", put(bytes + 36);
        out << "WAVEfmt ", put(16, short{1}, short{2}, rate, bytes, short{4}, short{16});
        out << "data", put(bytes);
        for (std::uint32_t i = 0; i < rate; ++i) {
            const auto sample =
                static_cast<short>(32767 * ToneHeight * std::sin(2 * std::numbers::pi * ToneHertz * i / rate));
            put(sample, sample);
        }
    }

    AudioSource& Play(bool loop = false, float pitch = 1, std::string group = "") {
        return Spawn<AudioSource>([&](AudioSource& source) {
            // The first call reads the file and later ones share the clip.
            source.clip = tone ? tone : tone = AudioClip::FromFile(toneFile);
            source.loop = loop;
            source.pitch = pitch;
            source.group = group;
            source.playOnEnable = true;
        });
    }

    std::vector<float> Hear(double seconds) {
        RunFor(seconds);
        return Audio::Capture();
    }

    // Counts how often the left channel rises through half the tone's height, which happens once a
    // wave. The step of 2 passes over the right channel.
    static int Cycles(const std::vector<float>& mix) {
        int cycles = 0;
        for (std::size_t i = 2; i < mix.size(); i += 2)
            cycles += mix[i - 2] < ToneHeight / 2 && mix[i] >= ToneHeight / 2;
        return cycles;
    }

    std::filesystem::path toneFile = userFolder.Path() / "tone.wav";
    AudioClip tone;
};

TEST_F(AudioTest, WithoutADeviceSourcesPlayByTheClockWhateverTheTimeScale) {
    // Names a driver that does not exist, which makes opening fail.
    setenv("ALSOFT_DRIVERS", "none-such", 1);
    EXPECT_FALSE(Audio::OpenDevice());
    EXPECT_EQ(Logged("No audio device"), 1);

    Time::SetScale(0);
    const AudioSource &plain = Play(), &fast = Play(false, 2);
    AudioSource& looping = Play(true);
    // The second of sound takes 30 frames at double pitch and 60 at normal pitch; the steps stop
    // just before and just after these ends.
    Step(29);
    EXPECT_TRUE(fast.IsPlaying());
    Step(2);
    EXPECT_FALSE(fast.IsPlaying());
    EXPECT_TRUE(plain.IsPlaying());
    Step(30);
    EXPECT_FALSE(plain.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    looping.Object().SetActive(false);
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioTest, ADeviceClosesCleanlyWhileItPlays) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(Audio::OpenDevice());
    // Still looping when the test ends, so the device is closed under a sounding voice.
    const AudioSource& source = Play(true);
    Step(10);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, AClipIsHeardWholeAtItsPitch) {
    Audio::OpenLoopback();
    for (const float pitch : {1.0f, 2.0f}) {
        Play(false, pitch);
        // Half the clip holds 50 waves at either pitch, only in less time at the higher one. The
        // next call hears the other half, and then silence must follow.
        EXPECT_NEAR(Cycles(Hear(0.5 / pitch)), ToneHertz / 2, 1);
        EXPECT_NEAR(Cycles(Hear(1)), ToneHertz / 2, 1);
        EXPECT_EQ(Peak(Hear(0.2)), 0);
    }
}

TEST_F(AudioTest, ALoopHasNoSeamAndStopsWithoutAClick) {
    Audio::OpenLoopback();
    AudioSource& source = Play(true);
    // 301 frames, so that the stop falls near a crest of the wave.
    Step(301);
    source.Stop();
    const std::vector<float> mix = Hear(0.2);
    // Five loops give 500 waves. The rest leaves room for the one or two of the odd frame and for
    // a short tail after the stop.
    EXPECT_NEAR(Cycles(mix), 5 * ToneHertz + 3, 2);
    EXPECT_NEAR(Peak(mix), ToneHeight, 0.01);
    // A seam or a hard stop near a crest would show as a jump far above the tone's own steps.
    EXPECT_LT(LargestStep(mix), SmoothStep);
    EXPECT_EQ(Peak(Hear(0.2)), 0);
}

TEST_F(AudioTest, SnapshotsAndVolumeActOnASoundThatIsPlaying) {
    Audio::OpenLoopback();
    AudioSource& source = Play(true, 1, "Songs");
    // Lets the time pass unheard and then measures a single frame, which is long enough for one
    // full wave and so for a crest.
    const auto peakAfter = [this](double seconds) {
        Hear(seconds);
        return Peak(Hear(1.0 / 60));
    };
    // Silences another group, which must leave the songs alone.
    Audio::TransitionTo({"OffEffects", {{"Effects", 0}}}, 0);
    EXPECT_NEAR(peakAfter(0.1), ToneHeight, 0.01);
    Audio::TransitionTo({"OffSongs", {{"Songs", 0}}}, 1);
    EXPECT_NEAR(peakAfter(0.5), ToneHeight / 2, 0.02);
    EXPECT_EQ(peakAfter(0.6), 0);
    Audio::TransitionTo({}, 0);
    source.volume = 0.2f;
    EXPECT_NEAR(peakAfter(0.1), ToneHeight * 0.2, 0.01);
    source.mute = true;
    EXPECT_EQ(peakAfter(0.1), 0);
}

TEST_F(AudioTest, PausingAndMinimisingHoldASoundWhereItIs) {
    Audio::OpenLoopback();
    const AudioSource& source = Play();
    EXPECT_NEAR(Cycles(Hear(0.3)), 30, 1);

    Audio::SetPaused(true);
    // Started and stopped within the pause, so it must not be heard afterwards either.
    Play(true).Stop();
    EXPECT_EQ(Peak(Hear(2)), 0);
    Audio::SetPaused(false);

    runtime.SetPaused(true);
    clock.Advance(5);
    EXPECT_EQ(Peak(Audio::Capture()), 0);
    runtime.SetPaused(false);

    EXPECT_TRUE(source.IsPlaying());
    // 30 of the clip's 100 waves were heard before the two pauses, so 70 are left if neither lost
    // its place.
    EXPECT_NEAR(Cycles(Hear(1)), 70, 1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, IdenticalSoundsOfOneFrameAreHeardOnce) {
    Audio::OpenLoopback();
    // All twenty report that they play, yet the mix is no louder than one.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Play().IsPlaying());
    EXPECT_NEAR(Peak(Hear(0.1)), ToneHeight, 0.01);
    // A tenth of a second is ten whole waves, so the crests of the late sound fall on those of the
    // first and the heights add up.
    Play();
    EXPECT_NEAR(Peak(Hear(0.1)), 2 * ToneHeight, 0.02);
}

TEST_F(AudioTest, AsManySoundsAsTheDeviceWasAskedForAreAllHeardAtOnce) {
    Audio::OpenLoopback();
    // Loops are never twins, and these start together, so each adds its share to one crest.
    for (int i = 0; i < AudioDevice::MostVoices; ++i) Play(true).volume = 1.0f / AudioDevice::MostVoices;
    Hear(0.1);
    // The tolerance is half of one voice's share, so a single missing voice would fail the test.
    EXPECT_NEAR(Peak(Hear(0.1)), ToneHeight, 0.5f * ToneHeight / AudioDevice::MostVoices);
    EXPECT_EQ(Logged("no voice to spare"), 0);
}

TEST_F(AudioTest, ADamagedFileIsLoggedAndSilent) {
    Audio::OpenLoopback();
    Play(true);
    // Cuts the file short while the loop is playing from it. The sound has to end, with one
    // message and not one for each failed read.
    std::filesystem::resize_file(toneFile, 1000);
    Hear(4);
    EXPECT_EQ(Peak(Hear(0.2)), 0);
    EXPECT_EQ(Logged("can no longer be read"), 1);

    EXPECT_FALSE(AudioClip::FromFile(toneFile));
    EXPECT_FALSE(AudioClip::Load("NoSuchSound"));
    EXPECT_EQ(Logged("missing or damaged"), 2);
}

}  // namespace
}  // namespace glimmer
