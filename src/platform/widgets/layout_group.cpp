/*
 * Places the members of lines, grids and stacks. `Members` picks the children that take part, the
 * subclass's `Plan` gives each a rectangle from the top left with y running down, and `Measure`
 * and `Arrange` share that plan: one returns its extent plus padding, the other moves it into the
 * real area and hands each member its place. Plans keep the order of the members, since `Arrange`
 * pairs them by index.
 */
#include "platform/widgets/layout_group.h"

#include "platform/text/localization.h"

namespace glimmer::inline platform {
namespace {

/// Overflow below this is rounding.
constexpr float Tolerance = 0.25f;

Vec2 Extent(const std::vector<Rect>& plan) {
    Vec2 extent;
    for (const Rect& rect : plan) extent = glm::max(extent, rect.max);
    return extent;
}

Vec2 Biggest(const std::vector<Vec2>& sizes) {
    Vec2 biggest;
    for (const Vec2& size : sizes) biggest = glm::max(biggest, size);
    return biggest;
}

std::vector<Vec2> MeasureAll(const std::vector<RectTransform*>& members, Vec2 room) {
    std::vector<Vec2> sizes;
    for (RectTransform* member : members) sizes.push_back(member->Measure(room));
    return sizes;
}

Vec2 WithLength(Vec2 size, Axis axis, float length) {
    size[axis] = length;
    return size;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    const bool allDoomed = Object().IsDoomed();
    for (SceneObject* child : Object().Children()) {
        // A doomed child gives up its place at once, but in a group that is doomed itself the
        // children keep theirs, so that its layout doesn't collapse.
        if (!child->IsActiveSelf() || (!allDoomed && child->IsDoomed())) continue;
        auto* rect = child->Get<RectTransform>();
        if (rect && rect->IsInFlow()) members.push_back(rect);
    }
    return members;
}

Vec2 LayoutGroup::Measure(Vec2 room) {
    // Padding wider than the room leaves a room of zero, not a negative one.
    return Extent(Plan(Members(), glm::max(room - padding.Total(), Vec2()))) + padding.Total();
}

void LayoutGroup::Arrange(const Rect& area) {
    const Rect inside = padding.Inside(area);
    const std::vector<RectTransform*> members = Members();
    const std::vector<Rect> plan = Plan(members, glm::max(inside.Size(), Vec2()));
    const Vec2 indent = Indent(inside.Size() - Extent(plan));
    // Read from the right, a row runs from the right and what gathers at the left gathers at the right.
    const bool mirrored = Localization::IsRightToLeft();
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Turns y over: in an area from 0 to 100 with no indent, a plan from 10 to 30 down gets
        // its lower corner at 100 - 30 = 70.
        Vec2 corner{inside.min.x + indent.x + plan[i].min.x, inside.max.y - indent.y - plan[i].max.y};
        // In an area from 0 to 300, a member 50 wide at 0 moves to 300 - 0 - 50 = 250.
        if (mirrored) corner.x = inside.min.x + inside.max.x - corner.x - plan[i].Size().x;
        members[i]->Occupy({corner, corner + plan[i].Size()});
    }
}

std::vector<Rect> LineLayout::Plan(const std::vector<RectTransform*>& members, Vec2 room) const {
    std::vector<Vec2> sizes = MeasureAll(members, WithLength(room, axis, Unlimited));

    if (room[axis] != Unlimited) {
        // One spacing extra, because the loop takes one per member though there is one gap fewer:
        // with spacing 10, members of 100 and 120 in 300 leave 310 - 110 - 130 = 70.
        float spare = room[axis] + spacing;
        for (const Vec2& size : sizes) spare -= size[axis] + spacing;
        const bool tight = spare < -Tolerance;

        // The flexible members get equal shares of what the others leave, but those that are already beyond their
        // share keep their size; so they are dealt with first.
        std::vector<std::size_t> flexible;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!(tight ? members[i]->CanShrink(axis) : members[i]->Fills(axis))) continue;
            flexible.push_back(i);
            // Their own lengths go back into the pot, which is then all that they share.
            spare += sizes[i][axis];
        }
        const auto isBeyond = [&](float length, float other) { return tight ? length < other : length > other; };
        std::ranges::sort(flexible, isBeyond, [&](std::size_t i) { return sizes[i][axis]; });
        auto waiting = static_cast<float>(flexible.size());
        for (const std::size_t i : flexible) {
            // Three shrinking members of 40, 100 and 120 in 200 without spacing: the first share
            // is 66.7, so 40 stays; the remaining 160 offer the other two 80 each.
            const float share = std::max(spare / waiting--, 0.0f);
            if (!isBeyond(sizes[i][axis], share)) sizes[i] = members[i]->Measure(WithLength(room, axis, share));
            spare -= sizes[i][axis];
        }
    }

    const Vec2 biggest = Biggest(sizes);
    std::vector<Rect> plan;
    float along = 0;
    for (const Vec2& size : sizes) {
        const Vec2 corner = WithLength(Indent(biggest - size), axis, along);
        plan.push_back({corner, corner + size});
        along += size[axis] + spacing;
    }
    return plan;
}

std::vector<Rect> GridLayout::Plan(const std::vector<RectTransform*>& members, Vec2 room) const {
    const int count = static_cast<int>(members.size());
    // Three columns in 320 with spacing 10: 330 / 3 - 10 = 100.
    const float cellRoom = std::max((room.x + spacing) / static_cast<float>(columns) - spacing, 0.0f);
    const Vec2 cell = Biggest(MeasureAll(members, {cellRoom, Unlimited}));
    const Vec2 pitch = cell + spacing;

    std::vector<Rect> plan;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // Five members in three columns: the last row has 3 - 2 = 1 empty cell, which `Indent`
        // treats as spare width.
        const int emptyCells = std::min(columns, count) - std::min(columns, count - row * columns);
        const Vec2 size = members[i]->Measure(cell);
        const Vec2 corner = Vec2(i % columns, row) * pitch + Indent(cell - size + Vec2(emptyCells, 0) * pitch);
        plan.push_back({corner, corner + size});
    }
    return plan;
}

std::vector<Rect> StackLayout::Plan(const std::vector<RectTransform*>& members, Vec2 room) const {
    const std::vector<Vec2> sizes = MeasureAll(members, room);
    const Vec2 biggest = Biggest(sizes);
    std::vector<Rect> plan;
    // Placed within the biggest member, not the room; `Arrange` indents the whole.
    for (const Vec2& size : sizes) plan.push_back({Indent(biggest - size), Indent(biggest - size) + size});
    return plan;
}

}  // namespace glimmer::inline platform
