/*
 * Keeps the player's marker on a level button and, as a step in a sequence, hops it to the next
 * level when that one is unlocked. Seating makes the button the marker's parent, so it moves with
 * the map, and tilts it away from neighbouring buttons. A routine checks each frame whether the
 * marker is in view and swaps it with the button that leads back. During a hop a blocker is
 * active, and the step reports its end when the hop completes, or at once if there is none.
 */
#include "screens/map/main_icon_move.h"

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/log.h"
#include "screens/map/levels_map.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::ui {
namespace {

constexpr int CrownLooks = 3;
constexpr float MoveSeconds = 1, HopHeight = 46;
constexpr int Hops = 3;
/// How far the marker's middle floats above the button's.
constexpr float MarkerLift = 150, PortraitLift = 17;
constexpr Vec2 ParkingPlace{-7.15f, -5.91f};

/// The marker leans as little as it must to cover no other button.
float LeanAt(const SceneObject& button) {
    // Ordered by preference: among equally roomy leans max keeps the first, so upright wins
    // whenever it has full clearance, and smaller tilts win over larger ones.
    constexpr float Leans[] = {0, 30, -30, 55, -55, 80, -80, 100, -100}, Clearance = 150;
    const auto roomAt = [&button](float lean) {
        // The offset is in canvas units and positions are in world units, hence the division here
        // and the multiplication when distances are compared.
        const Vec2 marker = button.Position() + Rotated({0, MarkerLift + PortraitLift}, lean) / CanvasUnitsPerWorldUnit;
        // Room beyond the clearance earns nothing. If upright gives 90 and both 30 and -30 reach
        // 150, the result is 30.
        float room = Clearance;
        // The search covers everything under the button's grandparent, the button itself included.
        // That one never limits the result, since the marker's middle is 150 + 17 = 167 units from
        // it, beyond the clearance of 150.
        for (const MapLevel* other : button.Parent()->Parent()->GetAllInChildren<MapLevel>()) {
            if (!other->IsActive()) continue;
            room = std::min(room, glm::distance(marker, other->Object().Position()) * CanvasUnitsPerWorldUnit);
        }
        return room;
    };
    return std::ranges::max(Leans, {}, roomAt);
}

}  // namespace

Widget MainIconMove::Layout(cloud::PlayerAvatar& avatar) {
    Widgets parts{Icon("figures/chick/portrait", 108).Named("Character").Bind(&avatar.imageRooster),
                  Box({Icon(Art{}, 96).Named("Profile").Bind(&avatar.fbImage)}).Hidden().Bind(&avatar.imageAvatar)};
    for (int look = 1; look <= CrownLooks; ++look) {
        parts.push_back(Icon(fmt::format("rewards/crown_{}", look), 104)
                            .At(Anchor::Center, {24, 84})
                            .Rotate(-16)
                            .Hidden()
                            .Bind(&avatar.crownImages));
    }
    // Bound separately from the frame so that SitOn can turn the picture against the lean.
    const Widget picture = Box(parts).At(Anchor::Center, {0, PortraitLift}).Bind(&portrait);
    return Box({Box({Icon("map/player_marker").Stretch().Bind(&avatar.defaultFrame),
                     Icon("map/player_marker_gold").Stretch().Hidden().Bind(&avatar.goldenFrame), picture})
                    .Size(150, 184)
                    .At(Anchor::Center, {0, MarkerLift})
                    .Add<Bob>(Vec2(0, 8), 1.6f)})
        .Named("OffsetObject")
        .SortAt(SortingLayer::Foreground, 2)
        .Hidden()
        .Bind(&OffsetObject);
}

void MainIconMove::OnCreate() {
    ClaimSlot(Instance);
}

void MainIconMove::OnEnable() {
    // Remembered on enabling; the hop later compares it with the unlocked level and heads for the
    // one after it.
    lastOpenedLevel = StaticPlayerPref::LastOpenedLevel();
}

void MainIconMove::OnStart() {
    MapRecyclingManager::Instance->StartRoutine(WatchVisibility());
}

Routine MainIconMove::WatchVisibility() {
    // The wait sits in the loop's step, so the continue below also waits a frame instead of
    // spinning.
    for (;; co_await WaitFor::NextFrame()) {
        const MapLevel* seat = Object().Parent()->Get<MapLevel>();
        if (!seat) continue;
        // A recycled button takes the icon along to a level that isn't the player's.
        const bool isOwnLevel = seat->Number == seatedLevel;
        const Rect bounds = RectTransform::Of(OffsetObject->Child(0)).WorldRect();
        const Rect view = View::Current().world;
        // Either the marker's rectangle or the seat's own position in view is enough.
        const bool isSeen =
            isOwnLevel && Object().IsActive() && (view.Overlaps(bounds) || view.Contains(Object().Position()));
        OffsetObject->SetActive(isSeen);
        gotoHomeButton->SetActive(!isSeen);
    }
}

SceneObject* MainIconMove::GetCurrentLevelButtonTransform() const {
    // Cells are reused, so the button is looked up anew on each call rather than kept.
    const Ref<MapLevel> button = MapRecyclingManager::Instance->GetLevelButton(StaticPlayerPref::OpenLevel()).Data();
    return button ? &button->Object() : nullptr;
}

SceneObject* MainIconMove::GetOpenLevelButtonTransform() const {
    SceneObject* named = levelButtons->Find(GetLevelString(StaticPlayerPref::OpenLevel()));
    return named ? named : GetCurrentLevelButtonTransform();
}

std::string MainIconMove::GetLevelString(int level) {
    // Pads to two digits and treats anything below 1 as 1: 7 gives "Level07", 0 gives "Level01",
    // 123 gives "Level123".
    return fmt::format("Level{:02}", std::max(level, 1));
}

void MainIconMove::MoveCharacterWithSliding(float distance) {
    Object().SetLocalPosition(Object().LocalPosition() + Vec2(0, distance));
}

bool MainIconMove::IsIconHidden() const {
    const Vec2 position = Object().Position();
    // One matching coordinate is enough, so the icon counts as hidden anywhere on either of the
    // two lines through the parking place.
    return Approximately(position.x, ParkingPlace.x) || Approximately(position.y, ParkingPlace.y);
}

void MainIconMove::GoToCurrentLevelButton() {
    SceneObject* button = GetCurrentLevelButtonTransform();
    // An active blocker means a hop is under way, and reseating the icon now would disturb it.
    if (!button || inputBlock->IsActiveSelf()) return;
    SitOn(*button, 0);
    // Zero is the button's own position, because the button has just become the parent.
    Object().SetLocalPosition({});
    OffsetObject->SetActive(true);
    gotoHomeButton->SetActive(false);
}

void MainIconMove::SitOn(SceneObject& button, float seconds) {
    Object().SetParent(&button);
    // WatchVisibility compares this number with the button's current one to notice that the cell
    // was reused for another level.
    seatedLevel = button.Require<MapLevel>().Number;
    const auto lean = [this](float degrees) {
        OffsetObject->SetLocalRotation(degrees);
        // The opposite turn keeps the picture upright: a lean of 30 turns it by -30.
        portrait->SetLocalRotation(-degrees);
    };
    // Without a duration the lean is applied at once and no tween is made.
    if (seconds == 0) return lean(LeanAt(button));
    Tween::Value(this, OffsetObject->LocalRotation(), LeanAt(button), seconds, lean);
}

void MainIconMove::PlayerIconSequenceStart() {
    // True means a hop has started and will report its own end. False must be reported here, or
    // the sequence would go on waiting for this step.
    const bool moves = MoveToNextLevelButton();
    inputBlock->SetActive(moves);
    if (!moves) OnSequenceElementNoAction();
}

bool MainIconMove::MoveToNextLevelButton() {
    if (!content::LevelUnlockManager2::Instance) {
        Log::Error("LevelUnlockManager1 Instance null!");
        return false;
    }
    const int unlocked = content::LevelUnlockManager2::Instance->UnlockedLevel();
    Log::Info("Last available level : {}", unlocked);
    // With 20 both last opened and unlocked, level 21 is still locked and the icon stays.
    if (lastOpenedLevel >= unlocked) {
        Log::Info("Next Level is Locked. lastAvailableLevel :.{}", unlocked);
        return false;
    }
    if (StaticPlayerPref::OpenLevel() < lastOpenedLevel) return false;

    // The open level moves on before the lookup, which finds its button by the open level.
    LevelsMap::SetOpenLevel(lastOpenedLevel + 1);
    SceneObject* button = GetCurrentLevelButtonTransform();
    if (!button) return false;
    SitOn(*button, MoveSeconds);
    // Less than one unit from the seat there is nothing to hop, though the lean begun by SitOn
    // still plays out.
    if (glm::length(Object().LocalPosition()) < 1) return false;

    // The target is the parent's origin, so the hop ends on the button even if the map scrolls
    // meanwhile.
    Tween::LocalJump(Object(), {}, HopHeight, Hops, MoveSeconds).OnComplete([this] {
        Log::Info("Player icon move completed.");
        // Touches are let through again before the sequence hears that the step is done, so
        // whatever it starts next isn't blocked by this step.
        inputBlock->SetActive(false);
        OnSequenceElementCompleted();
    });
    return true;
}

}  // namespace glimmer::ui
