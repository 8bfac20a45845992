#pragma once

#include <fmt/format.h>

#include "features/features_setup.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "services/config/fire_events.h"
#include "tests/support/game_test.h"
#include "ui/popup_stack/popup_catalogue.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_element_base.h"
#include "ui/ui_setup.h"

namespace glimmer::features {

/// The real game from the menu on, on Monday 2026-01-05 at noon UTC, with scenes that hold nothing but a popup stack.
class FeatureTest : public GameTest {
protected:
    static constexpr int Hour = 3600, Day = 24 * Hour;

    /// Before the first command.
    void Serve(std::string_view key, std::string_view text) {
        options.game.standIns.remoteConfig.Set(key, std::string(text));
    }
    /// Runs until the remote configuration has its outcome.
    void Launch(int lastOpenedLevel) {
        Do("start");
        while (!services::FireEvents::Instance || !services::FireEvents::Instance->isFetchCompleted) Do("run 0.1");
        Reach(lastOpenedLevel);
    }
    static void Reach(int lastOpenedLevel) {
        StaticPlayerPref::SetLastOpenedLevel(lastOpenedLevel);
        StaticPlayerPref::SetOpenLevel(lastOpenedLevel + 1);
    }
    void Skip(int seconds) { Do(fmt::format("clock {}", seconds)); }

    /// A regular map, unless the name is that of another scene, which it then replaces.
    void Visit(const std::string& name = "MapOfTest") {
        Scenes::Register({name, [](SceneObject& root) {
                              AddMapFeatures(root);
                              AddShopRewards(root);
                              ui::AddPopupStack(root);
                              root.AddChild("MapPopups").Add<ui::PopupReferenceHolderMap>();
                              root.AddChild("RewardMapPopups").Add<ui::PopupReferenceHolderRewardMap>();
                          }});
        Scenes::LoadNow(name);
        Do("run 0.1");
        ui::SceneController::OnSceneLoaded.Raise();
    }
    static SceneObject& NewObject() {
        return SceneObject::Instantiate({"Test", [](SceneObject&) {}});
    }

    /// Stands in for popups that the game lacks.
    static void Supply(std::initializer_list<ui::PopupRole> roles, ui::In scene = ui::In::Map) {
        for (const ui::PopupRole role : roles) {
            if (!ui::FindPopup(role, scene)) ui::PopupCatalogue::Add(role, scene, {}, [](SceneObject&) {});
        }
    }
    static std::string TopPopup() {
        const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
        return top ? top->name : "";
    }
    /// Answers the popups that come first, as a player in a hurry does, until that one is on top.
    void GetThroughTo(std::string_view popup) {
        for (int popups = 0; TopPopup() != popup; ++popups) {
            ASSERT_LT(popups, 16) << "no " << popup << " in " << State().ToString();
            Do("until ready 60");
            if (TopPopup() == popup) break;
            if (!Try("tap Close")["ok"].AsBool() && !Try("tap Continue")["ok"].AsBool() &&
                !Try("tap Claim")["ok"].AsBool()) {
                Do("key Escape");
            }
            Do("run 1");
        }
    }
    void CloseTop() {
        Do("run 1");
        ui::PopupManager::Instance->ClosePopup(ui::PopupManager::Instance->ActivePopup());
        Do("run 1");
    }

    /// Makes the object a step whose reports `Reports` gives.
    void Watch(SceneObject& step) {
        auto& element = step.Add<ui::SingleSequenceElement>();
        element.OnElementComplete.Bound.Subscribe(this, [this] { reports += "completed "; });
        element.OnElementNoAction.Bound.Subscribe(this, [this] { reports += "nothing "; });
    }
    template <class Step>
    Step& AddStep() {
        Step& step = NewObject().Add<Step>();
        Watch(step.Object());
        return step;
    }
    /// Since the last call.
    std::string Reports() { return Trim(std::exchange(reports, {})); }

private:
    std::string reports;
};

}  // namespace glimmer::features
