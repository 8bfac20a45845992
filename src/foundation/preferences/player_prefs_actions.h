/*
 * Holds two global flags, and scope objects that change one of them for as long as they live.
 */
#pragma once

#include <utility>

namespace glimmer::inline foundation {

/// Switches for whoever reacts to preference writes. The store itself announces every write regardless.
class PlayerPrefsActions {
public:
    static inline bool CoinTextAutoUpdate = false;

    static void InitializeAllActions() { CoinTextAutoUpdate = true; }
    static bool AreSetActionsBypassed() { return bypassSetActions; }

    // These scopes don't nest: the end of an inner one turns the bypass off for the outer one too.
    class BypassSetActionsScope {
    public:
        BypassSetActionsScope() { bypassSetActions = true; }
        ~BypassSetActionsScope() { bypassSetActions = false; }
        BypassSetActionsScope(const BypassSetActionsScope&) = delete;
    };

    // Puts back the value it found, so these can nest as long as they end in reverse order.
    class OverrideCoinAutoUpdateScope {
    public:
        explicit OverrideCoinAutoUpdateScope(bool coinAutoUpdate)
            : initialValue(std::exchange(CoinTextAutoUpdate, coinAutoUpdate)) {}
        ~OverrideCoinAutoUpdateScope() { CoinTextAutoUpdate = initialValue; }
        OverrideCoinAutoUpdateScope(const OverrideCoinAutoUpdateScope&) = delete;

    private:
        bool initialValue;
    };

private:
    static inline bool bypassSetActions = false;
};

}  // namespace glimmer::inline foundation
