/*
 * Builds a hanging field as a grid of tones, and reads hand-drawn motifs into families that draw
 * like those made by rule. HangingLayout lays a cornice, stacks sections from randomly picked
 * families below it, may cut the lower edge, and last ties on whatever floats. Tones only say
 * which balls match, so a whole section can be shifted by a random shade. The order of the random
 * draws is part of the result: one more or one moved gives other levels.
 */
#include <stdexcept>

#include "platform/text/strings.h"
#include "tools/levels/design/layout.h"
#include "tools/levels/design/sketch.h"

namespace glimmer::levels {
namespace {

// NeckRows must stay even: it is added only to an even row, and a section has to begin on one.
constexpr int CorniceRows = 2, NeckRows = 2, MostSections = 4;
/// Fewer balls than this still to place, and no section is begun for them.
constexpr int SmallestSection = 22;
constexpr float RepeatOdds = 0.35f, NeckOdds = 0.4f;

// `top` must be even. The section's own row decides which columns exist, so an odd `top` would put
// balls between the cells.
void Draw(Tones& tones, const Section& section, int top, int shade) {
    for (int row = 0; row < section.rows; ++row) {
        for (Spot spot{row % 2 - Spot::Edge, row}; spot.across <= Spot::Edge; spot.across += 2) {
            const int tone = section.toneAt(spot);
            tones.Set({spot.across, top + row}, tone == Gap || tone == Jewel ? tone : tone + shade);
        }
    }
}

// With width 4 and shift 1, distances 0 to 2 get tone 0, 3 to 6 tone 1 and 7 to 10 tone 2. No spot
// is a gap, so the top row is full.
Section Cornice(RandomStream& chance) {
    const int width = chance.Range(3, 6), shift = chance.Range(1, width);
    return {CorniceRows, [=](Spot spot) { return (spot.Out() + shift) / width; }};
}

/// Cuts the last rows to a point, a hollow or two points.
void CutHem(Tones& tones, RandomStream& chance) {
    // With the lowest point at 0 and a run of 3, a wall column loses 3 rows. With it at 5 and a
    // run of 2, the middle and the walls lose 2.
    constexpr std::array LowestAt{0, 5, 10};
    const int lowest = chance.Pick(LowestAt), run = lowest == 5 ? 2 : 3, last = tones.Rows() - 1;
    Tones cut;
    for (const Spot spot : tones.Spots()) {
        if (spot.row <= last - std::abs(spot.Out() - lowest) / run) cut.Set(spot, tones.At(spot));
    }
    tones = cut;
}

/// Ties whatever floats to the balls above it by thin threads: the weak points that a good shot goes for.
void HangLooseParts(Layout& layout, RandomStream& chance) {
    Tones& tones = layout.tones;
    // Loose lists in reading order, so its front lies in the highest loose row. All balls above
    // that row are held, so a thread that meets one is held too.
    for (std::vector<Spot> loose; !(loose = tones.Loose(false)).empty();) {
        std::erase_if(loose, [top = loose.front().row](Spot spot) { return spot.row != top; });
        const Spot knot = chance.Pick(loose);
        const int tone = chance.Range(0, Spot::Edge), lean = knot.across > 0 ? -1 : 1;
        const auto isHeld = [&](Spot spot) {
            return spot.row == 0 || tones.Has(spot.Around()[4]) || tones.Has(spot.Around()[5]);
        };
        for (Spot spot = knot; !isHeld(spot);) {
            // Zigzags between two columns, half a cell for each row, to stay on real cells.
            // Leaning towards the middle keeps it inside the walls.
            spot = {spot.across == knot.across ? knot.across + lean : knot.across, spot.row - 1};
            for (const Spot twin : layout.Twins(spot)) tones.Set(twin, tone);
        }
    }
}

int ToneOf(const std::string& word) {
    if (word == ".") return Gap;
    if (word == "*") return Jewel;
    if (word.size() != 1 || word[0] < '0' || word[0] > '9') throw std::invalid_argument(word + " is no tone");
    return word[0] - '0';
}

HangingFamily ReadMotif(const std::vector<std::string>& lines) {
    Tones tones;
    for (int row = 0; row + 1 < std::ssize(lines); ++row) {
        for (const auto& [spot, word] : ReadRow(lines[row + 1], row)) tones.Set(spot, ToneOf(word));
    }
    // Compares shapes only: a motif whose tones differ from side to side still counts as mirrored.
    const bool isMirrored = std::ranges::all_of(tones.Spots(), [&](Spot spot) { return tones.Has(spot.Mirrored()); });
    return {lines[0], [=](RandomStream& chance) {
                const bool isFlipped = chance.Range(0, 2) == 0;
                const auto toneAt = [=](Spot spot) { return tones.At(isFlipped ? spot.Mirrored() : spot); };
                return Section{.rows = tones.Rows(), .toneAt = toneAt, .isMirrored = isMirrored};
            }};
}

}  // namespace

std::vector<HangingFamily> ReadMotifs(std::string_view text) {
    std::vector<HangingFamily> motifs;
    for (const std::string& paragraph : Split(text, "\n\n", EmptyPieces::Skip)) {
        if (paragraph.starts_with('#')) continue;
        const std::vector<std::string> lines = SplitLines(paragraph);
        try {
            motifs.push_back(ReadMotif(lines));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("{}: {}", lines[0], error.what()));
        }
    }
    return motifs;
}

Layout HangingLayout(std::span<const HangingFamily> families, int balls, RandomStream& chance) {
    Layout layout{.isMirrored = true};
    Draw(layout.tones, Cornice(chance), 0, chance.Range(0, Spot::Edge));

    const HangingFamily* family = nullptr;
    Section section;
    do {
        if (!family || chance.Value() >= RepeatOdds) family = &chance.Pick(families);
        section = family->draw(chance);
        // Sections are drawn from an even row, so an odd one is left as a short neck.
        int top = layout.tones.Rows();
        // After 7 rows the next section starts at 8; after 6, at 6 or, with a neck, at 8.
        top += top % 2 == 1 ? 1 : chance.Value() < NeckOdds ? NeckRows : 0;
        Draw(layout.tones, section, top, chance.Range(0, Spot::Edge));
        layout.families.push_back(family->name);
        layout.isMirrored &= section.isMirrored;
    } while (std::ssize(layout.tones.Spots()) + SmallestSection < balls && layout.families.size() < MostSections);

    // The hem can cut balls loose, so it has to come before the threads.
    if (section.isSolid) CutHem(layout.tones, chance);
    HangLooseParts(layout, chance);
    return layout;
}

}  // namespace glimmer::levels
