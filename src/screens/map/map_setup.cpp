/*
 * Registers the map's popups and builds the map screen: the level scroller and player icon on a
 * background canvas, and the buttons on a UI canvas above. AddMapScreen works in a fixed order,
 * because later steps use references that earlier ones bind: the icon needs the scroller's
 * content, and the holders at the end need the finished buttons. It returns the component with the
 * feature places, so that the caller can fill them.
 */
#include "screens/map/map_setup.h"

#include "cloud/cloud_setup.h"
#include "content/download/loader_ui.h"
#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/screen/level_backdrop.h"
#include "platform/runtime/log.h"
#include "platform/widgets/canvas.h"
#include "screens/map/levels_map.h"
#include "screens/map/main_icon_move.h"
#include "screens/map/map_holders.h"
#include "screens/map/map_ui_static_objects.h"
#include "screens/map/scroller/map_dragging_handler.h"
#include "screens/map/scroller/map_move_up_limtter.h"
#include "screens/map/scroller/map_sides.h"
#include "screens/map/scroller/recycling_scroll_view.h"
#include "screens/map/steps/big_update_popup.h"
#include "screens/map/unlock/level_unlock_cloud.h"
#include "screens/map/unlock/level_unlocker.h"
#include "screens/map/unlock/new_levels_popups.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

/// A fling carries far on a map this long.
constexpr float FlingLeftAfterASecond = 0.2f, WheelStep = 340;

// Button_UnlockLevels runs the same update alone; this one also goes to the map scene once the
// update call has returned.
void UnlockNewLevelsThenReloadMap() {
    LevelUnlocker::Find().UpdateLevelsOrOpenMarket();
    SceneController::Instance->GoToMap();
}

/// Holds the countdown still, whatever the day on which it is pictured.
void PreviewCountdown(SceneObject& content) {
    content.Require<NewLevelsTimer>().SetEnabled(false);
    content.Require<NewLevels2Popup>().countdownText->SetText(NewLevelsTimer::GetDayText(6));
}

// The sides, the scroll view and the cloud become children of the land in that order. The manager
// and its drag input hang on the root instead, outside the land's canvas.
MapRecyclingManager& AddScroller(SceneObject& root, SceneObject& land) {
    auto& map = root.AddChild("MapRecyclingManager").Add<MapRecyclingManager>();
    MapSides::AddTo(land, map);
    Ref<RectTransform> content;
    // The patterns' box is anchored and pivoted at its top, so a change of its height moves only
    // the lower edge.
    Box({Box().Named("Patterns").At(Anchor::Top).Pivot(Anchor::Top).Bind(&content)})
        .Named("Scroll")
        .Stretch()
        // The screen's edge cuts it, or the band that a strip keeps at its foot.
        .Clipped()
        .Add<RecyclingScrollView>()
        .Bind(&map.scrollView)
        .AddTo(land);
    // Both content and map.scrollView are bound by the widget tree above, so these lines can't
    // come before AddTo.
    map.scrollView->content = content;
    map.scrollView->movement = ScrollView::Movement::Clamped;
    map.scrollView->decelerationRate = FlingLeftAfterASecond;
    map.scrollView->wheelStep = WheelStep;

    map.DragInput = map.Object().AddChild("DragInput");
    // The swipe handler's object starts switched off, as the map isn't frozen at first.
    map.DragInput->SetActive(false);
    map.DragInput->Add<MapDraggingHandler>();

    // The limiter's Update uses the cloud without a null test, so the cloud is handed over as soon
    // as the component exists.
    map.Object().Add<MapMoveUpLimtter>().levelUnlockCloud = LevelUnlockCloud::AddTo(land);
    return map;
}

/// What an empty map says, until the map comes and fills it: a notice over the backdrop of the player's landscape.
/// It sits low, clear of the side buttons, which hang from the top of the screen.
Widget MissingMapNotice() {
    // Counted downwards as a positive number and negated where the notice is placed, since y grows
    // upwards.
    constexpr float NoticeBelowMiddle = 330;
    constexpr Color CloudTint = Color::Hex(0xe4dcff);
    const Widget notice = Dialog(Phrase("WORLD MAP"),
                                 {
                                     Box({Icon("kit/cloud", 360).At(Anchor::Center).Tinted(CloudTint),
                                          Spinner(116).At(Anchor::Center, {0, -6}).Tinted(Color::Hex(0x7b68d8))})
                                         .Size(360, 205),
                                     Paragraph(Phrase("The map could not be loaded yet. It will appear by itself as "
                                                      "soon as the connection is back.")),
                                 },
                                 {.closable = false});
    // A stored level of 0 or less counts as level 1, so the landscape lookup gets a level number
    // of at least 1.
    const int level = std::max(StaticPlayerPref::OpenLevel(), 1);
    // Starts hidden; AddMapScreen binds it to the manager's missingNotice, through which it can be
    // shown.
    return Box({MapSides::Backdrop(gameplay::LandscapeOfLevel(level).backdrop),
                Widget(notice).At(Anchor::Center, {0, -NoticeBelowMiddle})})
        .Named("MapMissing")
        .Stretch()
        .Hidden();
}

// A click runs the manager's FirstSlide. The button starts hidden, and both the player icon and
// mapCanvasManager end up with a reference to this same object.
Widget GoHomeButton(MapRecyclingManager& map) {
    return Tappable(Icon("kit/round_cream", 160)
                        .With({Icon("figures/chick/portrait", 104).At(Anchor::Center, {0, 8}),
                               Icon("map/pin", 74).At(Anchor::TopRight, {-20, -18}).Add<Bob>(Vec2(0, 5))}))
        .Named("GoHome")
        .Dock(Anchor::BottomRight, {-30, 40})
        .Hidden()
        .OnClick(&map, &MapRecyclingManager::FirstSlide);
}

}  // namespace

void RegisterMapPopups() {
    PopupCatalogue::Add<NewLevels2Popup>(PopupRole::NewLevels2, In::Map, {.previewShown = PreviewCountdown});
    PopupCatalogue::Add<NewLevels>(PopupRole::UnlockLevels, In::Map);
    PopupCatalogue::Add<NewLevelsLoading>(PopupRole::LoadingScreen, In::Map, {.canCloseWithDeviceBack = false});
    PopupCatalogue::Add<BigUpdatePopup>(PopupRole::BigUpdate, In::Map);
    ButtonListenerManager::Register(Buttons::Button_UnlockLevels,
                                    [] { LevelUnlocker::Find().UpdateLevelsOrOpenMarket(); });
    // The binder returns the function to run instead of running it, so the log line tells of the
    // binding and not of the unlock itself.
    ButtonListenerManager::RegisterBinder(Buttons::Button_OpenNewLevels, [](const Popup*) {
        Log::Info("Button_OpenNewLevels is working");
        return UnlockNewLevelsThenReloadMap;
    });
}

MapUIStaticObjects& AddMapScreen(SceneObject& root) {
    root.AddChild("LevelsMap").Add<LevelsMap>();
    // The land gets a canvas of its own on the background layer, which keeps the map beneath the
    // screen's buttons on the UI layer.
    SceneObject& land = root.AddChild("Land").Add<Canvas>(SortingLayer::Background).Object();
    MapRecyclingManager& map = AddScroller(root, land);

    auto& icon = land.AddChild("PlayerIcon").Add<MainIconMove>();
    // The avatar component is added to the icon's object first, because Layout takes it as its
    // argument; the resulting widget then goes onto that same object.
    icon.Layout(icon.Object().Add<cloud::PlayerAvatar>()).AddTo(icon.Object());
    // Relies on AddScroller having set the scroll view's content.
    icon.levelButtons = map.scrollView->content->Object();

    // Just under the wallet's bars.
    SceneObject& canvas = root.AddChild("Canvas").Add<Canvas>(SortingLayer::UI, -1).Object();
    // MapObjectsController::CanvasTransform looks this object up by the name "Canvas", so renaming
    // it would leave that search empty.
    auto& features = canvas.Add<MapUIStaticObjects>();
    // clang-format off
    Box({
        // Under the bars and buttons, which still work without a map.
        MissingMapNotice().Bind(&map.missingNotice),
        Icon("map/top_shade").Named("TopBar").Span(Anchor::Top).Set<Image>([](Image& shade) { shade.fit = ImageFit::Stretch; }),
        IconButton("icons/settings", Hue::Blue, 124).Named("Settings").Dock(Anchor::TopRight, {-30, -26})
            .Add<ButtonListeners>(Buttons::Button_OpenGameSettings).Bind(&canvas.Add<MapSettingsButtonUI>().settingsButton),
        GoHomeButton(map).Bind(&icon.gotoHomeButton),
        cloud::MapAccountButtons().Dock(Anchor::BottomLeft, {30, 40}),
        features.Layout(),
        Box().Named("InputBlock").Stretch().BlocksPointer().SortAt(SortingLayer::Overlay).Hidden().Bind(&icon.inputBlock),
    }).Named("Screen").Stretch().AddTo(canvas);
    // clang-format on
    map.loading = content::LoaderUI::AddTo(canvas);

    // These assignments must follow the building of the screen above, which binds gotoHomeButton,
    // CampaignMapButton and the feature places. PlaceOf dereferences its place, so an earlier call
    // would meet an empty reference.
    auto& buttons = canvas.Add<mapCanvasManager>();
    buttons.goToIcon = icon.gotoHomeButton;
    // This is the place that StaticObjectControl shows and hides, not the button that a feature
    // builds inside it.
    buttons.piggyMapButton = features.PlaceOf(MapButton::PiggyMapButton);
    buttons.CampaignButton = features.CampaignMapButton;
    buttons.rewardGameButton = features.PlaceOf(MapButton::RewardMapButton);
    // Both holders refer to the same reward place, so switching it through one is seen through the
    // other.
    canvas.Add<MapObjectsController>().rewardGameButton = buttons.rewardGameButton;
    return features;
}

void AddLevelStars(SceneObject& root) {
    // The starter keeps its object across scenes, so adding it in the first scene is enough.
    root.AddChild("LevelStarStarter").Add<LevelStarStarter>();
}

}  // namespace glimmer::ui
