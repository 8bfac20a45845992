#include "screens/map/scroller/map_sides.h"

#include "gameplay/screen/level_backdrop.h"
#include "platform/animation/tween.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/widget.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/scroller/recycling_scroll_view.h"
#include "ui/scenes/cover_screen.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::ui {
namespace {

using namespace map_geometry;

constexpr Vec2 BackdropSize{1920, 2520};
constexpr float FadeSeconds = 0.6f;
constexpr int BehindPatterns = -3;

Widget HiddenBackdrop(Ref<Image>* image) {
    return MapSides::Backdrop({}).Hidden().Bind(image);
}

float CoverScale() {
    const Vec2 needed = Screen::CanvasSize() / BackdropSize;
    return std::max({1.0f, needed.x, needed.y});
}

}  // namespace

MapSides& MapSides::AddTo(SceneObject& land, MapRecyclingManager& map) {
    SceneObject& object = Box().Named("Sides").Stretch().AddTo(land);
    auto& sides = object.Add<MapSides>();
    sides.map = &map;
    Box({HiddenBackdrop(&sides.current), HiddenBackdrop(&sides.leaving)}).Stretch().AddTo(object);
    // Behind the patterns' pictures, which are sorted in front of the rest of the land.
    sides.current->sortingOrder = sides.leaving->sortingOrder = BehindPatterns;
    return sides;
}

Widget MapSides::Backdrop(Art art) {
    return Icon(std::move(art)).Pivot(Anchor::Bottom).At(Anchor::Bottom).Add<CoverScreen>(BackdropSize);
}

bool MapSides::ShowsSides() {
    return Screen::CanvasSize().x > PictureWidth;
}

std::string_view MapSides::BackdropInSight() const {
    if (!map || !map->scrollView) return {};
    const RecyclingScrollView& view = *map->scrollView;
    const int rows = static_cast<int>(view.Cells().size());
    if (rows == 0) return {};
    const float middle = -view.Viewport().Center().y;
    const int row = std::clamp(static_cast<int>(std::floor(middle / CellHeight)), 0, rows - 1);
    const PatternInfo* pattern = map->FindPattern(view.TopIndex() + row);
    return pattern ? gameplay::LandscapeOfLevel(pattern->startIndex).backdrop : std::string_view{};
}

void MapSides::LateUpdate() {
    // Made ready on a narrow window too, so that widening it shows the backdrop at once rather than a hole while it
    // is drawn.
    const std::string_view wanted = BackdropInSight();
    if (!wanted.empty() && wanted != shown && !changing.IsRunning()) changing = StartRoutine(Change(wanted));
    const bool sides = ShowsSides();
    current->Object().SetActive(sides && !shown.empty());
    if (!sides) leaving->Object().SetActive(false);
}

Routine MapSides::Change(std::string_view backdrop) {
    const Art next(backdrop);
    // Too big to rasterise in a frame that a fling needs.
    co_await Art::Preload({next}, CoverScale());
    // Out of sight, the old one has nothing to fade from.
    const bool fades = !shown.empty() && ShowsSides();
    shown = backdrop;
    if (fades) {
        leaving->SetSprite(current->Sprite());
        leaving->SetAlpha(1);
        leaving->Object().SetActive(true);
    }
    current->SetSprite(next);
    if (!fades) co_return;
    co_await Tween::Fade(*leaving, 0, FadeSeconds);
    leaving->Object().SetActive(false);
}

}  // namespace glimmer::ui
