#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "store/purchasing/product_ids.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::popups {

/// Sells the bonus pack on the continue screens, and resumes the level once its gifts have been claimed.
class PlayOnBannerController final : public Component {
public:
    static inline Ref<PlayOnBannerController> Instance;

    /// The small pack for a player who has twice given up and never bought one.
    static store::InAppTypes GetInAppType();
    static std::string GetCurrentPlayOnID() { return store::InappToProductId(GetInAppType()); }
    /// "00:59" or "01:02:05".
    static std::string GetFormattedTimerString(std::int64_t seconds);

    void OnPlayOnFail();
    /// `isPlayOn2` is true on the continue popup and false on the lottery offer.
    void BuyButtonOnClickListener(bool isPlayOn2);
    /// Starts the countdown that both screens show.
    void SetFinishUnixTime();
    /// Negative once it is over.
    std::int64_t RemainingTimeSeconds() const;

    void OnCreate() override;

private:
    const ui::Popup* ContinueScreen() const;
    void OnPurchaseSuccess(const std::string& id);
    void PlayOnActions(const ui::Popup* closed);

    std::int64_t finishTimeUnix = 0;
    bool isPlayOn2 = false;
};

}  // namespace glimmer::popups
