#pragma once

#include "platform/services/ad_network.h"
#include "store/stand_in/system_screen.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::store {

/// What the stand-in ad network shows: a tip about our own game. It closes by itself when its countdown ends.
class HouseAd final : public SystemScreen {
public:
    explicit HouseAd(AdCreative creative) : creative(std::move(creative)) {}

    Widget Layout();
    void Update() override;

private:
    AdCreative creative;
    Ref<ui::ProgressView> progress;
    Ref<Label> countdown;
};

}  // namespace glimmer::store
