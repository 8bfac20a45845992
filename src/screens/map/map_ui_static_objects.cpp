/*
 * Lays out two columns of feature places and shows or hides each place by its provider's answer.
 * The widget from Layout must be built first, since that binds the places which the other methods
 * dereference. Features then add their buttons and providers, and OnStart asks them all.
 */
#include "screens/map/map_ui_static_objects.h"

#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"

namespace glimmer::ui {
namespace {

/// The columns start under the top bar.
constexpr float ColumnTop = -190, ColumnMargin = 18, ButtonGap = 22;

}  // namespace

Widget MapUIStaticObjects::Slot(MapButton which) {
    return Stack({}).Named(std::string(EnumName(which))).Hidden().Bind(&EntryOf(which).place);
}

// The local using enum hides the member CampaignMapButton, which is why the member is reached
// through this.
Widget MapUIStaticObjects::Layout() {
    using enum MapButton;
    // clang-format off
    return Box({
        Column({Slot(DailyRewardMapButton), Slot(DailyEventBar), Slot(CrownMapButton), Slot(RewardMapButton),
                Slot(RewardedVideoButton), Slot(RewardedCampaignButton)}, 0).Named("Left").Dock(Anchor::TopLeft, {ColumnMargin, ColumnTop}),
        Column({Slot(BattlePassMapButton), Slot(PiggyMapButton), Slot(EndlessMapButton),
                Slot(MapButton::CampaignMapButton).Bind(&this->CampaignMapButton)}, 0)
            .Named("Right").Dock(Anchor::TopRight, {-ColumnMargin, ColumnTop}),
        Box().Named("BackgroundBlock").Stretch().BlocksPointer().SortAt(SortingLayer::UI, 100).Hidden()
            .Bind(&backgroundBlockObject),
    }).Named("Features").Stretch();
    // clang-format on
}

// Returns the button itself, which is child 0 of the padded stack around it.
SceneObject& MapUIStaticObjects::Place(MapButton which, const Widget& button, Provider provider) {
    if (provider) SetProvider(which, std::move(provider));
    // The gap comes with the button, so that an empty place takes no room.
    return Stack({button}).Padding({0, 0, 0, ButtonGap}).AddTo(PlaceOf(which)).Child(0);
}

void MapUIStaticObjects::StaticObjectControl() {
    for (const Entry& entry : objectReference) {
        // The try stands inside the loop, so a provider that throws a std::exception hides only
        // its own place and the rest are still asked.
        try {
            // Calling an empty std::function would throw as well; this test gives the log a
            // clearer reason.
            if (!entry.provider) throw std::runtime_error("no feature provides it");
            const bool shown = entry.provider();
            Log::Info("item name {}, IsActive: {}", entry.place->name, shown ? "True" : "False");
            entry.place->SetActive(shown);
        } catch (const std::exception& error) {
            entry.place->SetActive(false);
            Log::Info("{} object could not be controlled! object disabled  {}", entry.place->name, error.what());
        }
    }
}

void MapUIStaticObjects::OnCreate() {
    ClaimSlot(Instance, Duplicate::DestroysItsObject);
}

}  // namespace glimmer::ui
