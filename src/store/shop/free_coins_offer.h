#pragma once

#include "platform/runtime/component.h"

namespace glimmer::store {

/// The coin shop's video for coins, offered once per visit to a scene. It outlives the shop, so that closing the shop
/// neither brings the offer back nor cuts the coins' flight short.
class FreeCoinsOffer final : public Component {
public:
    static inline Ref<FreeCoinsOffer> Instance;

    static int Amount();
    bool IsAvailable() const;
    /// The coins will fly from `origin`.
    void ShowRewarded(Vec2 origin);

    void OnCreate() override;

private:
    Routine Grant(Vec2 origin);

    bool watchVideoOnce = false;
};

}  // namespace glimmer::store
