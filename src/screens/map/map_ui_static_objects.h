#pragma once

#include <array>
#include <functional>

#include "platform/runtime/component.h"
#include "platform/widgets/widget.h"

namespace glimmer::ui {

/// The places of the features on the map screen, in the order in which they are asked.
enum class MapButton {
    BattlePassMapButton,
    PiggyMapButton,
    EndlessMapButton,
    CrownMapButton,
    DailyRewardMapButton,
    DailyEventBar,
    RewardMapButton,
    RewardedVideoButton,
    RewardedCampaignButton,
    CampaignMapButton,
};

/// Shows the button of each feature that may open. Buttons are about 170 across, and stand in a column at either side.
class MapUIStaticObjects final : public Component {
public:
    /// Whether a feature's button may show.
    using Provider = std::function<bool()>;

    /// Empty until the map is created. While the scene is built, features place their buttons in what `AddMapScreen`
    /// returns.
    static inline Ref<MapUIStaticObjects> Instance;

    /// The place of the campaign's button.
    Ref<SceneObject> CampaignMapButton;
    Ref<SceneObject> gemBarStarObject, lifeBar, gemBar, bottomBoosterBar;
    /// Takes every touch while a sequence runs. Popups lie above it.
    Ref<SceneObject> backgroundBlockObject;

    Widget Layout();

    /// Builds a feature's button in its place. Without a provider, the one that the place has stays.
    SceneObject& Place(MapButton which, const Widget& button, Provider provider = {});
    void SetProvider(MapButton which, Provider provider) { EntryOf(which).provider = std::move(provider); }
    /// The object that is shown and hidden.
    SceneObject& PlaceOf(MapButton which) { return *EntryOf(which).place; }

    /// Asks every feature again.
    void StaticObjectControl();

    void OnCreate() override;
    void OnStart() override { StaticObjectControl(); }

private:
    struct Entry {
        Ref<SceneObject> place;
        Provider provider;
    };

    Entry& EntryOf(MapButton which) { return objectReference.at(static_cast<int>(which)); }
    Widget Slot(MapButton which);

    std::array<Entry, static_cast<int>(MapButton::CampaignMapButton) + 1> objectReference;
};

}  // namespace glimmer::ui
