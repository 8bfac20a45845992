#pragma once

#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/drawable.h"
#include "platform/runtime/component.h"

namespace glimmer::ui {

class MapLevel;
struct PatternInfo;

/// A cell's background. It takes too long to rasterise for a frame to wait, so bare ground shows until that is done.
class PatternBackground final : public Drawable {
public:
    const Art& Sprite() const { return sprite; }
    void Show(Art picture, Color groundColor);

    void Paint(Painter& painter) override;

private:
    Routine Rasterise();
    void PaintFaded(const Painter& painter, const Rect& area) const;

    Art sprite, ready;
    Color ground = Color::Clear();
    RoutineHandle rasterising;
};

/// One of the few cells that take turns to show the map's patterns. Its object stands at the middle of its top edge.
class MapCell final : public Component {
public:
    static constexpr int NoPattern = -1;

    /// The ID of the pattern that it shows.
    int cellIndex = NoPattern;
    /// The one that it stands for, and will show when the background has come.
    int awaitedIndex = NoPattern;
    std::vector<Ref<MapLevel>> LevelBtns;
    Ref<PatternBackground> PatternBG;

    static Template Prototype();

    /// Drops what it showed.
    void Await(const PatternInfo& pattern);
    void ConfigureCell(const PatternInfo& pattern, int index, int spriteIndex);
};

}  // namespace glimmer::ui
