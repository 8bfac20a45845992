/*
 * Checks small helpers that do not depend on each other: level bundles, lists, enumerations,
 * results, scene searches, remote content and splines. Most tests call a helper directly and
 * compare values. The availability test also swaps in its own download size query and counts the
 * log lines that the fixture collects.
 */
#include "foundation/util/int_extensions.h"
#include "foundation/util/level_range.h"
#include "foundation/util/list_extensions.h"
#include "foundation/util/log_util.h"
#include "foundation/util/remote_content_util.h"
#include "foundation/util/result.h"
#include "foundation/util/spline_curve.h"
#include "foundation/util/transform_extensions.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using UtilTest = RuntimeTest;

enum class Signed { Minus = -1, Zero, One };

TEST_F(UtilTest, LevelsFallIntoBundles) {
    // The first bundle holds 15 levels and later ones 20. Level 36 lies 20 past 16, the start of
    // the second bundle, so it opens the third: 36 to 55.
    for (const auto& [level, text] :
         {std::pair{1, "1_15"}, {15, "1_15"}, {16, "16_35"}, {35, "16_35"}, {36, "36_55"}}) {
        EXPECT_EQ(LevelRange(level, 20, 15).ToString(), text);
    }
    EXPECT_EQ(ListExtensions::ToPrettyString(LevelRange(3, 5)), "[3, 4, 5]");
    EXPECT_THROW(LevelRange(3, 5)[3], std::out_of_range);
    // Levels count from 1, so 0 belongs to no bundle.
    EXPECT_THROW(LevelRange(0, 20, 15), std::out_of_range);
    EXPECT_THROW(LevelRange(5, 4), LevelRange::MaxLevelLessThanMinLevelException);
    EXPECT_EQ(IntExtensions::ToNextMultipleOf(-3, 5), 5);
}

TEST_F(UtilTest, ListsAndEnumerations) {
    std::vector list{1, 2, 3};
    std::vector<int> bounds;
    // The picker notes each upper bound and returns the lower one, which makes the shuffle
    // predictable. The first pick swaps the ends, giving 3, 2, 1; the second swaps the first two,
    // giving 2, 3, 1. The last remaining element needs no pick.
    ListExtensions::Shuffle(list, [&](int min, int max) { return bounds.push_back(max), min; });
    EXPECT_EQ(bounds, (std::vector{3, 2}));
    EXPECT_EQ(list, (std::vector{2, 3, 1}));
    // The element is the left operand: 3 at index 1 is the first one greater than 2.
    EXPECT_EQ(ListExtensions::IndexOf(list, std::greater(), 2), 1);
    EXPECT_EQ(ListExtensions::IndexOf(list, std::greater(), 3), -1);

    const std::vector<int> none;
    EXPECT_EQ(ListExtensions::LastElement(none), 0);
    // Comparing addresses shows that the list itself comes back, not a copy.
    EXPECT_EQ(&ListExtensions::UseIfEmpty(none, list), &list);
    EXPECT_THROW(ListExtensions::RandomElement(none), std::out_of_range);
    // Minus is declared first but listed last, the order its value -1 takes when compared as
    // unsigned.
    EXPECT_EQ(ListExtensions::ToPrettyString(EnumExtensions::Elements<Signed>()), "[Zero, One, Minus]");
}

TEST_F(UtilTest, AResultRunsOnlyTheCallbackOfItsCase) {
    std::string calls;
    // The fold starts at 0, so the same lambda takes no value, one or several, and a call without
    // values shows as `won0`.
    const auto won = [&](auto... values) { calls += fmt::format("won{} ", (0 + ... + values)); };
    const auto lost = [&](auto... values) { calls += fmt::format("lost{} ", (0 + ... + values)); };
    EXPECT_FALSE(Result<int>::Failure(7).Then(won, lost));
    EXPECT_FALSE(Result<int>::Failure(7).OnSuccess(won));
    // The extra argument is passed along with the result's value: 1 + 10 gives `won11`.
    EXPECT_TRUE(Result<int>::Success(1).OnSuccess(won, 10));
    // An empty callback is skipped, but the outcome is still returned.
    EXPECT_TRUE(Result<>::Success().Then(std::function<void()>(), lost));
    EXPECT_FALSE(Result<>::Failure().Then(nullptr, lost));
    EXPECT_EQ(calls, "lost7 won11 lost0 ");

    const auto print = [](const Result<int>& result) { return Result<std::string>::Success(ToText(result.Data())); };
    EXPECT_EQ(Result<int>::Success(4).Chain(print).Data(), "4");
    // With one callback a failure is not converted, so the new type's default comes back. The
    // second callback, used below, handles the failure's value.
    EXPECT_EQ(Result<int>::Failure(4).Chain(print).Data(), "");
    EXPECT_EQ(Result<int>::Failure(4).Chain(print, print).Data(), "4");
}

TEST_F(UtilTest, OneSearchGoesDeepFirstAndTheOtherWide) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& deep = root.AddChild("Branch").AddChild("Leaf");
    SceneObject& near = root.AddChild("Leaf");
    // The depth-first search enters Branch before it looks at Root's second child, so it meets the
    // deeper Leaf first.
    EXPECT_EQ(UtilFunctions::FindObjectInChildren("Leaf", root), &deep);
    EXPECT_EQ(UtilFunctions::FindDeepChild(root, "Leaf"), &near);
    // The starting object itself is not a candidate.
    EXPECT_EQ(UtilFunctions::FindObjectInChildren("Root", root), nullptr);
    EXPECT_EQ(&TransformExtensions::GetTopmostParent(deep), &root);
}

TEST_F(UtilTest, AvailabilityFollowsTheDownloadSize) {
    using enum ContentOperation::Status;
    using enum AssetAvailability;
    // The last number is how many error lines are expected. A size of 0 means nothing is left to
    // download, and 9 means the asset is still remote. A false flag makes it unavailable without
    // an error, while a query that did not succeed also logs one.
    const std::tuple<ContentOperation, AssetAvailability, int> cases[] = {{{Succeeded, "", 0}, LocallyAvailable, 0},
                                                                          {{Succeeded, "", 9}, RemotelyAvailable, 0},
                                                                          {{Failed, "no such key", 9}, NotAvailable, 1},
                                                                          {{Succeeded, "", 0, false}, NotAvailable, 0},
                                                                          {{Failed}, NotAvailable, 1},
                                                                          {{Invalid}, NotAvailable, 1}};
    for (const auto& [query, availability, errors] : cases) {
        logLines.clear();
        RemoteContentUtil::GetDownloadSize = [&](const std::string&) { return query; };
        EXPECT_EQ(RemoteContentUtil::GetAssetAvailability("Levels/3"), availability);
        EXPECT_EQ(Logged("IsAssetAvailable(Levels/3)"), errors);
    }
}

TEST_F(UtilTest, ASplineRunsBetweenItsInnerPoints) {
    SplineCurve curve;
    curve.ApplyPoints({0, 0}, {1, 2}, {3, 2}, {4, 0});
    EXPECT_EQ(curve.GetPoint(0), Vec2(1, 2));
    // Matches the Catmull-Rom midpoint, (9 * (P1 + P2) - P0 - P3) / 16: x is (36 - 4) / 16 = 2 and
    // y is 36 / 16 = 2.25.
    EXPECT_EQ(curve.GetPoint(0.5f), Vec2(2, 2.25f));
    EXPECT_EQ(curve.GetPoint(1), Vec2(3, 2));
}

}  // namespace

}  // namespace glimmer
