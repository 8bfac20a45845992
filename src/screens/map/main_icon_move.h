#pragma once

#include <string>
#include <vector>

#include "cloud/friends/player_avatar.h"
#include "platform/widgets/widget.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {

/// The player on the map. It rides on the open level's button, and after a win it is the step that hops to the next.
class MainIconMove final : public AbstractSequenceController {
public:
    static inline Ref<MainIconMove> Instance;

    /// The icon's visible part, and what is shown in its place while it is off screen.
    Ref<SceneObject> OffsetObject, gotoHomeButton;
    /// Takes every touch while the icon is on its way.
    Ref<SceneObject> inputBlock;
    /// What the level buttons are under.
    Ref<SceneObject> levelButtons;

    /// `avatar` gets the pictures, the frames and the crowns.
    Widget Layout(cloud::PlayerAvatar& avatar);

    void PlayerIconSequenceStart();
    void GoToCurrentLevelButton();
    /// Null while no cell shows the open level.
    SceneObject* GetCurrentLevelButtonTransform() const;
    /// The same, by the name that the older map gives its buttons if there is one such.
    SceneObject* GetOpenLevelButtonTransform() const;
    static std::string GetLevelString(int level);
    void MoveCharacterWithSliding(float distance);
    /// Whether it stands where the older map parks it.
    bool IsIconHidden() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    /// False if it has no way to go.
    bool MoveToNextLevelButton();
    /// Shows the icon or the button that leads back to it. Runs on the map, since the icon is hidden with its button.
    Routine WatchVisibility();

    /// Makes the button its parent, and takes that long to lean clear of the neighbours.
    void SitOn(SceneObject& button, float seconds);

    Ref<SceneObject> portrait;
    int lastOpenedLevel = 0, seatedLevel = 0;
};

}  // namespace glimmer::ui
