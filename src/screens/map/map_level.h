#pragma once

#include "platform/runtime/component.h"
#include "platform/widgets/pointer.h"

namespace glimmer::inline platform {
class Button;
class Image;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::ui {

enum class StarsType { Separated, Solid };

/// A level's button on a map. Its object is named for the level, as "Level12".
class MapLevel final : public Component, public PointerHandler {
public:
    int Number = 0;
    bool IsLocked = false;
    float OverScale = 1.05f, ClickScale = 0.95f;
    /// Where a character stands, from the button, in world units.
    Vec2 offset;
    /// A scene to load when the older map's character arrives here.
    std::string SceneName;

    Ref<Button> Btn;
    Ref<Image> buttonRenderer, starRenderer;
    Ref<Label> LevelNumberTxt;
    Ref<SceneObject> Lock, StarsHoster, SolidStarsHoster;

    /// A hidden button that stands for no level yet.
    static MapLevel& AddTo(SceneObject& parent);

    /// Takes the level, and the look that the player's progress gives it.
    void SetLevelID(int levelID);
    /// Hides it, as standing for no level.
    void Clear();

    void ShowMenu();
    void ShowCommingSoonPopup();
    static void SetOpenLevel(int levelNumber);
    void OpenLevelForAutomatedTest(int openLevel);

    void UpdateButtonRenderer(bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateState(int starsCount, bool isLocked);
    void UpdateStarsType(StarsType type);

    void Scale(float factor);
    void ResetScale() { Scale(1); }
    Vec2 OffsetPosition() const { return Object().Position() + offset; }

    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { ResetScale(); }
    void OnPointerExit(const PointerEvent&) override { ResetScale(); }
    /// The older map's way in, for a level without `Btn`.
    void OnPointerClick(const PointerEvent&) override;

private:
    /// What is scaled, so that the player icon and the chest, which hang on the button, keep their size.
    Ref<SceneObject> face;
    Ref<SceneObject> halo;
};

}  // namespace glimmer::ui
