#pragma once

#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/faults.h"
#include "platform/runtime/ref.h"

namespace glimmer::inline platform {

/// The owner of subscriptions that last as long as the game does.
const Tracked* Forever();

/// The bookkeeping of `Event` and `Question` that doesn't depend on their arguments.
class SubscriberList {
public:
    /// Ends every subscription of `owner`.
    void Unsubscribe(const Tracked* owner);
    /// Ends the latest subscription of this method, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Tracked* owner, Method method) {
        Remove(owner, KeyOf(method));
    }
    void Clear() { subscribers.reset(); }
    int SubscriberCount() const;
    bool HasSubscribers() const { return SubscriberCount() > 0; }

protected:
    using MethodKey = std::pair<std::uintptr_t, std::uintptr_t>;
    struct Subscriber {
        std::shared_ptr<const Life> owner;
        MethodKey method;
        bool once = false;
        bool spent = false;

        bool IsDue() const { return owner->alive && !spent; }
    };
    /// Never changed once made, so a raise takes its snapshot by copying one pointer.
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Subscriber>>>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        std::uintptr_t words[2];
        static_assert(sizeof words == sizeof method);
        std::memcpy(words, &method, sizeof words);
        return {words[0], words[1]};
    }

    void Add(std::shared_ptr<Subscriber> subscriber);
    void Remove(const Tracked* owner, MethodKey method);

    Snapshot subscribers;
};

template <class Result, class... Args>
class Multicast : public SubscriberList {
public:
    using Handler = std::function<Result(Args...)>;

    /// The subscription ends with `owner`, so the handler may capture it.
    void Subscribe(const Tracked* owner, Handler handler) { Insert(owner, {}, false, std::move(handler)); }

    template <std::derived_from<Tracked> Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(Owner* owner, Method method) {
        Insert(owner, KeyOf(method), false, [owner, method](Args... args) { return (owner->*method)(args...); });
    }

    void SubscribeOnce(const Tracked* owner, Handler handler) { Insert(owner, {}, true, std::move(handler)); }

protected:
    template <class Call>
    void ForEachHandler(Call call) const {
        const Snapshot snapshot = subscribers;
        if (!snapshot) return;
        for (const auto& subscriber : *snapshot) {
            if (!subscriber->IsDue()) continue;
            subscriber->spent = subscriber->once;
            Faults::Contain("an event handler", [&] { call(static_cast<Bound&>(*subscriber).handler); });
        }
    }

private:
    struct Bound : Subscriber {
        Handler handler;
    };

    void Insert(const Tracked* owner, MethodKey method, bool once, Handler handler) {
        Add(std::make_shared<Bound>(Bound{{owner->Lifetime(), method, once}, std::move(handler)}));
    }
};

/// Calls its subscribers in order, from a snapshot: handlers may subscribe, unsubscribe and raise meanwhile.
///
///     PopupManager::PopupClosed.Subscribe(this, &ChestStep::OnPopupClosed);
template <class... Args>
class Event : public Multicast<void, Args...> {
public:
    void Raise(Args... args) const {
        this->ForEachHandler([&](const auto& handler) { handler(args...); });
    }
};

/// An event whose subscribers answer. All are asked; the last answer counts.
template <class Answer, class... Args>
class Question : public Multicast<Answer, Args...> {
public:
    std::optional<Answer> Ask(Args... args) const {
        std::optional<Answer> answer;
        this->ForEachHandler([&](const auto& handler) { answer = handler(args...); });
        return answer;
    }
};

}  // namespace glimmer::inline platform
