/*
 * Builds small scenes of colliders and checks casts, overlaps, contacts and body motion against
 * positions worked out by hand. Casts and simulation are also held against each other: the path of
 * a banked shot is predicted by casts and then flown by a real body. The fixture's helpers create
 * the objects, and Listen writes contact events into one string, so that a single comparison
 * covers which events came and in what order.
 */
#include "platform/physics/physics.h"

#include "platform/runtime/random.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

constexpr float Radius = 0.45f, ShotSpeed = 50, Near = 1e-4f;
const BodySettings ShotBody{.gravityScale = 0, .interpolate = true, .continuous = true};

class PhysicsTest : public RuntimeTest {
protected:
    static SceneObject& At(Vec2 position, std::string name = "Thing") {
        SceneObject& object = SceneObject::Create(std::move(name));
        object.SetPosition(position);
        return object;
    }
    static Collider& Ball(Vec2 position, const BodySettings& settings, PhysicsLayer layer = "Ball") {
        SceneObject& ball = At(position, "Ball");
        ball.Add<RigidBody>(settings);
        return ball.Add<CircleCollider>(Radius, layer);
    }
    static Collider& StillBall(Vec2 position) { return Ball(position, {.type = BodyType::Kinematic}); }
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    static Collider& Floor() { return At({0, -0.5f}, "Floor").Add<BoxCollider>(Vec2(20, 1), "Border"); }
    static RigidBody& BodyOf(Collider& collider) { return collider.Object().Require<RigidBody>(); }

    // Writes * for a collision, + for entering a trigger and - for leaving it, each followed by
    // the other object's name.
    void Listen(Collider& collider) {
        collider.Collided.Subscribe(this, [this](const Contact& hit) { heard += "*" + hit.other.Object().name; });
        collider.TriggerEntered.Subscribe(this, [this](Collider& other) { heard += "+" + other.Object().name; });
        collider.TriggerExited.Subscribe(this, [this](Collider& other) { heard += "-" + other.Object().name; });
    }

    std::string heard;
};

TEST_F(PhysicsTest, CastsGiveCentroidPointAndNormal) {
    StillBall({0, 5});
    At({10, 5}).Add<BoxCollider>(Vec2(2, 2));
    At({20, 5}).Add<EdgeCollider>(Vec2(-1, 0), Vec2(1, 0)).Object().SetRotation(45);
    At({30, 5}).Add<CapsuleCollider>(Vec2(1, 3)).Object().SetLocalScale(2);
    const float diagonal = std::sqrt(0.5f);
    // The third case passes the box's corner (11, 4) at 0.3 to the side: a circle of 0.5 touches
    // it when its centre is 0.4 below, which gives the normal (0.6, -0.8). In the last, the scale
    // doubles a capsule 3 high to 6, so its lower end is at 5 - 3 = 2.
    const struct {
        float x, radius;
        Vec2 point, normal;
    } cases[] = {{0, 0.5f, {0, 4.55f}, {0, -1}},
                 {10.5f, 0.5f, {10.5f, 4}, {0, -1}},
                 {11.3f, 0.5f, {11, 4}, {0.6f, -0.8f}},
                 {20.5f, 0, {20.5f, 5.5f}, {diagonal, -diagonal}},
                 {30, 0.5f, {30, 2}, {0, -1}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.x);
        // The direction has length 3, yet distances come back in world units, as the centroid
        // check shows.
        const auto hit = Physics::CircleCast({test.x, 0}, test.radius, {0, 3}, 999);
        ASSERT_TRUE(hit);
        EXPECT_LT(glm::distance(hit->point, test.point), Near);
        EXPECT_LT(glm::distance(hit->normal, test.normal), Near);
        EXPECT_LT(glm::distance(hit->centroid, Vec2(test.x, hit->distance)), Near);
        // A limit 0.01 short of the hit must find nothing.
        EXPECT_FALSE(Physics::CircleCast({test.x, 0}, test.radius, {0, 1}, hit->distance - 0.01f));
    }
    // The ball overhead is on the layer "Ball", which this list leaves out.
    EXPECT_FALSE(Physics::CircleCast({0, 0}, 0, {0, 1}, 999, {"Border", "Default"}));
    EXPECT_FALSE(Physics::CircleCast({0, 0}, 0, {0, 0}, 999));

    // A cast that starts inside the box reports it at distance 0. With the setting off it passes
    // over the box and reaches the ball's right edge at x = 0.45, which is 9.55 away.
    EXPECT_EQ(Physics::CircleCast({10, 5}, 0, {-1, 0}, 999).value().distance, 0);
    Physics::SetQueriesStartInColliders(false);
    EXPECT_NEAR(Physics::CircleCast({10, 5}, 0, {-1, 0}, 999).value().distance, 9.55f, Near);
}

// No step is taken anywhere in here, so each query must itself see the latest transforms,
// including those that come from the parent.
TEST_F(PhysicsTest, QueriesSeeEveryChangeAtOnce) {
    SceneObject& field = At({0, 0});
    Collider& ball = StillBall({1, 0});
    ball.Object().SetParent(&field);
    for (float y : {3, 6}) {
        field.SetPosition({0, y});
        EXPECT_EQ(Physics::OverlapCircle({1, y}, 0), std::vector{&ball});
    }
    // The turn carries the ball from (1, 6) to (0, 7). The query centre is 0.9 away, within 0.45 +
    // 0.5 = 0.95; at half scale the reach is only 0.725.
    field.SetRotation(90);
    EXPECT_EQ(Physics::OverlapCircle({0.9f, 7}, 0.5f, {"Ball"}).size(), 1u);
    ball.Object().SetLocalScale(0.5f);
    EXPECT_TRUE(Physics::OverlapCircle({0.9f, 7}, 0.5f).empty());
    field.SetActive(false);
    EXPECT_TRUE(Physics::OverlapCircle({0, 7}, 0).empty());
}

class BankShotTest : public PhysicsTest, public testing::WithParamInterface<int> {};

// Each shot is traced with casts first and then fired. Its contacts must come with the same
// colliders, in the same order and almost at the predicted places, whatever the frame rate.
TEST_P(BankShotTest, AShotLandsWhereCastsSay) {
    At({-5.9f, 10}).Add<BoxCollider>(Vec2(1, 40), "Border");
    At({5.4f, 10}).Add<EdgeCollider>(Vec2(0, -20), Vec2(0, 20), "Border");
    At({1.5f, 7}).Add<CircleCollider>(Radius, "Border");
    RandomStream chance(7);
    // The first row is always full. Its gaps, 0.05 between balls and 0.4 at the right wall, are
    // narrower than a shot, so no shot gets out at the top.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 11; ++column) {
            if (row > 0 && chance.Value() < 0.5f) continue;
            StillBall({-4.95f + 0.95f * column + 0.475f * (row % 2), 16 - 0.82f * row});
        }
    }
    // Each further leg starts touching the surface just struck, which must not count as a hit at
    // distance 0.
    Physics::SetQueriesStartInColliders(false);

    int banked = 0;
    float worstMiss = 0;
    // Only traces that end on a ball count as shots; the sides alternate with the count.
    for (int shots = 0; shots < 1000;) {
        const Vec2 aim = Rotated({0, 1}, chance.Range(20.0f, 75.0f) * (shots % 2 ? 1 : -1));
        std::vector<CastHit> path;
        float length = 0;
        for (Vec2 from(0), heading = aim; path.empty() || path.back().collider->Layer() != "Ball";) {
            const auto hit = Physics::CircleCast(from, Radius, heading, 999, {"Ball", "Border"});
            if (!hit) break;
            path.push_back(*hit);
            length += hit->distance;
            // The centre of the ball at impact, one radius off the surface: 4.95 for the wall at x
            // = 5.4.
            from = hit->point + hit->normal * Radius;
            heading = glm::reflect(heading, hit->normal);
        }
        // The round bumper sends a few back down.
        if (path.back().collider->Layer() != "Ball") continue;
        ++shots;
        banked += path.size() > 1;

        // A layer of its own keeps the shot out of the casts, which ask for "Ball" and "Border"
        // only.
        Collider& shot = Ball({0, 0}, ShotBody, "NewBall");
        std::size_t contacts = 0;
        shot.Collided.Subscribe(&shot, [&](const Contact& contact) {
            ASSERT_LT(contacts, path.size());
            const CastHit& predicted = path[contacts++];
            EXPECT_EQ(&contact.other, predicted.collider.Get());
            worstMiss = std::max(worstMiss, glm::distance(shot.Object().Position(), predicted.centroid));
            if (contact.other.Layer() != "Ball") return;
            // Stops the shot where it struck; it would otherwise bounce off and spoil the position
            // check after the loop.
            BodyOf(shot).SetType(BodyType::Kinematic);
            BodyOf(shot).Halt();
        });
        BodyOf(shot).AddImpulse(aim * ShotSpeed);
        // A path of 25 takes half a second at speed 50, so 15 frames at 30 per second. The four
        // extra frames leave room for physics steps and interpolation to catch up.
        const int frames = static_cast<int>(length / ShotSpeed * GetParam()) + 4;
        for (int frame = 0; frame < frames; ++frame) runtime.Step(1.0 / GetParam());
        ASSERT_EQ(contacts, path.size()) << "shot " << shots;
        worstMiss = std::max(worstMiss, glm::distance(shot.Object().Position(), path.back().centroid));
        shot.Object().Destroy();
        Step();
    }
    // Guards the test itself: if few shots met a wall, it would say little about bounces.
    EXPECT_GT(banked, 900);
    EXPECT_LT(worstMiss, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, BankShotTest, testing::Values(30, 60));

// All three are entered before the first exit is heard, so order cannot come from separate steps:
// the events must be sorted along the path. The velocity stays as it was because a trigger is not
// pushed back.
TEST_F(PhysicsTest, AFastTriggerMeetsAllThatItCrossesInOrder) {
    At({0, 3}, "Far").Add<CircleCollider>(0.1f);
    At({0, 2}, "Line").Add<EdgeCollider>(Vec2(-1, 0), Vec2(1, 0)).SetTrigger(true);
    At({0, 1}, "Near").Add<CircleCollider>(0.1f);
    Collider& fire = Ball({0, 0}, ShotBody);
    fire.SetTrigger(true);
    Listen(fire);
    BodyOf(fire).SetVelocity({0, 300});
    Step(3);
    EXPECT_TRUE(heard.starts_with("+Near+Line+Far-")) << heard;
    EXPECT_EQ(std::ranges::count(heard, '-'), 3);
    EXPECT_EQ(BodyOf(fire).Velocity(), Vec2(0, 300));
}

TEST_F(PhysicsTest, AStillSensorNoticesWhatIsCarriedIntoIt) {
    Collider& sensor = At({0, 0}).Add<BoxCollider>(Vec2(8, 0.1f), "Border");
    sensor.SetTrigger(true);
    Listen(sensor);
    Collider& ball = StillBall({0, 5});
    // At 0.4 the ball already overlaps, as 0.05 + 0.45 = 0.5, and at 0 it is still inside, so
    // neither move adds a second entry. The jump from -5 to 5 passes over the sensor unheard, as
    // positions that are set are not swept.
    for (float y : {0.4f, 0.0f, -5.0f, 5.0f}) {
        ball.Object().SetPosition({0, y});
        Step(2);
    }
    EXPECT_EQ(std::exchange(heard, ""), "+Ball-Ball");

    At({3, 0}, "Arrow").Add<BoxCollider>(Vec2(0.1f, 4), "Arrow");
    Step();
    // Taking "Border" from the arrow's layers ends an overlap that already exists, though nothing
    // has moved.
    Physics::CollideOnlyWith("Arrow", {"Ball"});
    Step();
    EXPECT_EQ(heard, "+Arrow-Arrow");
}

TEST_F(PhysicsTest, ABallIsDroppedByChangingItsBodyMaterialAndLayer) {
    Floor();
    // Lies in the way of the fall; the layer "FallingBall" lets the other ball pass through it.
    StillBall({0, 2});
    Collider& ball = StillBall({0, 4});
    Physics::CollideOnlyWith("FallingBall", {"Border"});
    Listen(ball);
    Vec2 normal{};
    ball.Collided.Subscribe(this, [&](const Contact& contact) { normal = contact.normal; });
    Step(10);
    EXPECT_EQ(ball.Object().Position(), Vec2(0, 4));

    BodyOf(ball).SetType(BodyType::Dynamic);
    BodyOf(ball).SetGravityScale(2);
    BodyOf(ball).SetMaterial({.friction = 0, .bounciness = 0.5f});
    Physics::SetLayer(ball.Object(), "FallingBall");
    Step(30);
    // Half a second at twice the gravity: 2 * 9.81 * 0.5 = 9.81.
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -9.81f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return BodyOf(ball).Velocity().y > 0; }));
    EXPECT_EQ(heard, "*Floor");
    EXPECT_EQ(normal, Vec2(0, 1));
    // The fall from 4 to 0.45 ends at about 11.8, and a bounciness of 0.5 returns half.
    EXPECT_NEAR(BodyOf(ball).Velocity().y, 5.9f, 0.3f);
}

TEST_F(PhysicsTest, AFallingBallFindsCollidersWhereTheyAreNow) {
    Collider& floor = Floor();
    Collider& ball = Ball({0, 1}, {});
    RunFor(2);
    // The ball has come to rest by now and must fall again once its support is gone. The floor's
    // top is now at -2 and the ball's radius 0.9.
    floor.Object().SetPosition({0, -2.5f});
    ball.Object().SetLocalScale(2);
    RunFor(2);
    EXPECT_NEAR(ball.Object().Position().y, -2 + 2 * Radius, 0.02f);
}

// Two floors in the same place give the landing ball two contacts at once. The first handler call
// removes the ball, so the second contact must not be reported.
TEST_F(PhysicsTest, NoContactFollowsOnceAHandlerHasRemovedTheBall) {
    Floor();
    Floor();
    // The + turns each lambda into a plain function pointer, as the list needs one common type.
    for (const auto remove : {+[](SceneObject& o) { o.Destroy(); }, +[](SceneObject& o) { o.SetActive(false); }}) {
        Collider& ball = Ball({0, 1}, {});
        Listen(ball);
        ball.Collided.Subscribe(this, [&](const Contact&) { remove(ball.Object()); });
        RunFor(1);
        EXPECT_EQ(std::exchange(heard, ""), "*Floor");
    }
}

TEST_F(PhysicsTest, AnInterpolatedShotGlidesWhateverItsParentDoes) {
    SceneObject& launcher = At({0, 0});
    Collider& shot = Ball({0, 0}, ShotBody);
    shot.Object().SetParent(&launcher);
    BodyOf(shot).SetVelocity({0, 12});
    Step(2);
    for (int frame = 0; frame < 20; ++frame) {
        const Vec2 before = shot.Object().Position();
        // The parent jumps one unit sideways each frame, and the shot must still move only its own
        // 12 / 144 upwards.
        launcher.SetPosition({frame, 0});
        runtime.Step(1.0 / 144);
        EXPECT_LT(glm::distance(shot.Object().Position() - before, Vec2(0, 12.0f / 144)), Near) << frame;
    }
    // A position set on the shot itself does count, and interpolation must not pull it back.
    shot.Object().SetPosition({7, 0});
    Step();
    EXPECT_NEAR(shot.Object().Position().x, 7, Near);
}

TEST_F(PhysicsTest, APinnedBodyTurnsUnderTorqueAndCarriesItsChildren) {
    SceneObject& field = At({0, 5});
    Collider& ball = StillBall({2, 5});
    ball.Object().SetParent(&field);
    auto& body = field.Add<RigidBody>(BodySettings{.angularDrag = 2, .freezePosition = true, .interpolate = true});
    body.AddTorque(120);
    RunFor(5);
    EXPECT_EQ(field.Position(), Vec2(0, 5));
    // Under drag alone a body turns by its starting speed divided by the drag, so one radian at a
    // drag of 2 means a start near 2 radians per second.
    EXPECT_NEAR(field.Rotation(), glm::degrees(1.0f), 1);
    EXPECT_EQ(body.AngularVelocity(), 0);
    EXPECT_EQ(Physics::OverlapCircle(Vec2(0, 5) + Rotated({2, 0}, field.Rotation()), 0), std::vector{&ball});
}

}  // namespace
}  // namespace glimmer
