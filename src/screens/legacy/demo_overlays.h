#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline platform {
class Button;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::ui {

/// The map's demo screens, grown into testers' overlays: a column of buttons over the map or a level, drawn anew
/// after each press. No shipped scene holds them.
class DemoOverlay : public Component {
public:
    /// In points, of which the canvas has two.
    static constexpr float ButtonWidth = 2 * 200, ToggleHeight = 2 * 100, ActionHeight = 2 * 50;

    int _levelNumber = 1;
    int _starsCount = 3;
    bool _isShow = false;
    Ref<Button> YesButton, NoButton;
    Ref<SceneObject> ConfirmationView;
    int SelectedLevelNumber = 0;

    /// Draws the column again from the state.
    void Redraw();
    /// The plain preference of a level's stars, such as "Level.007.StarsCount".
    virtual std::string StarsKey(int level) const;
    virtual void SaveStars(int level, int stars) const;

    void OnYes();
    void OnNo();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual Widgets Column() = 0;
    Widget Toggle(std::string caption, bool& flag);
    Widget Action(const std::string& caption, std::function<void()> action);
    /// A text field 80 wide that takes at most ten characters, and keeps the number before for a text that is none.
    Widget NumberField(const std::string& label, const std::string& name, int& value);
    void SetLanguage(const std::string& name);
    /// The caption of the button that counts what the fields hold, which follows them as they are typed.
    virtual std::string CountedCaption() const { return {}; }
    void OnNumbersChanged();
    Ref<Label> countedCaption;

private:
    void OnLevelReached(int number);
    void OnLevelSelected(int number);

    Ref<SceneObject> drawn;
};

/// The map's and a level's testers' actions, and the language.
class TestLevelGUI : public DemoOverlay {
public:
    bool _isShowLanguage = false;

    /// Every preference goes but the language.
    virtual void ClearAllPreferences();

protected:
    Widgets Column() override;
    std::string CountedCaption() const override;
    virtual Widget OtherToggle();
    virtual Widgets OtherList();
    Widgets Actions();
};

/// The same over the reward map, with its stars apart and the reward round in place of the language.
class TestLevelGUIReward final : public TestLevelGUI {
public:
    int _RewardGameNumber = 1;

    std::string StarsKey(int level) const override;
    void SaveStars(int level, int stars) const override;
    void ClearAllPreferences() override;

protected:
    std::string CountedCaption() const override;
    Widget OtherToggle() override;
    Widgets OtherList() override;
};

/// Only the language.
class TestGameLanguage final : public DemoOverlay {
public:
    bool _isShowLanguage = false;

    void SaveStars(int level, int stars) const override;

protected:
    Widgets Column() override;
};

/// Aids for finding what a scene wires up.
class FindButtonsWithOnClick final : public Component {
public:
    /// Logs each button of the loaded scenes that was given a listener with the scene.
    static void FindInScene();
};

class OnEnableFinder final : public Component {
public:
    void OnEnable() override { Report("OnEnable", "green"); }
    void OnDisable() override { Report("OnDisable", "red"); }
    void OnDestroy() override { Report("OnDestroy", "orange"); }

private:
    void Report(std::string_view event, std::string_view colour) const;
};

}  // namespace glimmer::ui
