/*
 * Checks how a chain of step lists advances, by having steps write into the shared string trail.
 * Build turns a short pattern into a manager and clears the trail, StartEventChain plays the
 * lists, and a dot marks the end of the chain. The expected trail thus shows which steps ran and
 * in what order.
 */
#include "tests/support/runtime_test.h"
#include "ui/sequences/sequence_builder.h"

namespace glimmer::ui {
namespace {

std::string trail;

/// A capital completes, a small letter has nothing to do, a digit waits and '!' throws.
class Letter final : public AbstractSequenceController {
public:
    void Start(char letter) {
        // The letter is written before reporting, because a report can start the next step inside
        // the same call and the order would be reversed.
        trail += letter;
        if (letter == '!') throw std::runtime_error("a broken step");
        if (std::isupper(letter)) OnSequenceElementCompleted();
        if (std::islower(letter)) OnSequenceElementNoAction();
    }
};

class Sequence : public RuntimeTest {
protected:
    Sequence() {
        SequenceManagerBase::OnAllElementsFinished.Subscribe(this, [] {
            EXPECT_TRUE(SequenceManagerBase::isSequencePlaying);
            trail += '.';
        });
    }

    /// Lists are parted by blanks; '_' is an empty entry and '?' an element with nothing wired to it.
    SequenceManagerBase& Build(std::string_view lists, int maxPlayable = 1) {
        auto& manager = Spawn<SequenceManagerBase>();
        SequenceBuilder builder(manager);
        bool opensList = true;
        for (const char letter : lists) {
            const SequenceStep step =
                letter == '?' ? Element<SingleSequenceElement>() : NewStep(&Letter::Start, letter);
            if (letter != ' ') opensList ? builder.Then(step, maxPlayable) : builder.Otherwise(step);
            // The entry is first added as a real step and then blanked, which leaves a null in the
            // list.
            if (letter == '_') manager.ToBeExecutedSequenceElements.back().sequenceElements.back() = nullptr;
            opensList = letter == ' ';
        }
        trail.clear();
        return manager;
    }
};

TEST_F(Sequence, ListsRunUntilEnoughStepsHaveCompleted) {
    // With a limit of 1, "aBC D" runs a, then B completes, so C is skipped and D follows. With a
    // limit of 2, C runs too and E is skipped. A list without a completion still lets the chain go
    // on.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"", 1, "."},        {"aBC D", 1, "aBD."}, {"aBCE D", 2, "aBCD."},
        {"ab c", 1, "abc."}, {"__ _DE", 1, "D."},  {"?A", 1, "A."},
    };
    for (const auto& [lists, maxPlayable, expected] : cases) {
        Build(lists, maxPlayable).StartEventChain();
        EXPECT_EQ(trail, expected) << lists;
        EXPECT_FALSE(SequenceManagerBase::isSequencePlaying);
    }
}

TEST_F(Sequence, OnlyTheCurrentStepsReportCounts) {
    auto& manager = Build("1 2 3");
    manager.ConnectElementToManager();
    manager.StartEventChain();
    const auto first = manager.CurrentSequence;
    first->OnElementComplete.Bound.Subscribe(this, [] { trail += '*'; });
    first->ComplateEvent();
    first->NoAction();
    EXPECT_EQ(trail, "1*2");
    EXPECT_EQ(Logged("Not Macthing Calling object!!"), 1);

    // A report without a sender counts for the current step: 2 gives way to 3, which the next call
    // completes.
    manager.IterateToNextSequenceElementIfPossible(SequenceActions::NoAction, nullptr);
    manager.CurrentSequence->ComplateEvent();
    first->NoAction();
    EXPECT_EQ(trail, "1*23.");
}

TEST_F(Sequence, CountersOutlastAChainUntilCleared) {
    auto& manager = Build("aB");
    manager.StartEventChain();
    // B has used up its one completion and is passed over, while a runs again. Clearing the
    // counters lets B run once more.
    manager.StartEventChain();
    manager.ClearAllSequenceCounters();
    manager.DebugEventChain();
    EXPECT_EQ(trail, "aB.a.aB.");
}

TEST_F(Sequence, AStepThatThrowsFailsTheReportAndHoldsTheChain) {
    expectedFaults = 1;
    auto& manager = Build("1 ! A");
    manager.StartEventChain();
    // Completing 1 starts the throwing step within the same call, so the report returns false and
    // A is not reached.
    EXPECT_FALSE(Ref(manager.CurrentSequence)->ComplateEvent());
    EXPECT_EQ(trail, "1!");
}

TEST_F(Sequence, AStepOfTheSceneCanStandInTwoSequences) {
    Spawn<Letter>();
    for (int i = 0; i < 2; ++i) {
        auto& manager = Spawn<SequenceManagerBase>();
        SequenceBuilder(manager).Then(SceneStep(&Letter::Start, 'A'));
        manager.StartEventChain();
    }
    EXPECT_EQ(trail, "A.A.");
}

}  // namespace
}  // namespace glimmer::ui
