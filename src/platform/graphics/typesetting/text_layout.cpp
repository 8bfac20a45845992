/*
 * Turns marked-up text into placed glyphs and sprites, shrunk and wrapped to suit a box. The text
 * is shaped once, at full size; a trial of a scale breaks those same cells against the room
 * divided by that scale. `Set` settles the scale first, then breaks for good, evens out centred
 * lines and places them. `Break` reads `splitWords` and rewrites `wrapped`, so the order of these
 * calls matters.
 */
#include "platform/graphics/typesetting/text_layout.h"

#include "platform/graphics/typesetting/shaping.h"

namespace glimmer::inline platform {
namespace {

/// A line's room above and below its baseline, in ems. Capitals and digits lie in its very middle.
constexpr float Ascent = 0.92f, Descent = 0.19f;
constexpr float Unlimited = std::numeric_limits<float>::infinity();
/// A box made from a text's own size must hold it, rounding or not.
constexpr float Slack = 0.01f;

/// The value nearest to `bad` that still `passes`, given that `good` does.
template <class Test>
float Bisect(float good, float bad, const Test& passes) {
    // Eight halvings leave 1/256 of the span: between 0.5 and 1, a scale is found to about 0.002.
    constexpr int Steps = 8;
    for (int step = 0; step < Steps; ++step) {
        const float middle = (good + bad) / 2;
        (passes(middle) ? good : bad) = middle;
    }
    // Beyond the first, `good` takes only values that passed, so the result is never an untested
    // guess.
    return good;
}

struct Line {
    // Points into the typesetter's own `text`, so a line must not outlive it.
    std::span<const TextCell> cells;
    float width = 0;
    /// From the top of the text.
    float baseline = 0;
};

/// At the style's full size.
struct Lines {
    std::vector<Line> lines;
    Vec2 size;
};

class Typesetter {
public:
    Typesetter(std::string_view source, const TextStyle& style, Vec2 box)
        : text(Shape(ReadMarkup(source, style), style.weight)),
          style(style),
          room(box.x > 0 ? box.x + Slack : Unlimited, box.y > 0 ? box.y + Slack : Unlimited) {}

    TextLayout Set() {
        float scale = 1;
        if (!Fits(scale)) {
            // The lower bound keeps the division of the room by the scale from meeting zero.
            const float smallest = std::clamp(style.minScale, 0.01f, 1.0f);
            // Words are torn apart only when no size would keep them whole.
            splitWords = !Fits(smallest);
            // Asks again because `splitWords` may have changed the answer. If even torn words
            // don't fit, the smallest scale stands and the text spills.
            scale = Fits(smallest) ? Bisect(smallest, 1, [this](float each) { return Fits(each); }) : smallest;
        }
        // The trials left `wrapped` as their last width had it; this call sets it for the final
        // scale.
        Lines lines = Break(room.x / scale);
        if (style.align == TextAlign::Center && wrapped && !splitWords) lines = Balanced(lines);
        TextLayout layout = Place(lines, scale);
        layout.spills = layout.size.x > room.x || layout.size.y > room.y;
        return layout;
    }

private:
    bool Fits(float scale) {
        const Vec2 size = Break(room.x / scale).size * scale;
        return size.x <= room.x && size.y <= room.y;
    }

    /// As many lines, but as even as they can be, so that no word is left alone on the last.
    Lines Balanced(const Lines& greedy) {
        const auto keepsCount = [&](float width) { return Break(width).lines.size() == greedy.lines.size(); };
        // A text 400 wide is tried between 400 and 200, and the last step is under one unit.
        return Break(Bisect(greedy.size.x + Slack, greedy.size.x / 2, keepsCount));
    }

    Lines Break(float width) {
        const float limit = style.wrap ? width - 2 * style.outline : Unlimited;
        const std::span<const TextCell> cells = text.cells;
        Lines result;
        wrapped = false;
        std::size_t start = 0, lastChance = 0, lastTear = 0;
        float reached = 0;
        for (std::size_t at = 0; at < cells.size(); ++at) {
            const TextCell& cell = cells[at];
            if (cell.mayStartLine) lastChance = at;
            if (cell.mayStartLineInWord) lastTear = at;
            reached += cell.advance;
            // Spaces and cells without width may hang past the edge. A line's first cell stays
            // however wide it is, so that every wrap moves forward.
            const bool overflows = reached > limit && cell.advance > 0 && !cell.IsSpace() && at > start;
            if (cell.code == '\n') {
                AddLine(result, cells.subspan(start, at - start));
                start = at + 1;
                reached = 0;
            } else if (overflows && (lastChance > start || splitWords)) {
                // With advances of 2 and a limit of 7, "ab cd" overflows at `c`. If `c` may start
                // a line, `next` is 3, the space is trimmed and the line is "ab". Chances at or
                // before `start` belong to earlier lines and don't count.
                const std::size_t next = lastChance > start ? lastChance : lastTear > start ? lastTear : at;
                std::size_t end = next;
                while (end > start && cells[end - 1].IsSpace()) --end;
                AddLine(result, cells.subspan(start, end - start));
                wrapped = true;
                start = next;
                // The loop's increment lands on `next`, whose cells are measured again for the new
                // line.
                at = next - 1;
                reached = 0;
            }
        }
        // A text that ends in a newline gets an empty last line here.
        if (!cells.empty()) AddLine(result, cells.subspan(start));
        return result;
    }

    void AddLine(Lines& result, std::span<const TextCell> cells) const {
        Line line{cells};
        // An empty line has no cell to give it a height, so it takes the style's.
        float em = cells.empty() ? style.size : 0;
        for (const TextCell& cell : cells) {
            line.width += cell.advance;
            em = std::max(em, cell.size);
        }
        const float gap = (style.lineHeight - Ascent - Descent) * em;
        // The bottom outline is taken off before the next line is added, so it counts once. At
        // size 20, line height 1.2 and no outline, baselines lie at 18.4 and 42.4: 24 apart.
        line.baseline = Ascent * em + (result.lines.empty() ? style.outline : result.size.y - style.outline + gap);
        result.size = {std::max(result.size.x, line.width + 2 * style.outline),
                       line.baseline + Descent * em + style.outline};
        result.lines.push_back(line);
    }

    TextLayout Place(const Lines& lines, float scale) const {
        TextLayout layout{lines.size * scale, style.size * scale, static_cast<int>(lines.lines.size())};
        std::vector<PlacedGlyph> glyphs;
        for (const Line& line : lines.lines) {
            const float spare = lines.size.x - line.width - 2 * style.outline;
            // Baselines were measured down from the top, but places in the layout go up from the
            // bottom.
            Vec2 pen{style.outline + spare * AlignmentOf(style).x, lines.size.y - line.baseline};
            for (const TextCell* cell : InVisualOrder(line.cells)) {
                if (cell->sprite) {
                    // The middle of the line's room, 0.365 em above the baseline.
                    const Vec2 center = pen + Vec2(cell->advance, (Ascent - Descent) * cell->size) / 2.0f;
                    const Vec2 size{cell->advance, InlineSpriteHeight * cell->size};
                    layout.sprites.push_back({cell->sprite, Rect::Around(center * scale, size * scale)});
                }
                for (const ShapedGlyph& glyph : std::span(text.glyphs).subspan(cell->firstGlyph, cell->glyphCount)) {
                    glyphs.push_back(
                        {cell->font, glyph.id, (pen + glyph.offset) * scale, cell->size * scale, cell->color});
                    if (glyph.id == 0) layout.hasMissingGlyphs = true;
                }
                pen.x += cell->advance;
            }
        }
        TextStyle fitted = style;
        // The picture takes outline and shadow as they stand, so they must shrink with the
        // letters.
        fitted.outline *= scale;
        fitted.shadowOffset *= scale;
        layout.letters = std::make_shared<TextPicture>(std::move(glyphs), fitted);
        return layout;
    }

    ShapedText text;
    const TextStyle& style;
    Vec2 room;
    bool splitWords = false;
    /// Whether the latest `Break` had to wrap a line.
    bool wrapped = false;
};

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 box) {
    return Typesetter(text, style, box).Set();
}

Vec2 AlignmentOf(const TextStyle& style) {
    // Works on the enumerators' numbers: 0, 1 and 2 give 0, 0.5 and 1 across, but 1, 0.5 and 0
    // upwards. Reordering them would move texts.
    return {static_cast<float>(style.align) / 2, 1 - static_cast<float>(style.verticalAlign) / 2};
}

}  // namespace glimmer::inline platform
