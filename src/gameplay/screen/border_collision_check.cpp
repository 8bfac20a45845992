/*
 * Passes on a wall's contacts with balls on the `NewBall` layer, and decides once, at creation,
 * whether to listen at all, so in other levels the event stays silent.
 */
#include "gameplay/screen/border_collision_check.h"

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/grid/field_layers.h"
#include "platform/physics/collider.h"

namespace glimmer::gameplay {
namespace {

constexpr int BounceLesson = 2;

}  // namespace

void BorderCollisionCheck::OnCreate() {
    if (StaticPlayerPref::OpenLevel() != BounceLesson) return;
    Object().Require<Collider>().Collided.Subscribe(this, [this](const Contact& contact) {
        if (contact.other.Layer() == Layers::NewBall) OnBallCollidedWithBorder.Raise();
    });
}

}  // namespace glimmer::gameplay
