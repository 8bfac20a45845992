#pragma once

#include "platform/runtime/event.h"
#include "platform/widgets/widget.h"

namespace glimmer::popups {

/// A tutorial that is played in the level itself.
class IGameTutorial : public Component {
public:
    Event<> OnTutorialFinished;

    virtual void StartTutorial() = 0;
};

/// The screen of an interactive tutorial: the rooster's words, the call for a tap, and the arrows.
class HardTutorialContainer final : public Component {
public:
    Ref<SceneObject> Bar, TapToContunie, ArrowHolderWall, ArrowHolderWallLeft, ArrowHolderBall;

    Widget Layout();
    void ShowBar(Phrase words);
    void ChangeText(Phrase words);
    void HideBar();

private:
    Ref<SceneObject> shade;
    Ref<Label> text;
};

/// What the three have in common: they say something, and wait for a tap anywhere.
class HardTutorial : public IGameTutorial {
public:
    void StartTutorial() override { StartRoutine(Run()); }
    bool IsWaitingForTap() const { return checkClick && !isClicked; }

    void OnCreate() override;
    void Update() override;

protected:
    virtual Routine Run() = 0;
    virtual void OnTapped() {}
    /// Shows the bar, loads the launcher and waits for the tap.
    Routine Introduce(Phrase words);
    Routine WaitForTap();

    Ref<HardTutorialContainer> TutorialContainer;

private:
    bool checkClick = false, isClicked = false;
};

class GameTutorialAim final : public HardTutorial {
    Routine Run() override;
};

class GameTutorialChangeBall final : public HardTutorial {
    Routine Run() override;
};

/// Its arrows stay until a shot has bounced off a wall.
class GameTutorialSideBounce final : public HardTutorial {
public:
    void OnStart() override;

private:
    Routine Run() override;
    void OnTapped() override;
    void ShowArrows();
    void RetireArrows();

    bool isBallTouchedToAnotherBall = false;
};

/// A moment later, so that the tap that ended the words doesn't shoot.
void LetPlayBegin();

}  // namespace glimmer::popups
