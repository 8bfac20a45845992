#pragma once

#include <vector>

#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// Places the shown children of its object that have no anchors of their own. After changing a field of a group that
/// is already laid out, call `RectTransform::Invalidate`.
class LayoutGroup : public Component, public Measurable {
public:
    Insets padding;
    float spacing = 0;
    /// Where the children gather when there is room to spare.
    Vec2 alignment = Anchor::Center;

    Vec2 Measure(Vec2 room) final;
    void Arrange(const Rect& area);
    std::vector<RectTransform*> Members() const;

protected:
    /// One rectangle for each member, measured right and down from the top left of the block that they form.
    virtual std::vector<Rect> Plan(const std::vector<RectTransform*>& members, Vec2 room) const = 0;
    /// How far in from the left and from the top something sits that leaves `slack` unused.
    Vec2 Indent(Vec2 slack) const { return slack * Vec2(alignment.x, 1 - alignment.y); }
};

/// A row or a column. When room is short the biggest members without a fixed length give way first.
class LineLayout final : public LayoutGroup {
public:
    explicit LineLayout(Axis axis) : axis(axis) {}

    const Axis axis;

private:
    std::vector<Rect> Plan(const std::vector<RectTransform*>& members, Vec2 room) const override;
};

/// Rows of equal cells, each as big as the biggest member. A short last row is aligned like the whole.
class GridLayout final : public LayoutGroup {
public:
    explicit GridLayout(int columns) : columns(std::max(columns, 1)) {}

private:
    std::vector<Rect> Plan(const std::vector<RectTransform*>& members, Vec2 room) const override;

    int columns;
};

/// One on top of the other.
class StackLayout final : public LayoutGroup {
    std::vector<Rect> Plan(const std::vector<RectTransform*>& members, Vec2 room) const override;
};

}  // namespace glimmer::inline platform
