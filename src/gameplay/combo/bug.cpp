/*
 * Runs a combo bee from its arrival to its departure. On start it picks a look from the combo
 * count, takes a random free place as its parent and flies there, and from then on balls that hit
 * it score and make it wobble. Being a child of the place is what marks that place as taken, so
 * `MoveOut` unparents the bee before it flies off. Its colliders are on only between the two
 * flights.
 */
#include "gameplay/combo/bug.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/balls/ball_handlers.h"
#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/missions/flight_path.h"
#include "platform/animation/figure.h"
#include "platform/animation/tween.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/random.h"

namespace glimmer::gameplay {
namespace {

constexpr const char* Looks[] = {"field/bee1", "field/bee2", "field/bee3"};
/// Combo counts that are multiples of these bring the second and the third look.
constexpr int SecondLookEvery = 3, ThirdLookEvery = 5;

constexpr float FigureScale = 0.75f, AppearSeconds = 0.35f;
constexpr float BodyRadius = 0.38f;
constexpr Vec2 BodyCapsule{0.6f, 0.84f};
constexpr PhysicsMaterial Springy{.friction = 0, .bounciness = 0.65f};

/// Speeds are whole flights a second.
constexpr float SlowestArrival = 0.4f, FastestArrival = 0.6f, LeavingSpeed = 0.6f, WobbleSpeed = 25;
constexpr float ArcHeight = 3, AboveScreen = 0.4f, WobbleReach = 0.5f;
constexpr Vec2 Squashed{1.2f, 0.8f};

}  // namespace

Template Bug::Make() {
    return {"Bee", [](SceneObject& bee) {
                bee.Add<RigidBody>(BodySettings{.type = BodyType::Kinematic, .material = Springy});
                bee.Add<CircleCollider>(BodyRadius, Layers::Props);
                bee.Add<CapsuleCollider>(BodyCapsule, Layers::Props).SetTrigger(true);
                SceneObject& figure = bee.AddChild(Figure::Make("bee", SortingLayer::Default, DrawOrder::PotBack));
                Tween::Scale(figure, FigureScale, AppearSeconds).From(0.0f).SetEase(Ease::OutBack);
                bee.Add<Bug>();
            }};
}

void Bug::OnStart() {
    const GlimmerdropComboSystem& combo = *GlimmerdropComboSystem::Instance;
    const auto isEvery = [&](int shots) { return combo.ComboCounter > 0 && combo.ComboCounter % shots == 0; };
    // Five is tested before three, so a combo of 15 gives look 2, while 9 gives look 1 and 7 gives
    // look 0. A counter of 0 is ruled out first, since 0 is a multiple of every number.
    ChangeColor(isEvery(ThirdLookEvery) ? 2 : isEvery(SecondLookEvery) ? 1 : 0);

    std::vector<SceneObject*> places = combo.spawnPoint->Children();
    // A place with a child has its bee already. If none is left, the newcomer destroys itself
    // before it subscribes to anything.
    std::erase_if(places, [](const SceneObject* place) { return place->ChildCount() > 0; });
    if (places.empty()) return Object().Destroy();

    Object().Require<CircleCollider>().Collided.Subscribe(this, &Bug::OnContact);
    Object().SetParent(Random::Rules().Pick(places));
    StartRoutine(MoveToPlace());
}

void Bug::ChangeColor(int look) {
    if (look < 0 || look >= std::ssize(Looks)) return;
    shownLook = look;
    Object().GetInChildren<Figure>()->Part("body").GetInChildren<SpriteRenderer>()->sprite = Looks[look];
}

void Bug::MoveOut() {
    if (std::exchange(isLeaving, true)) return;
    // Ends an arrival or a wobble, which would otherwise go on setting the position while
    // `FlyAway` does the same. A wobble cut short may leave the bee squashed, hence the reset of
    // the scale below.
    StopAllRoutines();
    Object().SetParent(nullptr);
    Object().SetLocalScale(1);
    StartRoutine(FlyAway());
}

int Bug::CheckAndReturnHitCountForBall(BallBase& ball) {
    const std::uint64_t serial = ball.Serial();
    const int bumps = ++CollidedBalls[serial];
    // Only the first bump subscribes, so the count is erased once, when the ball is destroyed. The
    // lambda keeps the serial and needs neither the ball nor a bee.
    if (bumps == 1) ball.OnObjectDestroy.Subscribe(&ball, [serial] { CollidedBalls.erase(serial); });
    return bumps;
}

void Bug::OnContact(const Contact& contact) {
    BallBase* ball = BallOf(contact.other);
    if (!ball) return;
    LastCollidedBall = ball;
    AudioManager::PlaySound(GameAudioNames::BallHoneySplash);
    // The third bump of one ball brings 3 * 25 = 75 points, even if the first two were on other
    // bees.
    ScoreManager::Instance->ChangeScore(CheckAndReturnHitCountForBall(*ball) * score, Object().Position(), true);
    StartRoutine(Wobble(ball->Position()));
}

void Bug::SetSolid(bool solid) {
    for (Collider* collider : Object().GetAll<Collider>()) collider->SetEnabled(solid);
}

Routine Bug::MoveToPlace() {
    SetSolid(false);
    const Vec2 from = Object().LocalPosition();
    // The target is 0 on both axes because positions are local to the place. Halfway, the path
    // passes 3 units above its start.
    const Curve x = Glide(from.x, 0), y = Detour(from.y, {0.5f, from.y + ArcHeight}, 0);
    co_await Travel(1, Random::Range(SlowestArrival, FastestArrival),
                    [&](float d) { Object().SetLocalPosition({x.Evaluate(d), y.Evaluate(d)}); });
    SetSolid(true);
}

Routine Bug::FlyAway() {
    SetSolid(false);
    const Vec2 from = Object().Position();
    const Curve y = Detour(from.y, {0.5f, from.y + ArcHeight}, FieldLayout::ScreenTop() + AboveScreen);
    co_await Travel(1, LeavingSpeed, [&](float d) { Object().SetPosition({from.x, y.Evaluate(d)}); });
    Object().Destroy();
}

Routine Bug::Wobble(Vec2 hit) {
    const Vec2 away = Normalized(Object().Position() - hit);
    // Pushes the bee half a unit away from the ball and squashes it, then brings it back to its
    // place's origin at full scale. At 25 flights a second, each half takes 0.04 s.
    co_await Lurch(Object().LocalPosition() + away * WobbleReach, {1, 1}, Squashed);
    co_await Lurch({0, 0}, Squashed, {1, 1});
}

Routine Bug::Lurch(Vec2 to, Vec2 fromScale, Vec2 toScale) {
    const Vec2 from = Object().LocalPosition();
    const Curve eased = Glide(0, 1);
    co_await Travel(1, WobbleSpeed, [&](float t) {
        Object().SetLocalPosition(Lerp(from, to, t));
        Object().SetLocalScale(Lerp(fromScale, toScale, eased.Evaluate(t)));
    });
}

}  // namespace glimmer::gameplay
