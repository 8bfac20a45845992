/*
 * Checks how events treat handlers that change the list, throw or lose their owner, and how enums
 * and random streams give fixed results. Event handlers append to a string or a counter, so both
 * the order and the number of calls show. A subscription is tied to an owner, which is also the
 * key for removing it.
 */
#include "platform/runtime/event.h"

#include "platform/runtime/enum.h"
#include "platform/runtime/random.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using Events = RuntimeTest;

TEST_F(Events, HandlersMayChangeTheListAndRaiseAgain) {
    Event<int> event;
    const Tracked second;
    std::string heard;
    event.SubscribeOnce(this, [&](int value) {
        heard += fmt::format("a{} ", value);
        // `second` still hears 1, as that raise was under way when it was removed, but not the
        // inner 2. The new handler hears 2 and not 1. The one-time handler is gone before it runs,
        // or the inner raise would call it again.
        event.Unsubscribe(&second);
        event.Subscribe(this, [&](int inner) { heard += fmt::format("c{} ", inner); });
        event.Raise(2);
    });
    event.Subscribe(&second, [&](int value) { heard += fmt::format("b{} ", value); });
    event.Raise(1);
    event.Raise(3);
    EXPECT_EQ(heard, "a1 c2 b1 c3 ");
}

TEST_F(Events, ASubscriptionEndsWithItsOwnerAndAThrowEndsOnlyItsHandler) {
    struct Listener : Component {
        void Hear(int& count) { ++count; }
    };
    Event<int&> event;
    Listener& listener = Spawn<Listener>();
    // Comes first in the list, so the count shows that later handlers still run. It throws on both
    // raises, hence two faults.
    event.Subscribe(this, [](int&) { throw std::runtime_error("oops"); });
    for (int i = 0; i < 3; ++i) event.Subscribe(&listener, &Listener::Hear);
    // Removes one of the three equal subscriptions; the first raise then counts to 2, and the
    // second adds nothing.
    event.Unsubscribe(&listener, &Listener::Hear);

    int count = 0;
    event.Raise(count);
    listener.Destroy();
    Step();
    event.Raise(count);
    expectedFaults = 2;
    EXPECT_EQ(count, 2);
}

// A negative value and a gap, so names cannot be found by counting up from zero. The unnamed 3
// prints as its number.
enum class Fruit { None = -1, Apple, Pear = 24 };

TEST(Enums, GoByTheirNames) {
    EXPECT_EQ(EnumValues<Fruit>(), (std::vector{Fruit::None, Fruit::Apple, Fruit::Pear}));
    EXPECT_EQ(fmt::format("{} {}", Fruit::Pear, static_cast<Fruit>(3)), "Pear 3");
    EXPECT_EQ(ParseEnum<Fruit>("Apple"), Fruit::Apple);
    EXPECT_EQ(ParseEnum<Fruit>("apple"), std::nullopt);
}

TEST(Chance, IsTheSameEverywhereAndExcludesTheUpperBound) {
    // Recorded games depend on these very bits.
    RandomStream stream(0);
    EXPECT_EQ(stream.Bits(), 0xe220a8397b1dcdaf);

    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(stream.Range(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    // An empty range returns its lower bound.
    EXPECT_EQ(stream.Range(4, 4), 4);
}

}  // namespace
}  // namespace glimmer
