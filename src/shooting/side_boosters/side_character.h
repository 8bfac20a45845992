#pragma once

#include <map>

#include "foundation/audio/audio_names.h"
#include "gameplay/balls/ball_color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::shooting {

/// Brings a side booster's ball to the launcher. It needs a `Figure` on its object, which is hidden while it is away.
class SideCharacter final : public Component {
public:
    /// The ball that it carries in.
    Ref<SceneObject> ballAnim;
    GameAudioNames audioName = GameAudioNames::Blank;

    Routine JumpIn();
    Routine JumpOut();
};

/// Sees to it that one character at the most is on screen. It stays until its ball is thrown or the level ends.
class SideCharacterManager final : public Component {
public:
    static inline Ref<SideCharacterManager> Instance;

    /// By the plain colour of each booster.
    std::map<gameplay::BallColor, Ref<SideCharacter>> sideCharacterDictionary;

    void OnCreate() override;
    RoutineHandle JumpInSideCharacter(gameplay::BallColor color);
    RoutineHandle JumpOutCurrentCharacter();

private:
    Routine ReplaceCharacters(Ref<SideCharacter> next);
    Routine JumpOutRoutine();

    Ref<SideCharacter> activeCharacter;
    RoutineHandle leaving;
};

/// The snail's first visit takes the place of the music.
class SideBooster_Snail final : public Component {
public:
    /// With the seconds after which the music is to start again.
    static inline Event<float> OnSnailAnimationFinished;

    float playGameSoundDelay = 0.5f;

    void OnStart() override;
    void OnDisable() override;
};

}  // namespace glimmer::shooting
