#pragma once

namespace glimmer::gameplay {

/// Holds the turn back for as long as it lives. Every explosion, drop or walk that a later step must not overtake keeps
/// one in its routine; a routine that is stopped or throws lets go of it too.
class [[nodiscard]] InteractionLock {
public:
    InteractionLock() { ++holders; }
    ~InteractionLock() {
        if (epoch == currentEpoch) --holders;
    }
    InteractionLock(const InteractionLock&) = delete;
    InteractionLock& operator=(const InteractionLock&) = delete;

    static int Value() { return holders; }
    static bool IsFree() { return holders == 0; }
    /// Frees the turn. The locks that are still alive no longer count, now or when they end.
    static void Reset() {
        holders = 0;
        ++currentEpoch;
    }

private:
    static inline int holders = 0;
    static inline unsigned currentEpoch = 0;

    unsigned epoch = currentEpoch;
};

}  // namespace glimmer::gameplay
