#pragma once

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/runtime/math.h"
#include "platform/runtime/task.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "qa/panel/panel_pages.h"

namespace glimmer::qa {

/// What the panel needs of the map, which stands above it; filled in by src/app. Without a map every answer is
/// harmless.
struct MapLinks {
    std::function<bool()> exists = [] { return false; };
    std::function<void(bool)> setClickEnabled = [](bool) {};
    std::function<bool()> isConfirmationEnabled = [] { return false; };
    Event<int>* levelSelected = nullptr;
    Event<int>* levelReached = nullptr;
};

/// The testers' hidden panel. Two invisible buttons on the menu, tapped in a pattern, show a small button that opens
/// it; a code from the settings turns the device into a tester's, which lasts until the panel's clear action. One
/// stands in each scene; what it has unlocked lasts for the run.
class TestManager final : public Component {
public:
    static inline Ref<TestManager> Instance;
    static inline MapLinks Map;

    static constexpr std::string_view ShowButtonText = "Show Quorbel Test";
    static constexpr std::string_view PasswordPlaceholder = "Şifreyi yazınız.";
    static constexpr std::string_view WrongPasswordText = "ŞİFRE YANLIŞ! \nTekrar deneyiniz.";
    /// The access code's setting. It has no built-in value, and an empty code never unlocks.
    static constexpr std::string_view PasswordSetting = "qa.accessCode";
    /// 1 once the console has been shown on this device.
    static constexpr std::string_view ConsoleFlagKey = "logConsole";
    static constexpr Color DefaultActiveColor = Color::Hex(0xf69fde);

    /// 1 once the panel has been unlocked in this run.
    static inline int testActive = 0;
    /// The access code was accepted in this run.
    static inline bool passwordActive = false;

    // The scene's parts. The panel's own are bound each time it opens, and empty while it is shut.
    Ref<SceneObject> leftButton, rightButton, showButton;
    Ref<SceneObject> panel, sections, lockPassword, gameInfoGeneric;
    std::vector<Ref<SceneObject>> genericObject, sectionObject;
    Ref<TextInput> input;
    Ref<Label> lockStatusText;
    Color activeColor = DefaultActiveColor;

    int leftCount = 0, rightCount = 0;
    bool leftCheck = false, rightCheck = false;

    /// Puts the panel's invisible buttons, its Show button and its info panel into a scene.
    static TestManager& AddTo(SceneObject& root);

    bool IsShowButtonDrawn() const { return isShow; }
    bool IsPanelOpen() const;

    // Access and navigation.
    void LeftButton();
    void RightButton();
    /// The "Show Quorbel Test" button.
    void ShowPanel();
    /// Submits the access code.
    void ActiveTest();
    /// Shows the page of a section button.
    void Generics(SceneObject& button);
    void ShowPage(PanelPage page);
    void Close();
    void ClearTestPlayer();
    void CloseInfoText();

    /// Sets the analytics user property "isTestUser", once the analytics have started.
    static void SetTestUser(bool value);
    /// Moves the game server's clients to the test instance and signs in there afresh.
    static Task<> RefreshNakama();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Update() override;

private:
    void ActivateTestButton();
    void ShowSectionButtons();
    void SetSectionTint(SceneObject& button, Color tint);

    bool isShow = false;
};

}  // namespace glimmer::qa
