/*
 * Plays sounds through the one AudioManager that lives across scenes, and judges them by the names
 * on its sources or by the peak of the captured output. The menu scene creates the manager, so
 * nearly every test enters it first; later scenes only change the song. A source busy with a sound
 * is not taken by another effect, and the pool grows when none is free. Tests that measure peaks
 * open the loopback before they enter a scene.
 */
#include "foundation/audio/audio_manager.h"

#include <set>

#include "foundation/audio/audio_setup.h"
#include "foundation/audio/ball_explosion_sound_controller.h"
#include "foundation/audio/claim_button_audio.h"
#include "foundation/audio/legacy/scene_audio.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/audio/audio.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "tests/support/hearing.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using Names = std::vector<std::string>;
constexpr float Audible = 0.03f;

class AudioManagerTest : public RuntimeTest {
protected:
    AudioManagerTest() {
        // Only the menu scene adds the audio. The others are empty, so what plays in them comes
        // from the manager that was carried over.
        Scenes::Register({"menu", AddAudio});
        for (const char* name : {"map", "map2", "mapReward", "game"}) Scenes::Register({name, [](SceneObject&) {}});
    }

    void Enter(const std::string& scene) {
        // The frames after the load let the manager react to the new scene.
        Scenes::LoadNow(scene);
        Step(3);
    }

    static void ReturnWithSwitches(int music, int sound) {
        // Session is written with the switches so that the profile does not pass for a fresh one,
        // whose switches come up as 1.
        Preferences::SetInt("Session", 1);
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Music, music);
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Sound, sound);
    }

    static const std::vector<Ref<AudioSource>>& Sources() { return AudioManager::Instance->AudioSourcesObjects(); }

    // The names follow the order of the pool, not the order in which the sounds began, and the
    // expected lists depend on that.
    static Names Playing() {
        Names names;
        for (const auto& source : Sources()) {
            if (source->IsPlaying()) names.push_back(source->clip.Name());
        }
        return names;
    }

    float PeakOver(double seconds) {
        RunFor(seconds);
        return Peak(Audio::Capture());
    }

    // The pops run as a routine on their own host in the current scene, so loading another scene
    // cuts them short.
    Component& StartPops(int balls) {
        auto& host = Spawn<Component>();
        host.StartRoutine(BallExplosionSoundController::PlaySound(balls));
        return host;
    }

    /// The pitch of every pop until the run is over.
    std::set<float> PopPitches() {
        std::set<float> pitches;
        for (int frame = 0; frame < 120; ++frame, Step()) {
            for (const auto& source : Sources()) {
                // Songs loop and are left out. A set counts pops correctly only because each pop
                // of a run has its own pitch.
                if (source->IsPlaying() && !source->loop) pitches.insert(source->pitch);
            }
        }
        return pitches;
    }
};

TEST_F(AudioManagerTest, AFreshProfileHearsMusic) {
    std::vector<bool> adsMuted;
    AudioManager::Links.muteAds = [&](bool muted) { adsMuted.push_back(muted); };
    Audio::OpenLoopback();
    Enter("menu");
    EXPECT_GT(PeakOver(2), Audible);
    EXPECT_EQ(adsMuted, std::vector{false});
    for (const auto key : {PlayerPrefsEnums::Music, PlayerPrefsEnums::Sound, PlayerPrefsEnums::MainMenuToMap}) {
        EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(key), 1);
    }
}

TEST_F(AudioManagerTest, WithBothSwitchesOffNotOneSampleSounds) {
    ReturnWithSwitches(0, 0);
    Audio::OpenLoopback();
    Enter("menu");
    AudioManager::PlaySound(GameAudioNames::BombExpHigh);
    AudioManager::PlaySound(AudioClip::Load("HitSound"), "");
    StartPops(10);
    EXPECT_EQ(PeakOver(2), 0);
    // The song is muted, not stopped: it goes on playing although every sample is zero.
    EXPECT_TRUE(AudioManager::IsSongPlaying());
}

TEST_F(AudioManagerTest, EachSwitchSilencesOnlyItsOwnSounds) {
    Audio::OpenLoopback();
    Enter("menu");
    // Only the value 1 turns a switch on; 5, 2 and -1 all count as off.
    for (const auto& [music, sound] : {std::pair{1, 1}, {1, 0}, {0, 1}, {5, 1}, {1, 5}, {2, -1}}) {
        SCOPED_TRACE(testing::Message() << music << ", " << sound);
        AudioManager::SetSoundAndMusicSnapShot(music, sound);
        AudioManager::PlaySound(MapAudioNames::MapSong, AudioManager::AsSong);
        // The result is dropped on purpose. This stretch takes in what remains of the earlier
        // sound and of the change of switches, so that the next one measures the new state alone.
        PeakOver(0.3);
        EXPECT_EQ(PeakOver(0.5) > 0, music == 1);

        // Stops the song and starts nothing in its place, so the peak below can only come from the
        // effect.
        AudioManager::PlaySound(GameAudioNames::Blank, {.stopOthers = true});
        PeakOver(0.2);
        AudioManager::PlaySound(GameAudioNames::HitSound);
        EXPECT_EQ(PeakOver(0.5) > 0, sound == 1);
    }
}

TEST_F(AudioManagerTest, ALongRunOfPopsOverTheSongDoesNotClip) {
    Audio::OpenLoopback();
    Enter("menu");
    AudioManager::PlaySound(GameAudioNames::DoubleScoreSong, AudioManager::AsSong);
    const float songAlone = PeakOver(8);

    // The song is started again so that both measurements cover its same first 8 seconds, and the
    // pops are the difference.
    AudioManager::PlaySound(GameAudioNames::DoubleScoreSong, AudioManager::AsSong);
    AudioManager::PlaySound(GameAudioNames::BombExpHigh);
    StartPops(150);
    const float peak = PeakOver(8);
    EXPECT_GT(peak, songAlone);
    EXPECT_LT(peak, 1);
    // 150 balls need fewer than twelve sources, because pops that have ended free theirs for later
    // ones.
    EXPECT_LT(Sources().size(), 12u);
    RecordProperty("peak", std::to_string(peak));
}

TEST_F(AudioManagerTest, EverySceneHasItsSongAndOnlyThat) {
    Enter("menu");
    const Ref<AudioManager> first = AudioManager::Instance;
    const std::pair<const char*, const char*> songs[] = {
        {"map", "MapSong"}, {"mapReward", "RewardMapSong"}, {"map2", "MapSong"}, {"menu", "MenuSong"}};
    for (const auto& [scene, song] : songs) {
        Enter(scene);
        EXPECT_EQ(Playing(), Names{song});
    }
    // The menu was entered twice and adds audio each time, yet the first manager must be the only
    // one left.
    EXPECT_EQ(Scenes::FindAll<AudioManager>(), std::vector{first.Get()});

    std::set<Names> levelSongs;
    // The level has two possible songs, and twenty entries have to meet both. A third song, or two
    // at once, would add another member to the set.
    for (int level = 0; level < 20; ++level) {
        Enter("game");
        levelSongs.insert(Playing());
    }
    EXPECT_EQ(levelSongs, (std::set<Names>{{"GameSong"}, {"GameSongSecond"}}));
}

TEST_F(AudioManagerTest, ThePoolGrowsOnlyWhenAllAreBusyAndOnlySongsAreStopped) {
    Enter("menu");
    AudioManager::PlaySound(GameAudioNames::Blank);
    AudioManager::PlaySound(static_cast<MenuAudioNames>(5));
    AudioManager::PlaySound(static_cast<MapAudioNames>(-1));
    // None of the three calls above takes a source: the pool is still the one that plays the menu
    // song.
    EXPECT_EQ(Sources().size(), 1u);

    AudioManager::PlaySound(static_cast<GameAudioNames>(31));
    // The new song takes the place of the old one on the first source, while the effect on the
    // second plays on.
    AudioManager::PlaySound(MapAudioNames::MapSong, AudioManager::AsSong);
    EXPECT_EQ(Playing(), (Names{"MapSong", "BallExplosion4"}));
    RunFor(1);
    AudioManager::PlaySound(MenuAudioNames::InOutKeyHit);
    EXPECT_EQ(Playing(), (Names{"MapSong", "InOutKeyHit"}));
    // After a second the pop has ended, so the key sound reuses its source and the pool stays at
    // two.
    EXPECT_EQ(Sources().size(), 2u);
}

TEST_F(AudioManagerTest, PopsRiseToOnePitchAndBigMatchesGetFewer) {
    Enter("menu");
    // The cases sit on both sides of each limit. Up to 15 every ball pops; 16 and 21 balls lose 6
    // pops, 22 and 27 lose 11, 28 and 31 lose 15, 32 and 40 lose 19.
    const std::pair<int, std::size_t> cases[] = {{3, 3},   {15, 15}, {16, 10}, {21, 15}, {22, 11},
                                                 {27, 16}, {28, 13}, {31, 16}, {32, 13}, {40, 21}};
    for (const auto& [balls, pops] : cases) {
        StartPops(balls);
        const std::set<float> pitches = PopPitches();
        ASSERT_EQ(pitches.size(), pops) << balls;
        // The pitch climbs by 0.4 / pops from 0.95, so 10 pops go from 0.99 to 1.35. The last
        // pitch is the same for every size.
        EXPECT_NEAR(*pitches.begin(), 0.95 + 0.4 / pops, 1e-4);
        EXPECT_NEAR(*pitches.rbegin(), 1.35, 1e-4);
    }
}

TEST_F(AudioManagerTest, ASecondRunIsDroppedButAnInterruptedOneBlocksNothing) {
    Enter("menu");
    StartPops(3);
    StartPops(7);
    // Had the run of 7 been played as well, its pitches would have joined these three.
    EXPECT_EQ(PopPitches().size(), 3u);

    StartPops(15);
    Enter("game");
    // Lets pops that are still sounding end, so that their pitches are not counted with the next
    // run. If the cut run still counted as going, the run of 4 would be dropped.
    RunFor(0.3);
    StartPops(4);
    EXPECT_EQ(PopPitches().size(), 4u);
}

TEST_F(AudioManagerTest, TheSongComesBackAfterTheSnailAndAfterAnAd) {
    Enter("menu");
    Enter("game");
    AudioManager::PlaySound(GameAudioNames::Snail, {.stopOthers = true});
    // The song is due back after 0.5 seconds: still silent at 0.4, playing at 0.6.
    AudioManager::OnSnailAnimationFinished(0.5f);
    RunFor(0.4);
    EXPECT_FALSE(AudioManager::IsSongPlaying());
    RunFor(0.2);
    EXPECT_TRUE(AudioManager::IsSongPlaying());

    // This return is still pending when the map is entered, and it must not bring a level song
    // into the map.
    AudioManager::OnSnailAnimationFinished(0.5f);
    Enter("map");
    RunFor(3);
    EXPECT_EQ(Playing(), Names{"MapSong"});

    AudioManager::AfterAdsMusicControl();
    EXPECT_EQ(Logged("song playing correctly."), 1);
    // Silences the song as an ad would. The switches are then changed in the preferences alone, so
    // the snapshot shows that they are read again after the ad.
    AudioManager::PlaySound(GameAudioNames::Blank, {.stopOthers = true});
    ReturnWithSwitches(1, 0);
    AudioManager::AfterAdsMusicControl();
    Step(2);
    EXPECT_EQ(Playing(), Names{"MapSong"});
    EXPECT_EQ(Audio::Snapshot().name, "OffSound");
}

TEST_F(AudioManagerTest, TheDumpEndsEvenWithTimeStopped) {
    Enter("menu");
    Time::SetScale(0);
    Step();
    AudioManager::DebugAudioVariables();
    EXPECT_EQ(Logged("AudioSourcesObjects[0].clip.name : MenuSong"), 1);

    Time::SetScale(1);
    runtime.Step(0.2);
    AudioManager::DebugAudioVariables();
    // The count covers the whole log: one line from the dump with time stopped, three from the one
    // with time running.
    EXPECT_EQ(Logged("Is any song playing : True"), 1 + 3);
}

TEST_F(AudioManagerTest, AClaimButtonHasItsSound) {
    Enter("menu");
    // The first has no Button beside it and must cope with that; the second gets one and is
    // clicked.
    Spawn<ClaimButtonAudio>();
    Spawn<ClaimButtonAudio>([](ClaimButtonAudio& audio) { audio.Object().Add<Button>(); })
        .Object()
        .Require<Button>()
        .Click();
    EXPECT_EQ(Playing(), (Names{"MenuSong", "ClaimButton"}));
}

TEST_F(AudioManagerTest, TheOldSceneComponentsStillWork) {
    Enter("mapReward");
    // Returns a Ref and not a reference, because the second player removes itself when it finds
    // the first, and a Ref to a destroyed object tests false.
    const auto spawnPlayer = [this]() -> Ref<MusicPlay> {
        return Spawn<MusicPlay>([](MusicPlay& player) {
            player.Object().Add<AudioSource>().playOnEnable = true;
            player.MapAudioClip = AudioClip::Load("MapSong");
            player.MapRewardAudioClip = AudioClip::Load("RewardMapSong");
        });
    };
    const Ref<MusicPlay> player = spawnPlayer(), second = spawnPlayer();
    SceneObject& noise = SceneObject::Create("Noise");
    Spawn<MuteSound>([&](MuteSound& mute) { mute.Sound = noise; });
    Step(2);
    EXPECT_FALSE(noise.IsActive());
    EXPECT_FALSE(second);
    const auto& source = player->Object().Require<AudioSource>();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.clip.Name(), "RewardMapSong");

    // Kept across scenes, so the unloading of the old scene cannot be what ends it: the player
    // goes by itself in a level.
    player->Object().KeepAcrossScenes();
    Enter("game");
    EXPECT_FALSE(player);
}

}  // namespace
}  // namespace glimmer
