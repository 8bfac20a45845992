/*
 * Brings the open level's button to its resting height in two stages. Slide moves the content in
 * coarse steps until the wanted pattern is in sight and its cell is filled, then starts FineSlide,
 * which nudges the button towards its target for a short while. Starting a new slide stops both
 * stages of the old one. OpeningOffset computes such a position directly, without moving anything.
 */
#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/input/input.h"
#include "platform/runtime/time.h"
#include "screens/map/main_icon_move.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_cell.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/scroller/recycling_scroll_view.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::ui {
namespace {

/// Screen height over width.
constexpr float TabletAspect = 1.51f, TallPhoneAspect = 1.81f;

struct Centring {
    float tolerancePixels;
    /// World units a frame.
    float step;
};
// The bottom pattern gets three times the tolerance and twice the step.
constexpr Centring UsualCentring{80, 0.4f}, BottomCentring{240, 0.8f};
constexpr double CentringSeconds = 2, SeatIconDelay = 0.2;
constexpr float WakingNudge = 0.1f;

float Aspect() {
    return static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
}

bool IsPlayerScrolling() {
    return Input::PointerHeld() || Input::Wheel() != 0;
}

}  // namespace

bool RestingRatios::IsTablet() {
    return Aspect() < TabletAspect;
}

// A screen of 4:3 (1.33) counts as a tablet, 16:9 (1.78) takes the low resolution ratio, and
// 19.5:9 (2.17) the normal one.
float RestingRatios::ForScreen() const {
    if (IsTablet()) return tablet;
    return Aspect() > TabletAspect && Aspect() < TallPhoneAspect ? lowResolutionPhone : normalResolution;
}

float MapRecyclingManager::ScreenRatio() const {
    return isLastAvailblePatternIsLoaded ? lastPatternRatios.ForScreen() : normalLevelRatio;
}

// With ids 2, 1 and 0 for levels 1-10, 11-20 and 21-30: open level 5 with 10 unlocked gives 2, as
// both lie in one pattern; with 15 unlocked it gives 1, one pattern higher. The map must not be
// empty.
int MapRecyclingManager::FirstPatternOfPool() const {
    const int id = NearestPattern(StaticPlayerPref::OpenLevel() + 1).ID;
    return NearestPattern(content::LevelUnlockManager2::Instance->UnlockedLevel()).ID == id ? id : id - 1;
}

float MapRecyclingManager::OpeningOffset() const {
    const PatternInfo& pattern = NearestPattern(StaticPlayerPref::OpenLevel());
    // An open level beyond the map gets the nearest pattern, so it is clamped too, or the index
    // into `Positons` would run past the end.
    const int level = std::clamp(StaticPlayerPref::OpenLevel(), pattern.startIndex, pattern.endIndex);
    // The button's distance below the content's top; its y is negative downwards. Two rows down at
    // a height of 1000, with y -300, it is 2300. In a view 2000 high with ratio 0.3, 1400 is taken
    // off, and the offset is 900.
    const float depth =
        (pattern.ID - scrollView->TopIndex()) * PatternHeight - pattern.Positons[level - pattern.startIndex].y;
    // Judged by ids, because the flag that ScreenRatio reads is set only once a cell has been
    // filled.
    const bool isNearEnd = GetLastAvailablePatternIndex() + 1 >= scrollView->TopIndex() - 1;
    return depth -
           (1 - (isNearEnd ? lastPatternRatios.ForScreen() : normalLevelRatio)) * scrollView->Viewport().Size().y;
}

RoutineHandle MapRecyclingManager::SlideToCurrentLevelID() {
    if (GetItemCount() == 0) return {};
    coarseSlide.Stop();
    fineSlide.Stop();
    // Aims at the level after the open one, while FineSlide centres the open level itself. The two
    // may lie in neighbouring patterns.
    return coarseSlide = StartRoutine(Slide(NearestPattern(StaticPlayerPref::OpenLevel() + 1).ID));
}

void MapRecyclingManager::FirstSlide() {
    StartRoutine(SlideAndSeatIcon());
}

Routine MapRecyclingManager::SlideAndSeatIcon() {
    co_await SlideToCurrentLevelID();
    co_await WaitFor::Seconds(SeatIconDelay);
    MainIconMove::Instance->GoToCurrentLevelButton();
}

Routine MapRecyclingManager::Slide(int id) {
    for (;; co_await WaitFor::NextFrame()) {
        if (scrollView->Cells().empty()) continue;
        const Rect view = scrollView->Viewport();
        // Content y falls downwards: two rows below the top at a height of 1000 gives -2000.
        const float top = -(id - scrollView->TopIndex()) * PatternHeight;
        if (top > view.min.y && top - PatternHeight < view.max.y) {
            // In sight but not yet filled, the pattern is waited for without further movement.
            if (IsTheCurrentPageIsLoaded(id)) break;
        } else {
            scrollView->StopMovement();
            scrollView->OnValueChangedListener(top > view.min.y ? -scrollSpeed : scrollSpeed);
        }
    }
    scrollView->StopMovement();
    // Kept in a handle but not awaited, so whoever awaits Slide goes on while the centring runs.
    fineSlide = StartRoutine(FineSlide(id));
}

Routine MapRecyclingManager::FineSlide(int id) {
    const Centring centring = id == GetItemCount() - 1 ? BottomCentring : UsualCentring;
    // Read once, after the pattern was filled, so that the flag behind ScreenRatio is already up
    // to date.
    const float target = ScreenRatio() * static_cast<float>(Screen::Height());
    const int level = StaticPlayerPref::OpenLevel();
    const PatternInfo& pattern = NearestPattern(level);
    const auto isComing = [&] {
        return std::ranges::any_of(scrollView->Cells(), [&](const Ref<MapCell>& cell) {
            return cell->awaitedIndex == pattern.ID && cell->cellIndex != pattern.ID;
        });
    };
    // The time spent waiting for a background counts towards the limit too.
    for (double seconds = 0; seconds <= CentringSeconds; seconds += Time::Delta()) {
        if (PopupManager::Instance->ActivePopup() || IsPlayerScrolling()) break;
        const Ref<MapLevel> button = GetLevelButton(level).Data();
        if (!button) {
            // Its background may still be on the way.
            if (!isComing()) break;
            co_await WaitFor::NextFrame();
            continue;
        }
        // Positive when the button is too high. On a screen 2000 high with ratio 0.3 the target is
        // 600; a button at 900 is 300 over, beyond the usual 80, and the step is -0.4.
        const float excess = View::Current().WorldToScreen(button->Object().Position()).y - target;
        if (std::abs(excess) <= centring.tolerancePixels) break;
        scrollView->OnValueChangedListener(std::copysign(centring.step, -excess));
        co_await WaitFor::NextFrame();
    }
}

void MapRecyclingManager::ToggleSlidingUp(bool canSlideUp) {
    scrollView->CanMoveUp = canSlideUp;
}

// The drag input is active exactly while the scroll view is off. The view is enabled before it is
// nudged.
void MapRecyclingManager::ControllSliding(bool on) {
    DragInput->SetActive(!on);
    scrollView->SetEnabled(on);
    on ? scrollView->OnValueChangedListener(WakingNudge) : scrollView->StopMovement();
}

}  // namespace glimmer::ui
