/*
 * Answers what is seen and tappable by walking the draw items of the current scene. `CurrentItems`
 * lays the scene out and collects the items, `VisiblePart` cuts an item's rectangle down to what
 * shows, and the lists of visible texts and buttons are filtered from that. `ReachOf` adds the
 * pointer's own hit test to tell a covered button from a reachable one. Nothing is kept between
 * calls, so each list is a fresh walk with its own layout run.
 */
#include "platform/widgets/inspection.h"

#include <algorithm>
#include <ranges>

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/text_renderer.h"
#include "platform/widgets/control.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout_system.h"
#include "platform/widgets/pointer_router.h"
#include "platform/widgets/scroll_view.h"

namespace glimmer::inline platform {
namespace {

constexpr float FaintestOpacity = 0.01f;
constexpr float EdgeTolerancePixels = 1;

std::vector<DrawItem> CurrentItems() {
    // Without this run, changes made since the last frame's layout would be reported at their old
    // places.
    Runtime::Get<LayoutSystem>().Run(FramePhase::Layout);
    return CollectDrawItems();
}

Rect ToScreen(const Rect& world) {
    const View view = View::Current();
    return {view.WorldToScreen(world.min), view.WorldToScreen(world.max)};
}

/// Empty if none of it can be seen.
Rect VisiblePart(const DrawItem& item, const Rect& local) {
    // Both factors count: an item opacity of 0.5 over a colour with alpha 0.01 gives 0.005, which
    // is taken as unseen.
    if (item.opacity * item.drawable->color.a < FaintestOpacity) return {};
    const Rect world = item.drawable->Object().ToWorld().Bounds(local).Intersection(View::Current().world);
    return ToScreen(item.clip ? world.Intersection(*item.clip) : world);
}

std::vector<SeenText> TextsWhere(const std::function<bool(const TextBlock&)>& wanted) {
    std::vector<SeenText> texts;
    for (const DrawItem& item : CurrentItems()) {
        const TextBlock* block = nullptr;
        Rect local;
        if (auto* label = dynamic_cast<Label*>(item.drawable)) {
            // `Fitted` also sets the block's box, which `Box` below and a later `Spills` depend
            // on.
            block = &label->Fitted();
            // A label squeezed to nothing must still be found spilling.
            local = Rect::Around(RectTransform::Of(label->Object()).LocalRect().Center(), block->Box());
        } else if (auto* text = dynamic_cast<TextRenderer*>(item.drawable)) {
            block = &text->block;
            local = Rect::Around({}, block->Size() * text->LocalUnit());
        }
        // `block` stays null for drawables that are neither kind of text.
        if (!block || block->Text().empty()) continue;
        const Rect rect = VisiblePart(item, local);
        if (!rect.IsEmpty() && wanted(*block))
            texts.push_back({item.drawable->Object().Path(), block->PlainText(), rect});
    }
    return texts;
}

/// The item as the hit area of something that answers the pointer, or null.
HitArea* AsButton(const DrawItem& item) {
    auto* area = dynamic_cast<HitArea*>(item.drawable);
    return area && area->Object().Get<PointerHandler>() ? area : nullptr;
}

bool IsEnabled(const SceneObject& button) {
    const auto* control = button.Get<Control>();
    // A pointer handler without a `Control` has no switch to ask, so it counts as enabled.
    return !control || control->IsUsable();
}

SeenButton DescribeButton(SceneObject& object, const Rect& rect) {
    SeenButton button{object.Path(), object.name, {}, rect, IsEnabled(object), object};
    for (Label* label : object.GetAllInChildren<Label>()) {
        // Inactive and empty labels are passed over until one gives a text.
        if (button.text.empty() && label->IsActive()) button.text = label->Fitted().PlainText();
    }
    return button;
}

}  // namespace

std::vector<SeenText> Inspection::VisibleTexts() {
    return TextsWhere([](const TextBlock&) { return true; });
}

std::vector<SeenText> Inspection::SpillingTexts() {
    return TextsWhere(&TextBlock::Spills);
}

std::vector<SeenButton> Inspection::VisibleButtons() {
    std::vector<SeenButton> buttons;
    for (const DrawItem& item : CurrentItems()) {
        const HitArea* area = AsButton(item);
        const Rect rect = area ? VisiblePart(item, area->LocalArea()) : Rect{};
        if (!rect.IsEmpty()) buttons.push_back(DescribeButton(area->Object(), rect));
    }
    return buttons;
}

std::vector<SeenButton> Inspection::ButtonsOffScreen() {
    // Widened by one pixel on each side, so a corner at -0.5 still counts as on screen.
    const Rect screen{Vec2(-EdgeTolerancePixels), Vec2(Screen::Size()) + EdgeTolerancePixels};
    std::vector<SeenButton> buttons;
    for (const DrawItem& item : CurrentItems()) {
        const HitArea* area = AsButton(item);
        if (!area || area->area || item.opacity < FaintestOpacity || area->Object().GetInParents<ScrollView>())
            continue;
        // The whole rectangle, not `VisiblePart`, which would cut away the very overhang looked
        // for.
        const Rect rect = RectTransform::Of(area->Object()).ScreenRect();
        if (!screen.Contains(rect.min) || !screen.Contains(rect.max))
            buttons.push_back(DescribeButton(area->Object(), rect));
    }
    return buttons;
}

Reach Inspection::ReachOf(const SceneObject& button, Vec2 pixel) {
    const auto isThere = [&](const SeenButton& seen) { return seen.object == &button && seen.rect.Contains(pixel); };
    // The order decides the answer: a button that is both disabled and covered is reported as
    // disabled.
    if (std::ranges::none_of(VisibleButtons(), isThere)) return Reach::Hidden;
    if (!IsEnabled(button)) return Reach::Disabled;
    return Pointer::ReceiverAt(pixel) == &button ? Reach::Reached : Reach::Covered;
}

bool Inspection::CanTapAnyButton() {
    const std::vector<DrawItem> items = CurrentItems();
    const PointerRouter& router = Runtime::Get<PointerRouter>();
    // Topmost first: a popup's own button answers at the first try.
    return std::ranges::any_of(items | std::views::reverse, [&](const DrawItem& item) {
        const HitArea* area = AsButton(item);
        if (!area || !IsEnabled(area->Object())) return false;
        const Rect rect = VisiblePart(item, area->LocalArea());
        // The hit test gets the items already collected, so one walk serves all candidates. It
        // tries the centre of the visible part, so a button half off screen is tested where it
        // shows.
        return !rect.IsEmpty() && PointerRouter::ReceiverOf(router.HitTest(rect.Center(), items)) == &area->Object();
    });
}

std::string Inspection::PathAt(Vec2 pixel) {
    const HitArea* area = Pointer::HitTest(pixel);
    return area ? area->Object().Path() : std::string();
}

}  // namespace glimmer::inline platform
