/*
 * Runs small components through the runtime and compares the hooks they record with an expected
 * string. The recording ones append to one shared trace, which is taken and emptied at each check,
 * so a check sees only what happened since the last take. Two others each claim a static slot
 * under a chosen duplicate policy, to show who holds it and who survives. Frames advance only when
 * a test asks for them, and much of what is tested is which effects come at once and which wait
 * for the next frame.
 */
#include "platform/runtime/scenes.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

// Static, so it outlives a single test: a test that creates objects before the part it checks
// takes the trace first to start from an empty one.
std::string trace;

std::string TakeTrace() {
    return std::exchange(trace, {});
}

struct Probe : Component {
    explicit Probe(std::string name) : name(std::move(name)) {}

    // Each entry ends in a space, so the expected strings end in one as well.
    void Note(const char* hook) { trace += name + "." + hook + " "; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    // The note is written before the callback runs, so whatever the callback sets off is recorded
    // after this entry.
    void OnDestroy() override {
        Note("destroy");
        if (whenDestroyed) whenDestroyed();
    }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }

    std::string name;
    // Empty unless a test sets it, to create objects while a destruction is under way.
    std::function<void()> whenDestroyed;
};

struct Ticker : Component {
    void OnStart() override { trace += "start "; }
    void FixedUpdate() override { trace += "fixed "; }
    void Update() override { trace += "update "; }
    void LateUpdate() override { trace += "late "; }
};

// Claims its slot on creation and never releases it, so the slot empties only through its Ref,
// once the holder is destroyed.
struct Solo : Component {
    explicit Solo(Duplicate duplicate = Duplicate::DestroysItself) : duplicate(duplicate) {}
    void OnCreate() override { claimed = ClaimSlot(Instance, duplicate); }

    static inline Ref<Solo> Instance;
    Duplicate duplicate;
    bool claimed = false;
};

using LifeCycle = RuntimeTest;

TEST_F(LifeCycle, ASingletonSlotKeepsTheFirstAndEmptiesWithItsScene) {
    Scenes::Register({"One", [](SceneObject& root) { root.AddChild("First").Add<Solo>(); }});
    Scenes::Register({"Two", [](SceneObject&) {}});
    Scenes::LoadNow("One");
    const Ref<Solo> first = Solo::Instance;
    ASSERT_TRUE(first && first->claimed);

    // The two latecomers differ in policy: the default removes only the component, so "Alone"
    // stays, while DestroysItsObject takes "Whole" along with it.
    const Ref<SceneObject> alone = SceneObject::Create("Alone"), whole = SceneObject::Create("Whole");
    const Ref<Solo> late = alone->Add<Solo>(), later = whole->Add<Solo>(Component::Duplicate::DestroysItsObject);
    // The losers can still be read here, because their destruction waits for the step below.
    EXPECT_FALSE(late->claimed || later->claimed);
    EXPECT_EQ(Solo::Instance.Get(), first.Get());
    Step();
    EXPECT_FALSE(late || later || whole);
    EXPECT_TRUE(alone);

    // A holder on its way out leaves the slot to the newcomer.
    first->Destroy();
    const Ref<Solo> heir = alone->Add<Solo>();
    EXPECT_TRUE(heir->claimed);
    // A claim by the one that already holds the slot succeeds again and does not count as a
    // duplicate.
    EXPECT_TRUE(heir->ClaimSlot(Solo::Instance));

    Scenes::LoadNow("Two");
    // The heir sits on "Alone", which was not kept across scenes, so loading "Two" removes it and
    // the slot empties with it.
    EXPECT_FALSE(Solo::Instance);
}

// Claims while enabled and lets go when disabled, as a component that stands for what is shown.
struct Shown : Component {
    explicit Shown(Duplicate duplicate) : duplicate(duplicate) {}
    void OnEnable() override { ClaimSlot(Instance, duplicate); }
    void OnDisable() override { ReleaseSlot(Instance); }

    static inline Ref<Shown> Instance;
    Duplicate duplicate;
};

TEST_F(LifeCycle, ASlotsPolicySaysWhoHoldsItWhenTwoClaimAndWhoLetsGo) {
    using enum Component::Duplicate;
    struct Case {
        Component::Duplicate duplicate;
        // Only Replaces destroys the first holder, so the other cases leave firstLives at its
        // default.
        bool newcomerHolds, newcomerLives, firstLives = true;
    };
    for (const Case& c :
         {Case{DestroysItself, false, false}, Case{DestroysItsObject, false, false}, Case{StandsAside, false, true},
          Case{TakesOver, true, true}, Case{Replaces, true, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.duplicate));
        const Ref<SceneObject> a = SceneObject::Create("A"), b = SceneObject::Create("B");
        const Ref<Shown> first = a->Add<Shown>(c.duplicate);
        const Ref<Shown> second = b->Add<Shown>(c.duplicate);
        Step();
        EXPECT_EQ(Shown::Instance.Get(), c.newcomerHolds ? second.Get() : first.Get());
        EXPECT_EQ(static_cast<bool>(second), c.newcomerLives);
        EXPECT_EQ(static_cast<bool>(first), c.firstLives);

        // The one that does not hold the slot leaves first: the holder keeps it.
        const Ref<Shown> holder = Shown::Instance, other = holder == first ? second : first;
        // Only StandsAside and TakesOver leave two components alive. With StandsAside the first
        // holds and the second is the other; with TakesOver it is the reverse.
        if (other) {
            other->Object().SetActive(false);
            EXPECT_EQ(Shown::Instance.Get(), holder.Get());
        }
        // The holder leaves: the slot is empty, and is not handed back to one that lost it.
        holder->Object().SetActive(false);
        EXPECT_FALSE(Shown::Instance);
        if (other) {
            other->Object().SetActive(true);
            EXPECT_EQ(Shown::Instance.Get(), other.Get()) << "shown again, it claims an empty slot";
        }
        // DestroysItself removes the component but leaves its object, so b is gone under just one
        // policy.
        EXPECT_EQ(static_cast<bool>(b), c.duplicate != DestroysItsObject);
        // The slot is static and shared by all cases, so each round clears its objects away; one
        // that its policy has already destroyed is skipped.
        for (const Ref<SceneObject>& object : {a, b}) {
            if (object) object->Destroy();
        }
        Step();
        EXPECT_FALSE(Shown::Instance);
    }
}

TEST_F(LifeCycle, AScenesHooksRunInPassesAfterTheOldSceneHasGone) {
    Scenes::Register({"One", [](SceneObject& root) {
                          // The callback creates an object while its scene is being torn down. It
                          // must neither survive nor run a hook, or "late" would show up in the
                          // trace.
                          root.Add<Probe>("old").whenDestroyed = [] { SceneObject::Create("Late").Add<Probe>("late"); };
                          root.AddChild("Kept").KeepAcrossScenes();
                      }});
    Scenes::Register({"Two", [](SceneObject& root) {
                          root.AddChild("A").Add<Probe>("a");
                          root.AddChild("B").Add<Probe>("b");
                      }});
    Scenes::LoadNow("One");
    TakeTrace();

    const Task<> load = Scenes::LoadAsync("Two");
    // The call only asks for the load: "One" stays active until the next step carries it out.
    EXPECT_TRUE(Scenes::IsLoading());
    EXPECT_EQ(Scenes::ActiveName(), "One");
    Step();

    EXPECT_TRUE(load.IsDone());
    // Creation is finished for the whole scene before anything is enabled, and enabling before
    // anything starts, so a hook can count on the earlier pass of its neighbours.
    EXPECT_EQ(TakeTrace(), "old.disable old.destroy a.create b.create a.enable b.enable a.start b.start ");
    EXPECT_TRUE(Scenes::Find("Kept"));
    EXPECT_FALSE(Scenes::Find("Late"));
    // The four are the root of "Two", A, B and Kept.
    EXPECT_EQ(Scenes::LiveObjectCount(), 4);
    EXPECT_TRUE(Scenes::LoadAsync("Nowhere").HasFailed());
}

TEST_F(LifeCycle, AHiddenObjectGetsNoHookUntilShownAndStartsOnce) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    parent.AddChild("Child").Add<Probe>("p");
    Step();
    EXPECT_EQ(TakeTrace(), "");

    parent.SetActive(true);
    // Showing the parent runs create and enable within the call itself; start waits for the next
    // step.
    EXPECT_EQ(TakeTrace(), "p.create p.enable ");
    Step();
    parent.SetActive(false);
    parent.SetActive(true);
    Step();
    // Hiding and showing between two steps gives one disable and one enable, and no second start.
    EXPECT_EQ(TakeTrace(), "p.start p.disable p.enable ");
}

TEST_F(LifeCycle, DestructionWaitsForTheFramesEndAndThenEmptiesEveryRef) {
    SceneObject& parent = SceneObject::Create("Parent");
    const Ref<SceneObject> child = parent.AddChild("Child");
    const Ref<Probe> lone = parent.Add<Probe>("lone"), inner = child->Add<Probe>("inner");
    Step();

    lone->Destroy();
    EXPECT_TRUE(lone);
    Step();
    EXPECT_FALSE(lone);
    EXPECT_EQ(parent.Get<Probe>(), nullptr);
    // Using an emptied Ref throws, so a stale reference shows itself as an error that can be
    // caught.
    EXPECT_THROW(lone->Note("dead"), std::logic_error);

    // What a destroy hook adds to the dying tree dies with it.
    inner->whenDestroyed = [&] { parent.AddChild("Afterthought").Add<Probe>("never"); };
    TakeTrace();
    parent.DestroyAfter(0.5);
    // The delay is 0.5 s: after 0.4 s the tree still stands, and after 0.6 s in all it is gone.
    RunFor(0.4);
    EXPECT_TRUE(child);
    RunFor(0.2);
    EXPECT_FALSE(child || inner);
    EXPECT_EQ(TakeTrace(), "inner.disable inner.destroy ");
    EXPECT_EQ(Scenes::LiveObjectCount(), 0);
}

TEST_F(LifeCycle, FixedStepsFollowScaledTime) {
    Spawn<Ticker>();
    Step();
    EXPECT_EQ(TakeTrace(), "start fixed update late ");
    runtime.Step(1.0 / 30);
    // A frame of 1/30 s is made up with two fixed steps, both before its single update.
    EXPECT_EQ(TakeTrace(), "fixed fixed update late ");
    Time::SetScale(0);
    Step();
    // At scale 0 no scaled time passes, so there is no fixed step, yet update and late update
    // still run each frame.
    EXPECT_EQ(TakeTrace(), "update late ");
}

TEST_F(LifeCycle, PauseAndQuitComeInTheDevicesOrder) {
    SceneObject::Create("Object").Add<Probe>("p");
    TakeTrace();
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    runtime.Quit();
    runtime.Quit();
    // Leaving is pause then blur, and coming back is the mirror image, focus then resume. Quitting
    // goes through pause and blur first, and the second Quit adds nothing.
    EXPECT_EQ(TakeTrace(), "p.pause p.blur p.focus p.resume p.pause p.blur p.quit ");
}

TEST_F(LifeCycle, AThrowingHookEndsOnlyThatCall) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("oops"); }
    };
    Spawn<Thrower>();
    // The Ticker's full trace below shows that the exception did not cut the frame short for other
    // components.
    Spawn<Ticker>();
    expectedFaults = 1;
    Step();
    EXPECT_EQ(TakeTrace(), "start fixed update late ");
    EXPECT_EQ(Logged("Thrower: oops"), 1);
}

TEST_F(LifeCycle, ReparentingKeepsTheWorldTransform) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetLocalPosition({5, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale(2);
    SceneObject& child = parent.AddChild("Child", {1, 0});
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (5,
    // 0) to (5, 2).
    EXPECT_LT(glm::distance(child.Position(), Vec2(5, 2)), 1e-5f);

    parent.SetLocalPosition({6, 0});
    child.SetParent(nullptr);
    // The parent's move carried the child to (6, 2) in the world; without a parent, its local
    // values must equal its world ones.
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec2(6, 2)), 1e-5f);
    EXPECT_EQ(child.LocalRotation(), 90);
    EXPECT_EQ(child.LocalScale(), Vec2(2, 2));
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
}

}  // namespace
}  // namespace glimmer
