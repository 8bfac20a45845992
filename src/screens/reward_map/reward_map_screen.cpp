/*
 * Draws the reward map's road and timers and its button on the world map, and runs the steps that
 * follow once the scene has loaded. The progress kept by the manager decides which levels are
 * locked, where the player's icon stands and which level is offered next. DataChanged makes the
 * level buttons, the timer bar and the world map's pointer look again. The steps move the icon,
 * hand out the gift or offer a level, and answer with completed or with no action.
 * AddRewardMapScreen fills the references that the icon's walk relies on.
 */
#include "screens/reward_map/reward_map_screen.h"

#include <algorithm>
#include <cmath>

#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/countdown_text.h"
#include "platform/graphics/particle_system.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "screens/map/levels_map.h"
#include "ui/popup_stack/device_back_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/cover_screen.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::ui {
namespace {

using features::RewardMapManager;

constexpr const char* BackdropArt = "backdrops/blossom";
constexpr Vec2 BackdropSize{1920, 2520};
constexpr double StartDelay = 1;

/// The road climbs from the bottom left to the chest at the top.
constexpr Vec2 LevelPlaces[] = {{-250, -660}, {110, -590}, {320, -430}, {60, -300}, {-280, -170},
                                {-90, -20},   {250, 70},   {330, 250},  {20, 330},  {-290, 420}};
constexpr Vec2 ChestPlace{40, 560};
constexpr float IconLift = 140;
const Art StarLooks[] = {"map/stars_0", "map/stars_1", "map/stars_2", "map/stars_3"};
// The last index of StarLooks; the two must change together.
constexpr int MostStars = 3;

RewardMapManager& Manager() {
    return *RewardMapManager::Instance();
}

// The number of levels won, read afresh on every call. At 4, levels 1 to 4 are won and level 5 is
// next.
int Progress() {
    return Manager().RewardMapData().progress;
}

/// Logged once; the caller stops counting. The clock was set back.
std::optional<TimeSpan> TryRemaining() {
    try {
        return Manager().RemainingTime();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

// The hours come in separately because Minutes() and Seconds() hold just their own part of the
// span, while the hours may run past 23. The width of 2 is a minimum, so 120 hours still print in
// full.
std::string Clock(int hours, const TimeSpan& remaining) {
    return fmt::format("{:02}:{:02}:{:02}", hours, remaining.Minutes(), remaining.Seconds());
}

/// Dots between two levels, so that the road reads as one.
Widgets Trail() {
    Widgets dots;
    const auto step = [&](Vec2 from, Vec2 to) {
        for (const float share : {0.3f, 0.5f, 0.7f}) {
            dots.push_back(
                Icon("kit/dot", 26).Tinted(Color::Hex(0xfff3c4, 0.85f)).At(Anchor::Center, glm::mix(from, to, share)));
        }
    };
    // Ten places give nine gaps of three dots, and the step to the chest adds three more, 30 in
    // all. Between levels 1 and 2 the middle dot lies at (-70, -625).
    for (std::size_t i = 1; i < std::size(LevelPlaces); ++i) step(LevelPlaces[i - 1], LevelPlaces[i]);
    step(LevelPlaces[std::size(LevelPlaces) - 1], ChestPlace);
    return dots;
}

ParticleRecipe Fireflies() {
    return {.art = "effects/glow",
            .rate = 4,
            .loop = true,
            .prewarm = true,
            .life = {3, 6},
            .speed = {10, 40},
            .area = {1200, 1700},
            .size = {20, 48},
            .colors = {Theme::Gold, Color::Hex(0xd8ff9a)},
            .alphaOverLife = {0, 1, 0.4f, 1, 0},
            .additive = true};
}

}  // namespace

// A span below zero is raised to zero first, so a map that has just run out never shows a negative
// time.
std::string RewardMapRemainingText(TimeSpan remaining) {
    return CountdownText(std::max(remaining, TimeSpan::Zero()));
}

// The cast drops the fraction of the total hours and the minutes fill it in: 49.5 hours read
// "49:30:00". The end is handled first, since a negative span would put minus signs into the
// parts.
std::string RewardMapBarText(TimeSpan remaining) {
    if (remaining <= TimeSpan::Zero()) return Clock(0, TimeSpan::Zero());
    return Clock(static_cast<int>(remaining.TotalHours()), remaining);
}

// The button on the world map.

Widget RewardMapButton::Face() {
    // The component is added before its layout is built, because Layout binds the label and the
    // arrow into the fields of that very component.
    return Stack({}).Named("RewardMap").Prepare([](SceneObject& object) {
        object.Add<RewardMapButton>().Layout().AddTo(object);
    });
}

Widget RewardMapButton::Layout() {
    return Tappable(Column({Icon("map/reward_map", 160).Add<Bob>(Vec2(0, 5), 2.4f),
                            Text("", Theme::LightNote).FontSize(32).OneLine().Bind(&timerText)},
                           -14)
                        .With({Icon("icons/arrow", 90)
                                   .Rotate(90)
                                   .At(Anchor::Right, {70, 10})
                                   .Add<Bob>(Vec2(16, 0), 1.2f)
                                   .Hidden()
                                   .Bind(&tutorialArrow)}))
        .Named("OpenRewardMap")
        .Width(180)
        .Add<ButtonListeners>(Buttons::Button_OpenRewardGamePopup);
}

// Listens from the start until it is destroyed, not just while it is enabled. The arrow is set
// once by hand, as DataChanged tells of later changes alone.
void RewardMapButton::OnStart() {
    ShowPointer();
    StartRoutine(CountDown());
    RewardMapManager::DataChanged.Subscribe(this, &RewardMapButton::ShowPointer);
}

void RewardMapButton::OnDestroy() {
    RewardMapManager::DataChanged.Unsubscribe(this);
}

// The flag goes straight to SetActive: true shows the arrow, false hides it.
void RewardMapButton::CloseTutorial(bool close) {
    tutorialArrow->SetActive(close);
}

// Once the player has opened a level beyond the first milestone, the tutorial counts as shown.
// With that milestone at 20, a last opened level of 21 sets the flag and hides the arrow; at 20
// the flag stays as it was.
void RewardMapButton::ShowPointer() {
    if (Manager().indexProvider.FirstMilestoneLevel() < StaticPlayerPref::LastOpenedLevel()) {
        StaticPlayerPref::SetIsRewardMapTutorialShown(true);
    }
    CloseTutorial(!StaticPlayerPref::IsRewardMapTutorialShown());
}

// Ends in one of two ways: a time that can't be read leaves the last text standing, and a time
// that has run out hides the whole button. Otherwise the text is renewed every second.
Routine RewardMapButton::CountDown() {
    while (true) {
        const std::optional<TimeSpan> remaining = TryRemaining();
        if (!remaining) co_return;
        if (*remaining <= TimeSpan::Zero()) {
            Object().SetActive(false);
            co_return;
        }
        timerText->SetText(RewardMapRemainingText(*remaining));
        co_await WaitFor::Seconds(1);
    }
}

// The timer bar.

void RewardMapTimerBar::OnEnable() {
    Restart();
    RewardMapManager::DataChanged.Subscribe(this, &RewardMapTimerBar::Restart);
}

void RewardMapTimerBar::OnDisable() {
    RewardMapManager::DataChanged.Unsubscribe(this);
}

// Count ends by itself at zero or on an error, so new data needs a new run. The old run is stopped
// first, or two loops would write to the same label.
void RewardMapTimerBar::Restart() {
    timer.Stop();
    timer = StartRoutine(Count());
}

// The text is written before the end is tested, so the bar stays up and comes to rest on
// "00:00:00", where the world map's button hides instead.
Routine RewardMapTimerBar::Count() {
    while (true) {
        const std::optional<TimeSpan> remaining = TryRemaining();
        if (!remaining) co_return;
        timerText->SetText(RewardMapBarText(*remaining));
        if (*remaining <= TimeSpan::Zero()) co_return;
        co_await WaitFor::Seconds(1);
    }
}

// The level buttons.

Widget RewardMapLevelButton::Face(int levelNumber) {
    // The level number is captured by value, since the callback may run after Face has returned.
    // The component must exist before the boxes are built, because they bind their parts into it.
    return Stack({}).Named(fmt::format("Level{}", levelNumber)).Prepare([levelNumber](SceneObject& object) {
        auto& button = object.Add<RewardMapLevelButton>(levelNumber);
        // The button scales its face to the pointer itself, so it takes none of the kit's press feel.
        // clang-format off
        Box({
            Box({
                Icon("map/level_open", 160).Bind(&button.buttonImage),
                Text(levelNumber, Theme::Number).Offset({0, 6}).Bind(&button.levelText),
                Icon(StarLooks[0], 130).At(Anchor::Center, {0, -78}).Bind(&button.starsImage),
            }).Named("Face").Size(160, 160).Bind(&button.face),
            Box().Size(10, 10).At(Anchor::Center, {0, IconLift}).Bind(&button.playerIconTargetTransform),
        }).Size(160, 160).BlocksPointer().Add<Button>().BuildOn(object);
        // clang-format on
        object.Get<HitArea>()->minSize = Vec2(Theme::MinTapSize);
        object.Get<Button>()->Used.Subscribe(&button, PlayClick);
    });
}

// The next level is open as well as the won ones. With 4 won, level 5 gives 5 < 5 and is open,
// while level 6 gives 5 < 6 and is locked.
bool RewardMapLevelButton::IsLocked() const {
    return Progress() + 1 < levelNumber;
}

void RewardMapLevelButton::ShowMenuPlay() {
    if (!IsLocked()) LevelsMap::OnLevelSelected(levelNumber);
}

void RewardMapLevelButton::OnStart() {
    // The Button sits on the box inside this object, so it is looked up among the children.
    Object().GetInChildren<Button>()->Clicked.Subscribe(this, &RewardMapLevelButton::ShowMenuPlay);
    SetVisuals();
}

void RewardMapLevelButton::OnEnable() {
    SetVisuals();
    RewardMapManager::DataChanged.Subscribe(this, &RewardMapLevelButton::SetVisuals);
}

void RewardMapLevelButton::OnDisable() {
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMapLevelButton::SetVisuals() {
    buttonImage->SetSprite(IsLocked() ? buttonLockSprite : buttonUnlockSprite);
    levelText->SetNumber(levelNumber);
    // Only won levels show their stars; the claim of a finished map clears them.
    const int stars = Progress() >= levelNumber ? Preferences::GetInt(RewardMapManager::StarsKey(levelNumber)) : 0;
    // The clamp keeps the index within the four looks whatever number is stored: 5 shows the look
    // for three stars. At zero or below, the next line hides the image.
    starsImage->SetSprite(StarLooks[std::clamp(stars, 0, MostStars)]);
    starsImage->SetEnabled(stars > 0);
}

void RewardMapLevelButton::OnPointerEnter(const PointerEvent&) {
    Scale(hoverScale);
}

void RewardMapLevelButton::OnPointerDown(const PointerEvent&) {
    Scale(clickScale);
}

void RewardMapLevelButton::OnPointerUp(const PointerEvent&) {
    // Back to the hover size and not to 1, because the pointer is still over the button; leaving
    // it restores 1.
    Scale(hoverScale);
}

void RewardMapLevelButton::OnPointerExit(const PointerEvent&) {
    Scale(1);
}

// Sets the scale outright, so repeated events don't add up. The icon's target lies beside the face
// and not inside it, so the place where the player stands doesn't move with a press.
void RewardMapLevelButton::Scale(float factor) {
    face->SetLocalScale(factor);
}

// The green of the reward map's gift popups.

void UIColorChanger::OnCreate() {
    // Replaces the image's colour once, as the component is created, and does nothing on an object
    // without an image.
    if (auto* image = Object().Get<Image>()) image->color = _rewardMapColor;
}

void RewardMapGiftTint::OnEnable() {
    PopupManager::PopupOpened.Subscribe(this, &RewardMapGiftTint::Tint);
}

void RewardMapGiftTint::OnDisable() {
    PopupManager::PopupOpened.Unsubscribe(this);
}

// The two gift popups are told apart from others by their pointers. A popup may open again with
// the same object, so a glow that already carries the changer gets no second one.
void RewardMapGiftTint::Tint(const Popup* opened) {
    if (!opened || !opened->ObjectInScene) return;
    if (opened != PopupReferenceHolderRewardMap::MiniGiftStar() &&
        opened != PopupReferenceHolderRewardMap::MiniGiftBoosters())
        return;
    // The glows behind the gifts; the panel stays cream, so that its text still reads.
    for (Image* image : opened->ObjectInScene->GetAllInChildren<Image>()) {
        if (image->Object().name == "Glow" && !image->Object().Get<UIColorChanger>())
            image->Object().Add<UIColorChanger>();
    }
}

// The player's icon and the three steps.

void RewardIconMove::SetDestination() {
    // Held by value in the report below, which the tween calls long after this method has
    // returned.
    const Ref<RewardMapPlayIconSequenceController> step = RewardMapPlayIconSequenceController::Instance;
    const auto report = [step](bool moved) {
        if (!step) return;
        moved ? step->OnSequenceElementCompleted() : step->OnSequenceElementNoAction();
    };
    const int progress = Progress();
    const auto seat = [this](SceneObject& target) {
        rewardIcon->SetParent(&target, false);
        rewardIcon->SetLocalPosition({});
    };
    // With nothing won there is no level to walk from, and the lookup of progress - 1 further down
    // would be out of range.
    if (progress == 0) {
        seat(*rewardMapLevelButtons.front()->playerIconTargetTransform);
        return report(false);
    }
    // With 10 of 10 won, 11 > 10 picks the place by the chest, as index 10 is past the last
    // button. With 4 won, index 4 is level 5, the next to play.
    const bool completed = progress + 1 > std::ssize(rewardMapLevelButtons);
    SceneObject& target = completed ? *finalTarget : *rewardMapLevelButtons.at(progress)->playerIconTargetTransform;
    // Without a fresh win the icon is simply put in its place, with no walk.
    if (!Manager().IsLastOpenLevelIncreased) {
        seat(target);
        return report(false);
    }
    // The order matters. The icon first stands on the level just won, then joins its target while
    // keeping that position, so that moving to local zero is the walk. After the fourth win it
    // goes from index 3 to index 4.
    rewardIcon->SetPosition(rewardMapLevelButtons.at(progress - 1)->PlayerIconTargetPosition());
    rewardIcon->SetParent(&target, true);
    // An earlier walk must end first, or two tweens would pull at the same icon.
    move.Kill();
    move = Tween::LocalMove(*rewardIcon, {}, movementTimeModifier).SetEase(Ease::InOutSine).OnComplete([report] {
        report(true);
    });
}

void RewardMapPlayIconSequenceController::OnCreate() {
    if (!ClaimSlot(Instance, Duplicate::DestroysItself)) return;
}

void RewardMapPlayIconSequenceController::MovePlayerIcon() {
    // Without a mover nothing else would report for this step, so it answers for itself.
    if (!rewardIconMove) return OnSequenceElementNoAction();
    rewardIconMove->SetDestination();
}

void RewardMapGiftSequenceController::OpenGiftPopup() {
    const Popup* gift = PopupReferenceHolderRewardMap::MenuGift();
    if (!Manager().IsCurrentRewardMapCompleted() || !gift || !PopupManager::Instance)
        return OnSequenceElementNoAction();
    // Listens before the popup opens and lets other popups close unheeded. The step is completed
    // when the gift itself closes, and it stops listening first, so it reports once.
    PopupManager::PopupClosed.Subscribe(this, [this, gift](const Popup* closed) {
        if (closed != gift) return;
        PopupManager::PopupClosed.Unsubscribe(this);
        OnSequenceElementCompleted();
    });
    PopupManager::Instance->OpenPopup(gift);
}

// A step that is switched off while its popup is still open must not be called back later.
void RewardMapGiftSequenceController::OnDisable() {
    PopupManager::PopupClosed.Unsubscribe(this);
}

void RewardMapMenuPlaySequenceController::OpenMenuPlayPopup() {
    const Popup* menuPlay = PopupReferenceHolderRewardMap::MenuPlay();
    if (Manager().IsCurrentRewardMapCompleted() || !menuPlay || !PopupManager::Instance)
        return OnSequenceElementNoAction();
    // Subscribed before the look at the stack, so that a popup the player has already opened also
    // completes this step when it closes.
    PopupManager::PopupClosed.Subscribe(this, [this, menuPlay](const Popup* closed) {
        if (closed != menuPlay) return;
        PopupManager::PopupClosed.Unsubscribe(this);
        OnSequenceElementCompleted();
    });
    // A level that the player chose meanwhile is the one selection: the offer waits for its popup.
    const std::vector<const Popup*> open = PopupManager::Instance->PopupStack();
    if (std::ranges::find(open, menuPlay) != open.end()) return;
    // With 4 levels won this selects level 5. It is set before the popup opens.
    StaticPlayerPref::SelectedLevel = Progress() + 1;
    PopupManager::Instance->OpenPopup(menuPlay);
}

void RewardMapMenuPlaySequenceController::OnDisable() {
    PopupManager::PopupClosed.Unsubscribe(this);
}

// The scene's own steps and taps.

void RewardMapSequenceManager::StartMapSequenceCor() {
    StartRoutine(StartAfterTheCurtain());
}

Routine RewardMapSequenceManager::StartAfterTheCurtain() {
    co_await WaitFor::Seconds(StartDelay);
    // Checked after the wait, as the reference may be empty; then no step runs.
    if (sequence) sequence->StartEventChain();
}

void RewardMapSequenceManager::OnEnable() {
    SceneController::OnSceneLoaded.Subscribe(this, &RewardMapSequenceManager::StartMapSequenceCor);
    // A tap opens the level start just when no popup is active, so it never lands on top of
    // another one.
    LevelsMap::LevelSelected.Subscribe(this, [](int) {
        const Popup* menuPlay = PopupReferenceHolderRewardMap::MenuPlay();
        if (menuPlay && PopupManager::Instance->ActivePopup() == nullptr) PopupManager::Instance->OpenPopup(menuPlay);
    });
    // Back leads to the world map, but not while a popup is active or the scene is already
    // changing; a second press during the change does nothing.
    DeviceBackManager::OnDeviceBack.Subscribe(this, [] {
        if (PopupManager::Instance->ActivePopup() || SceneController::Instance->IsChangingScene()) return;
        SceneController::Instance->GoToMap(SceneNames::Map);
    });
}

void RewardMapSequenceManager::OnDisable() {
    SceneController::OnSceneLoaded.Unsubscribe(this);
    LevelsMap::LevelSelected.Unsubscribe(this);
    DeviceBackManager::OnDeviceBack.Unsubscribe(this);
}

// The components that hold references are added before the widgets that bind into them. The level
// buttons are gathered last, as they don't exist until the tree has been built.
void AddRewardMapScreen(SceneObject& root) {
    SceneObject& screen = root.AddChild("RewardMap");
    screen.Add<Canvas>();
    auto& levels = screen.Add<LevelsMap>();
    levels.IsConfirmationEnabled = true;

    auto& mover = screen.Add<RewardIconMove>();
    Widgets road = Trail();
    for (int level = 1; level <= static_cast<int>(std::size(LevelPlaces)); ++level) {
        road.push_back(RewardMapLevelButton::Face(level).At(Anchor::Center, LevelPlaces[level - 1]));
    }
    // The icon's last stop is 150 to the left of the chest's centre and 40 above it, at (-110,
    // 600) on the road, so that it stands beside the chest.
    road.push_back(Shining(Icon("rewards/chest_royal", 230).Add<Bob>(Vec2(0, 8), 2.2f), 420)
                       .Named("FinalTarget")
                       .At(Anchor::Center, ChestPlace)
                       .With({Box().Size(10, 10).At(Anchor::Center, {-150, 40}).Bind(&mover.finalTarget)}));
    // The bob moves the picture inside, so that it never fights the walk, which moves the icon itself.
    road.push_back(Box({Box({Icon("map/player_marker").Size(130, 160),
                             Icon("figures/chick/portrait", 92).At(Anchor::Center, {0, 12})})
                            .Size(130, 160)
                            .Add<Bob>(Vec2(0, 8), 1.6f)})
                       .Named("PlayerIcon")
                       .Size(130, 160)
                       .SortAt(SortingLayer::UI, 5)
                       .Bind(&mover.rewardIcon));

    auto& timer = screen.Add<RewardMapTimerBar>();
    Box({
            Box({Icon(BackdropArt).Pivot(Anchor::Bottom).At(Anchor::Bottom).Add<CoverScreen>(BackdropSize),
                 Box().Named("Fireflies").At(Anchor::Center).Add<ParticleSystem>(Fireflies())})
                .Named("Scenery")
                .Stretch(),
            Box(road).Named("Road").Size(1080, 1600).At(Anchor::Center, {0, -40}),
            Row({Icon("icons/clock", 70), Text("", Theme::Timer).FontSize(50).Bind(&timer.timerText)}, 14)
                .Background("kit/pill")
                .Padding({36, 14, 36, 14})
                .Named("TimerBar")
                .Dock(Anchor::Top, {0, -190}),
            IconButton("icons/home", Hue::Orange)
                .Named("Home")
                .Add<ButtonListeners>(Buttons::Button_RewardMapQuit)
                .Dock(Anchor::BottomLeft, {36, 40}),
            IconButton("icons/settings", Hue::Blue)
                .Named("Settings")
                .Add<ButtonListeners>(Buttons::Button_OpenGameSettings)
                .Dock(Anchor::BottomRight, {-36, 40}),
        })
        .Named("Screen")
        .Stretch()
        .AddTo(screen);

    // The walk looks buttons up by index, with level 1 at index 0. The road added them in rising
    // order, and that order has to be kept here.
    for (RewardMapLevelButton* button : screen.GetAllInChildren<RewardMapLevelButton>()) {
        mover.rewardMapLevelButtons.emplace_back(button);
    }
}

}  // namespace glimmer::ui
