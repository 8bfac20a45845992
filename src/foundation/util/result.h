#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace glimmer::inline foundation {

namespace result_detail {

/// Whether a callback was given: not `nullptr`, and no empty function.
template <class Callback>
bool IsGiven(const Callback& callback) {
    if constexpr (std::is_null_pointer_v<Callback> || std::is_pointer_v<Callback>) {
        return callback != nullptr;
    } else if constexpr (requires { callback.operator bool(); }) {
        return static_cast<bool>(callback);
    } else {
        return true;
    }
}

template <class Callback, class... Args>
void CallIfGiven(const Callback& callback, const Args&... args) {
    if constexpr (!std::is_null_pointer_v<Callback>) {
        if (IsGiven(callback)) callback(args...);
    }
}

}  // namespace result_detail

/// The outcome of a lookup that may fail without that being an error. `Result<>` carries no data.
template <class T = void>
class Result {
public:
    Result(T data, bool isSuccessful) : data(std::move(data)), isSuccessful(isSuccessful) {}
    static Result Success(T data) { return {std::move(data), true}; }
    static Result Failure(T data = {}) { return {std::move(data), false}; }

    bool IsSuccessful() const { return isSuccessful; }
    /// A failure has data too, usually the empty value.
    const T& Data() const { return data; }

    /// Hands the data, and `param` if any, to one of the callbacks; either may be `nullptr`. Returns `IsSuccessful`.
    template <class... Param>
    bool Then(const auto& onSuccess, const auto& onFailure, const Param&... param) const {
        isSuccessful ? result_detail::CallIfGiven(onSuccess, data, param...)
                     : result_detail::CallIfGiven(onFailure, data, param...);
        return isSuccessful;
    }
    template <class... Param>
    bool OnSuccess(const auto& onSuccess, const Param&... param) const {
        return Then(onSuccess, nullptr, param...);
    }

    /// Goes on with a function from this result to the next. Without a function for the case, that is an empty failure.
    template <std::invocable<const Result&> Next, class Recover = std::nullptr_t>
    auto Chain(const Next& onSuccess, const Recover& onFailure = nullptr) const {
        if (isSuccessful && result_detail::IsGiven(onSuccess)) return onSuccess(*this);
        if constexpr (!std::is_null_pointer_v<Recover>) {
            if (!isSuccessful && result_detail::IsGiven(onFailure)) return onFailure(*this);
        }
        return std::invoke_result_t<Next, const Result&>::Failure();
    }

private:
    T data;
    bool isSuccessful;
};

template <>
class Result<void> {
public:
    explicit Result(bool isSuccessful) : isSuccessful(isSuccessful) {}
    static Result Success() { return Result(true); }
    static Result Failure() { return Result(false); }

    bool IsSuccessful() const { return isSuccessful; }

    bool Then(const auto& onSuccess, const auto& onFailure) const {
        isSuccessful ? result_detail::CallIfGiven(onSuccess) : result_detail::CallIfGiven(onFailure);
        return isSuccessful;
    }
    bool OnSuccess(const auto& onSuccess) const { return Then(onSuccess, nullptr); }

private:
    bool isSuccessful;
};

}  // namespace glimmer::inline foundation
