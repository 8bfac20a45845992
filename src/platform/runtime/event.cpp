/*
 * Treats each subscriber list as an immutable snapshot: a change builds a new vector and swaps the
 * pointer, so a raise under way goes on with the one it copied. A handler unsubscribed meanwhile
 * can therefore still be called by that raise.
 */
#include "platform/runtime/event.h"

#include <algorithm>

namespace glimmer::inline platform {

const Tracked* Forever() {
    // Never deleted, so its subscriptions stay due even while statics are destroyed.
    static const Tracked* const owner = new Tracked;
    return owner;
}

void SubscriberList::Unsubscribe(const Tracked* owner) {
    if (!subscribers) return;
    auto kept = *subscribers;
    std::erase_if(kept, [&](const auto& subscriber) { return subscriber->owner->serial == owner->Serial(); });
    subscribers = std::make_shared<const decltype(kept)>(std::move(kept));
}

int SubscriberList::SubscriberCount() const {
    return subscribers ? static_cast<int>(std::ranges::count_if(*subscribers, &Subscriber::IsDue)) : 0;
}

void SubscriberList::Add(std::shared_ptr<Subscriber> subscriber) {
    std::vector<std::shared_ptr<Subscriber>> next;
    if (subscribers) {
        next.reserve(subscribers->size() + 1);
        // Spent subscribers and those with dead owners are left behind here.
        std::ranges::copy_if(*subscribers, std::back_inserter(next), &Subscriber::IsDue);
    }
    next.push_back(std::move(subscriber));
    subscribers = std::make_shared<const decltype(next)>(std::move(next));
}

void SubscriberList::Remove(const Tracked* owner, MethodKey method) {
    if (!subscribers) return;
    auto kept = *subscribers;
    const auto latest = std::find_if(kept.rbegin(), kept.rend(), [&](const auto& subscriber) {
        return subscriber->owner->serial == owner->Serial() && subscriber->method == method;
    });
    if (latest == kept.rend()) return;
    // A reverse iterator's base lies one past its element: for index 2, `latest.base()` is at 3,
    // and stepping on first gives 2.
    kept.erase(std::next(latest).base());
    subscribers = std::make_shared<const decltype(kept)>(std::move(kept));
}

}  // namespace glimmer::inline platform
