/*
 * Builds the tutorial's speech bubbles, the tapping hand and the mask that dims the screen around
 * a hole. `HandView` places and poses the hand anew in each late update, on unscaled time.
 * `Spotlight` keeps only what to reveal and works out the hole on demand, so painting and hit
 * testing agree on its current place.
 */
#include "ui/kit/tutorial.h"

#include <numbers>

#include "platform/runtime/time.h"
#include "ui/kit/dialog.h"

namespace glimmer::ui {
namespace {

// The glove turns and scales about this point, so its change of size doesn't shift the fingertip.
constexpr Vec2 Fingertip{0.39f, 0.97f};
constexpr Vec2 HandLift{22, -40};
constexpr float TapPeriod = 1.1f;

constexpr float HoleRadius = 70, HoleSoftness = 26;
constexpr int CornerSteps = 10;

Widget Tail(Vec2 anchor) {
    // Drawn pointing down, over the balloon's rim, which is thicker below.
    float degrees = 0, reach = 10;
    if (anchor.y > 0) {
        // An anchor counts from the bubble's bottom left. At {0, 0.5} the tail turns by -90 and
        // its offset {0, -18} becomes {-18, 0}, out past the left side.
        degrees = anchor.y == 1 ? 180 : anchor.x == 0 ? -90 : 90;
        reach = 18;
    }
    Widget tail = Icon("kit/bubble_tail").Named("Tail").Rotate(degrees).At(anchor, Rotated({0, -reach}, degrees));
    // A tail on a side goes to the other side when read from the right, and turns with it.
    if (anchor.x == 0 || anchor.x == 1) tail.FollowsReading();
    return tail;
}

}  // namespace

Widget SpeechBubble(Caption caption, Vec2 tail) {
    return SpeechBubble(Paragraph(std::move(caption)), tail);
}

Widget SpeechBubble(Widget content, Vec2 tail) {
    return Stack({Tail(tail), std::move(content)})
        .Named("Bubble")
        .Background("kit/bubble")
        .Padding({48, 36, 48, 46})
        .MinWidth(200)
        .MaxWidth(780);
}

Widget TutorialHand() {
    return Box({
                   Icon("effects/ring", 190).Named("Ripple"),
                   Icon("kit/hand").Named("Glove").Pivot(Fingertip).Rotate(24),
               })
        .Named("Hand")
        .At(Anchor::Center)
        .Add<HandView>();
}

void HandView::LateUpdate() {
    if (target) {
        const auto* rect = target->Get<RectTransform>();
        const Rect area = rect ? rect->WorldRect() : Rect{};
        // A `targetPoint` off the centre picks a place in the target's rectangle: {1, 0.5} is the
        // middle of its right side. A target without a rectangle has only its position.
        Object().SetPosition(rect && targetPoint != Anchor::Center ? area.min + area.Size() * targetPoint
                                                                   : target->Position());
    }

    // The finger lands at the start of each period, and the ripple spreads from there.
    const auto phase = static_cast<float>(std::fmod(Time::Unscaled() / TapPeriod, 1.0));
    // 0 at both ends of the period and 1 halfway, so each tap runs into the next without a jump.
    const float lift = std::sin(phase * std::numbers::pi_v<float>);
    SceneObject& glove = *Object().Find("Glove");
    glove.SetLocalPosition(HandLift * lift);
    glove.SetLocalScale(Lerp(0.9f, 1.0f, lift));
    SceneObject& ripple = *Object().Find("Ripple");
    ripple.SetLocalScale(std::sqrt(phase));
    ripple.Require<Image>().SetAlpha(1 - phase);
}

Widget TutorialMask() {
    return Box().Named("Mask").Stretch().Add<Spotlight>();
}

void Spotlight::Reveal(SceneObject& widget, float margin) {
    // A world rectangle wins over a target in `Hole`, so an old one has to go first.
    CloseHole();
    target = widget;
    targetMargin = margin;
}

void Spotlight::RevealWorldRect(const Rect& world) {
    CloseHole();
    worldHole = world;
}

void Spotlight::CloseHole() {
    target = nullptr;
    worldHole.reset();
}

std::optional<Rect> Spotlight::Hole() const {
    const Affine toLocal = Object().ToWorld().Inverse();
    if (worldHole) return toLocal.Bounds(*worldHole);
    if (!target) return std::nullopt;
    const auto* rect = target->Get<RectTransform>();
    // The negative inset grows the area: a margin of 20 turns 100 by 60 into 140 by 100.
    return Insets(-targetMargin)
        .Inside(toLocal.Bounds(rect ? rect->WorldRect() : Rect::Around(target->Position(), {})));
}

bool Spotlight::Contains(Vec2 localPoint) const {
    const std::optional<Rect> hole = Hole();
    return HitArea::Contains(localPoint) && !(letsTapsThrough && hole && hole->Contains(localPoint));
}

void Spotlight::Paint(Painter& painter) {
    const std::optional<Rect> hole = Hole();
    if (!hole) return painter.Solid(LocalArea(), Theme::Dim);

    // Two bands around the hole's rounded outline: one that fades in, and one that reaches past the screen.
    const float radius = std::min({HoleRadius, hole->Size().x / 2, hole->Size().y / 2});
    // The area's diagonal plus the distance to the hole's centre, so that the outer band also
    // reaches far enough from a hole off to one side.
    const float far = glm::length(LocalArea().Size()) + glm::length(hole->Center());
    const Rect core = Insets(radius).Inside(*hole);
    // In the order of the quarter turns below: top right first, then counterclockwise.
    const std::array<Vec2, 4> pivots{core.max, Vec2(core.min.x, core.max.y), core.min, Vec2(core.max.x, core.min.y)};

    std::vector<std::array<PaintVertex, 3>> spokes;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends are included, so neighbouring corners each have a spoke in the same direction,
        // and the hole's straight side lies between those two.
        for (int step = 0; step <= CornerSteps; ++step) {
            const Vec2 outward = Rotated({1, 0}, 90.0f * static_cast<float>(corner * CornerSteps + step) / CornerSteps);
            const Vec2 edge = pivots[corner] + outward * radius;
            spokes.push_back({{{edge, {}, Theme::Dim.WithAlpha(0)},
                               {edge + outward * HoleSoftness, {}, Theme::Dim},
                               {edge + outward * far, {}, Theme::Dim}}});
        }
    }
    std::vector<PaintVertex> triangles;
    for (std::size_t i = 0; i < spokes.size(); ++i) {
        // The remainder joins the last spoke to the first and closes the ring.
        const auto &a = spokes[i], &b = spokes[(i + 1) % spokes.size()];
        for (const int band : {0, 1})
            triangles.insert(triangles.end(), {a[band], a[band + 1], b[band + 1], a[band], b[band + 1], b[band]});
    }
    painter.Triangles(triangles);
}

}  // namespace glimmer::ui
