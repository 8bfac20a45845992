/*
 * Holds three independent components: one stops a flying ball on contact, one picks a goal text by
 * language and mode, and one hides balls inside an area.
 */
#include "gameplay/legacy/unused_components.h"

#include <algorithm>

#include "foundation/language/language_setter.h"
#include "gameplay/level/level_initializer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"
#include "platform/widgets/label.h"

namespace glimmer::gameplay {
namespace {

// Switches only the picture, so the ball itself stays active. Colliders without a ball are
// ignored.
void Show(const Collider& collider, bool shown) {
    if (const BallBase* ball = BallOf(collider)) ball->BallSR->SetEnabled(shown);
}

}  // namespace

void OnCollisionNormalBall::OnCollision(const Contact& contact) {
    // A ball already on the field, or a contact with something other than a ball, changes nothing.
    if (Ball().isOnGamefield || !BallOf(contact.other)) return;
    Ball().Halt();
    Ball().StartItsTurn();
    Log::Error("Collided with : {}", contact.other.Object().name);
}

void EndTarget::OnEnable() {
    constexpr int LabelsPerLanguage = 3;
    const auto& languages = Localization::Languages;
    const auto language = std::ranges::find(languages, GameLanguage());
    if (language == languages.end() || *language == "Italian") return;

    const int mode = static_cast<int>(LevelInitializer::Instance->levelInfo.GameMode);
    // Labels lie in groups of three per language: language 2 with mode 1 reads entry 7. `at`
    // throws if the list is too short.
    Object().Require<Label>().SetText(labels.at((language - languages.begin()) * LabelsPerLanguage + mode));
}

void Optimization::OnCreate() {
    BoxCollider& area = Object().Require<BoxCollider>();
    area.SetTrigger(true);
    area.TriggerEntered.Subscribe(this, [](const Collider& other) { Show(other, false); });
    area.TriggerExited.Subscribe(this, [](const Collider& other) { Show(other, true); });
    Object().SetActive(false);
}

}  // namespace glimmer::gameplay
