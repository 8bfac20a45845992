// The numbers here are drawings: rows, and half cells from the middle. Look at `glimmerdrop-levels show` after a
// change.
#include "tools/levels/design/layout.h"

namespace glimmer::levels {
namespace {

/// Keeps a sum positive, so that dividing it rounds down. Every period used here divides it.
constexpr int Far = 120;

/// Rises from 0 to `height` and falls again.
int Zigzag(int along, int height) {
    return height - std::abs((along + Far * height) % (2 * height) - height);
}

bool Coin(RandomStream& chance) {
    return chance.Range(0, 2) == 0;
}

/// The right half stands for both.
Spot Folded(Spot spot) {
    return {spot.Out(), spot.row};
}

// Stripes two rows thick. With slope 1 and run 2, row 4 in the middle and row 2 at distance 4 both
// give 62, so the stripe climbs to the walls; slope -1 turns it over.
Section Chevrons(RandomStream& chance) {
    const int slope = Coin(chance) ? 1 : -1, run = chance.Range(2, 4);
    return {8, [=](Spot s) { return (s.row + slope * (s.Out() / run) + Far) / 2; }, true};
}

// Stripes like those of Chevrons, but bent back: with length 4 they are lifted 2 rows at distance
// 4 and none at distance 8.
Section Waves(RandomStream& chance) {
    const int length = chance.Range(4, 7);
    return {8, [=](Spot s) { return (s.row + Zigzag(s.Out(), length) / 2) / 2; }, true};
}

Section Bricks(RandomStream& chance) {
    const int width = Coin(chance) ? 4 : 6;
    const bool hasGaps = Coin(chance);
    return {6, [=](Spot s) {
                // The middle course is moved by half a brick: with width 4 its bricks change at
                // distances 2, 6 and 10, not at 4 and 8. Two tones for each course keep touching
                // bricks different.
                const int course = s.row / 2, brick = (s.Out() + course % 2 * width / 2) / width;
                return hasGaps && course == 1 && brick % 2 == 1 ? Gap : 2 * course + brick;
            }};
}

Section Harlequin(RandomStream& chance) {
    const int size = Coin(chance) ? 4 : 6, last = size == 4 ? 2 : 1;
    return {10, [=](Spot s) {
                const int outward = (s.row + s.Out()) / size, inward = (s.row - s.Out() + Far) / size - Far / size;
                // Crossing one slanted edge changes the tone by 1, the other by 2. Far keeps it
                // clear of Gap: with size 4, row 0 at distance 4 has outward 1 and inward -1,
                // which would sum to -1.
                return outward + inward > last + 1 ? Gap : outward + 2 * inward + Far;
            }};
}

Section Argyle(RandomStream& chance) {
    const bool isHollow = Coin(chance);
    return {8,
            [=](Spot s) {
                const int outward = s.row + s.Out(), inward = s.row - s.Out() + Far;
                // Both diagonals of the lattice get tone 0. Halfway between them lies the eye of a
                // diamond, as at row 4 in the middle, where the sums are 4 and 124.
                if (outward % 8 == 0 || inward % 8 == 0) return 0;
                if (outward % 8 == 4 && inward % 8 == 4) return Jewel;
                const int diamond = outward / 8 + inward / 8;
                return isHollow && diamond % 2 == 0 && s.Out() > 4 ? Gap : 1 + diamond % 2 + outward / 8 % 2;
            },
            true};
}

Section Meadow(RandomStream& chance) {
    const int between = Coin(chance) ? Gap : 0;
    return {6, [=](Spot s) {
                int tone = 0;
                // The hearts are at least three steps apart, so flowers of one step around them
                // may touch but never share a ball.
                for (const Spot heart : {Spot{3, 1}, {9, 1}, {0, 4}, {6, 4}}) {
                    ++tone;
                    if (const int steps = Steps(Folded(s), heart); steps <= 1) return steps == 0 ? Jewel : tone;
                }
                return s.row < 5 ? between : Gap;
            }};
}

Section Honeycomb(RandomStream& chance) {
    const int width = chance.Range(4, 7);
    return {7,
            [=](Spot s) {
                const bool isCell = s.row % 2 == 1 && (s.Out() + (s.row == 3 ? 3 : 0)) % 6 == 3;
                return isCell ? Gap : (s.row + 1) / 2 + 2 * ((s.Out() + 2) / width);
            },
            true};
}

Section Sunburst(RandomStream& chance) {
    const int reach = chance.Range(6, 8);
    return {reach + 1, [=](Spot s) {
                // Rays are sectors by slope, and odd ones end two rings early. With reach 6, row 5
                // at distance 3 is ray 1 in ring 5, beyond its limit of 4, while distance 1 is ray
                // 0 and stays.
                const int ring = Steps(s, {0, 0}), ray = std::min(5 * s.Out() / (2 * s.row + 2), 4);
                if (ring > reach - ray % 2 * 2) return Gap;
                return ring <= 2 ? 0 : 1 + ray % 2 + (ring > 4 ? 2 : 0);
            }};
}

Section Medallion(RandomStream& chance) {
    const int hollow = chance.Range(2, 5);
    return {9, [=](Spot s) {
                const int ring = Steps(s, {0, 4});
                // Row 4 is left filled across the empty ring, as a bridge that holds the inner
                // part. A hollow of 4 leaves the disc whole.
                if (ring > 4 || (ring == hollow && ring < 4 && s.row != 4)) return Gap;
                return ring == 0 ? Jewel : ring;
            }};
}

Section Rosettes(RandomStream& chance) {
    const bool hasThird = Coin(chance);
    return {hasThird ? 9 : 5, [=](Spot s) {
                // Without a third rosette, Far puts every spot out of its reach. The centres are
                // five steps apart, so discs of two steps don't overlap.
                const int upper = Steps(Folded(s), {6, 2}), lower = hasThird ? Steps(s, {0, 6}) : Far;
                if (upper == 0 || lower == 0) return Jewel;
                return upper <= 2 ? upper : lower <= 2 ? 2 + lower : Gap;
            }};
}

Section Colonnade(RandomStream& chance) {
    const int spacing = Coin(chance) ? 8 : 9, drum = chance.Range(2, 4);
    return {8, [=](Spot s) {
                // Finds the nearest pillar. With spacing 8, distance 5 belongs to pillar 1 and is
                // 3 aside, so it is filled only in the wider foot of row 7.
                const int pillar = (s.Out() + spacing / 2) / spacing, aside = std::abs(s.Out() - pillar * spacing);
                if (s.row < 2) return s.Out() / 4;
                return aside <= (s.row == 7 ? 3 : 2) ? 3 + (s.row - 2) / drum + pillar : Gap;
            }};
}

Section Arches(RandomStream& chance) {
    const Spot keystone = Coin(chance) ? Spot{5, 5} : Spot{0, 6};
    const int opening = keystone.across == 0 ? 2 : 1;
    return {8, [=](Spot s) {
                const int ring =
                    s.row > keystone.row ? (std::abs(s.Out() - keystone.across) + 1) / 2 : Steps(Folded(s), keystone);
                return ring <= opening ? Gap : ring;
            }};
}

Section Hourglass(RandomStream& chance) {
    const int flare = chance.Range(1, 3);
    return {9, [=](Spot s) {
                // The waist reaches to distance 2. With flare 2 the first and last rows reach 10,
                // the walls.
                const int fromWaist = std::abs(s.row - 4), inside = 2 + flare * fromWaist - s.Out();
                if (inside < 0) return Gap;
                return s == Spot{0, 4} ? Jewel : inside < 3 ? s.row / 3 : 3 + s.row / 5;
            }};
}

/// Triangles inside each other. One that stands on its base hangs by its tip alone.
Section Triangle(bool isUpright, RandomStream& chance) {
    // The height must be odd, so that `fromTip` is even or odd along with the row whichever way up
    // it stands. Then `inside` is even at each ball and halves exactly.
    const int height = 2 * chance.Range(3, 5) + 1, band = chance.Range(1, 3);
    return {height, [=](Spot s) {
                const int fromTip = isUpright ? s.row : height - 1 - s.row, inside = fromTip + 2 - s.Out();
                return inside < 0 ? Gap : std::min(inside / 2, height - 1 - fromTip) / band + (fromTip < 3 ? 2 : 0);
            }};
}

Section Serpent(RandomStream& chance) {
    const int side = Coin(chance) ? 1 : -1, girth = chance.Range(3, 5);
    return {10,
            [=](Spot s) {
                // The middle of the body swings from -5 in row 0 to 5 in row 5 and is back at -3
                // in row 9. The sign of `aside` parts it lengthwise into two tones.
                const int aside = side * s.across - (2 * Zigzag(s.row, 5) - 5);
                return std::abs(aside) > girth + 1 ? Gap : s.row / 2 + (aside > 0 ? 2 : 0);
            },
            false, false};
}

Section Ladder(RandomStream& chance) {
    const int rail = Coin(chance) ? 5 : 7, step = chance.Range(3, 5);
    return {8, [=](Spot s) {
                if (s.Out() >= rail) return s.Out() <= rail + 3 ? s.row / 2 : Gap;
                // The limit comes to 2 for a step of 3 as well as of 4: rungs are two rows thick,
                // with one or two open rows between.
                return s.row % step < step - 2 + (step == 3) ? 2 + s.row / step : Gap;
            }};
}

Section Icicles(RandomStream& chance) {
    // Braces evaluate from left to right, so the four draws keep their order. There must be four:
    // `icicle` runs from 0 at the middle to 3 at the walls.
    const std::array lengths{chance.Range(5, 9), chance.Range(2, 4), chance.Range(5, 9), chance.Range(2, 7)};
    return {8, [=](Spot s) {
                const int icicle = (s.Out() + 1) / 3;
                return s.row < lengths[icicle] ? icicle + s.row / 3 * 2 : Gap;
            }};
}

Section Trellis(RandomStream& chance) {
    const int mesh = Coin(chance) ? 6 : 8;
    return {mesh + 1, [=](Spot s) {
                // Slats run along both diagonals. With mesh 6 they cross in row 3 at distances 3
                // and 9, where the jewels go. Row 0 is filled throughout as the beam they hang
                // from.
                const bool outward = (s.row - s.Out() + Far) % mesh == 0, inward = (s.row + s.Out()) % mesh == 0;
                if (outward && inward && s.row == mesh / 2) return Jewel;
                return outward || inward || s.row == 0 ? s.row / 3 + (s.Out() + 1) / mesh : Gap;
            }};
}

Section Braid(RandomStream& chance) {
    const int swing = chance.Range(4, 6);
    return {2 * swing, [=](Spot s) {
                // With swing 4 a strand is centred on 7 in row 0, on 1 in row 4, where it meets
                // its mirror image, and on 6 in row 7.
                const int aside = s.Out() - (2 * swing - 1 - 3 * Zigzag(s.row, swing) / 2);
                return std::abs(aside) > 2 ? Gap : s.row / 2;
            }};
}

Section Shelves(RandomStream& chance) {
    const int side = Coin(chance) ? 1 : -1, width = chance.Range(4, 7);
    return {8,
            [=](Spot s) {
                // The second shelf is measured from the opposite wall. The strut at 13 to 16 from
                // one wall is 4 to 7 from the other, so it lands on the shelf below.
                const int shelf = s.row / 4, fromWall = Spot::Edge + (shelf == 0 ? side : -side) * s.across;
                if (s.row % 4 < 2) return fromWall <= 16 ? shelf + fromWall / width : Gap;
                return fromWall >= 13 && fromWall <= 16 ? 4 + shelf : Gap;
            },
            false, false};
}

Section Streamers(RandomStream& chance) {
    const int side = Coin(chance) ? 1 : -1, length = chance.Range(2, 4);
    return {8,
            [=](Spot s) {
                const int stripe = (side * s.across + s.row + Far) / 4;
                // Every third slanted stripe is left out, but only below the first two rows, which
                // stay whole to carry the others.
                return stripe % 3 == 0 && s.row > 1 ? Gap : stripe + s.row / length * 2;
            },
            false, false};
}

Section Bunches(RandomStream& chance) {
    const bool isMiddleLow = Coin(chance);
    return {8, [=](Spot s) {
                // One bunch takes rows 0 to 3 and the other rows 4 to 7. They don't touch, so the
                // lower one depends on the threads that HangLooseParts adds.
                for (const Spot top : {Spot{0, isMiddleLow ? 4 : 0}, Spot{7, isMiddleLow ? 0 : 4}}) {
                    const int down = s.row - top.row, aside = std::abs(s.Out() - top.across);
                    if (down >= 0 && down < 4 && aside <= 4 - down) return top.across + down / 2;
                }
                return Gap;
            }};
}

Section Windows(RandomStream& chance) {
    const int pane = Coin(chance) ? Gap : 4;
    return {5, [=](Spot s) {
                const int fromMiddle = Steps(Folded(s), {6, 2});
                // An open pane is a plain hole of seven cells; a filled one gets a jewel in its
                // middle.
                if (fromMiddle <= 1) return fromMiddle == 0 && pane != Gap ? Jewel : pane;
                return s.Out() <= 2 ? s.row / 3 : 2 + s.row / 3;
            }};
}

Section Garlands(RandomStream& chance) {
    const int span = Coin(chance) ? 5 : 10, bead = chance.Range(3, 5);
    return {8, [=](Spot s) {
                // Span 5 sags by 2 rows at distance 5 and by none at the middle and the walls.
                // Span 10 is one garland, 2 rows down in the middle, 1 at distance 5 and 0 at the
                // wall.
                const int sag = span == 5 ? std::min(Zigzag(s.Out(), 5), 4) / 2 : (100 - s.Out() * s.Out()) / 40;
                const int down = s.row - sag;
                if (down >= 0 && down % 4 < 2) return down / 4 * 2 + (s.Out() + 1) / bead;
                // Cords along the walls cross the two open rows and so hold the second garland to
                // the first.
                return s.Out() >= 9 && s.row < 5 ? 1 : Gap;
            }};
}

}  // namespace

// HangingLayout picks from this list by chance, so adding, removing or moving an entry changes the
// levels that come from the same number and variant, and calibrations made for them no longer fit.
std::vector<HangingFamily> Patterns() {
    return {{"chevrons", Chevrons},
            {"waves", Waves},
            {"bricks", Bricks},
            {"harlequin", Harlequin},
            {"argyle", Argyle},
            {"meadow", Meadow},
            {"honeycomb", Honeycomb},
            {"sunburst", Sunburst},
            {"medallion", Medallion},
            {"rosettes", Rosettes},
            {"colonnade", Colonnade},
            {"arches", Arches},
            {"hourglass", Hourglass},
            {"pyramid", std::bind_front(Triangle, true)},
            {"funnel", std::bind_front(Triangle, false)},
            {"serpent", Serpent},
            {"ladder", Ladder},
            {"icicles", Icicles},
            {"trellis", Trellis},
            {"braid", Braid},
            {"shelves", Shelves},
            {"streamers", Streamers},
            {"bunches", Bunches},
            {"windows", Windows},
            {"garlands", Garlands}};
}

}  // namespace glimmer::levels
