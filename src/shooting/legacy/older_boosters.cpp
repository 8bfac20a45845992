/*
 * Clears a stored timer, sets the aim booster's stock, and recolours a booster button that it
 * looks up by name under the scene's "Canvas". The functions share no state and can be called in
 * any order.
 */
#include "shooting/legacy/older_boosters.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "shooting/boosters/booster_manager.h"

namespace glimmer::shooting::OlderBoosters {

void ResetUnlimetedBoosterTimer(BoostType type) {
    if (type == BoostType::AimBoost || type == BoostType::ExtraSwitchBallsBoost) {
        Preferences::DeleteKey(EnumName(type) + "SavedTime");
    }
}

void ForceSet(int value) {
    BoosterManager::SetBoosterAmount(BoostType::AimBoost, value);
}

SceneObject* GetCanvasTransform() {
    SceneObject* canvas = Scenes::Find("Canvas");
    if (!canvas) Log::Error("The scene has no object named Canvas");
    return canvas;
}

void SetBoostColor(std::string_view name, Color color) {
    const SceneObject* canvas = GetCanvasTransform();
    // With no canvas or no button of that name, nothing is tinted. A missing canvas has been
    // logged by now; a missing button leaves no trace.
    const SceneObject* button = canvas ? canvas->Find(name) : nullptr;
    if (!button) return;
    const bool isFiveBalls = name == "5BallsBoost";
    const std::string_view tinted[] = {isFiveBalls ? "ball2" : "image2",  "image", "image1", "Image", "Count",
                                       isFiveBalls ? name : "Count (TMP)"};
    for (Drawable* part : button->GetAllInChildren<Drawable>()) {
        // The button's own picture keeps its colour. The check matters for "5BallsBoost", whose
        // name is in the list too, so only parts below it that bear the name are tinted.
        if (&part->Object() != button && std::ranges::count(tinted, part->Object().name) > 0) part->color = color;
    }
}

}  // namespace glimmer::shooting::OlderBoosters
