/*
 * One table row describes the whole look of a landscape: its ground, road, border, patches and
 * props with their tints. The composer reads a row twice over, once for its own picture and once
 * as the landscape below the next one, whose border has to lead into it. A prop's name is the name
 * of its file, looked up only when the prop is placed, so a misspelt one shows up no earlier.
 * Kinds are drawn by chance from most lists, and an entry written twice has two places in the
 * draw. A row without patches, such as the last, needs no props for them.
 */
#include "tools/map/landscapes.h"

#include "ui/scenes/map_geometry.h"

namespace glimmer::mapmaking {
namespace {

// The three tones are light, mid and dark, and take the place of the three greens in a prop file.
// Green shares its dark tone with those files, so stamping it changes only the other two.
constexpr Tint Green{0x9cec6c, 0x3fb356, 0x1f7a4f}, Teal{0x5fe0c0, 0x22a094, 0x14666e};
// Rose is paler than Pink in all three tones, so trees that draw from both look varied but still
// belong to one wood.
constexpr Tint Pink{0xffc4e2, 0xf277b4, 0xb23c82}, Rose{0xfff0f7, 0xffb0d4, 0xcc6a9e};
// Blue is for props alone. Ponds and rivers take Water, so either can change without the other.
constexpr Tint Violet{0xd2a6ff, 0x9558ec, 0x5a2ea8}, Blue{0x9fe4ff, 0x3f9cf2, 0x1f56b0};
// The roof of the first cottage repeats the values of Red in a constant of its own, so a change
// here does not reach it.
constexpr Tint Red{0xff8a8a, 0xe8344f, 0x981f42}, Orange{0xffc258, 0xf2792a, 0xa8441a};
// In the snow, Ice colours the patches, the border and several props at once, and a change shows
// in all of them.
constexpr Tint Gold{0xfff08a, 0xf7b92e, 0xb0741a}, Ice{0xf0fcff, 0x8fd8fa, 0x4a8ad0};
// Slate reaches to both sides of the cave ground: its light tone is brighter than the ground's
// colours and its dark tone darker, so rocks stand out in both directions.
constexpr Tint Stone{0xd9d6ec, 0x9a96be, 0x5d5888}, Slate{0x8a72c8, 0x54408f, 0x2a1c58};
// Clay is the desert's cliff as well as its mesas and stones, and it also tints the dry grass of
// autumn. Sand stays in the desert.
constexpr Tint Clay{0xf7b474, 0xd9743e, 0x94422a}, Sand{0xffeab8, 0xe8b060, 0xb87a3a};
// Water is used for surfaces only, as a patch or a river. Glow fills patches in the desert and the
// caves, and tints cave plants and crystals too.
constexpr Tint Water{0x8fe6ff, 0x45b8f2, 0x2a86c8}, Glow{0xa0fff0, 0x2ed0dc, 0x1a78a8};
// Mist paves the road in the clouds and whitens flowers elsewhere. Haze is shared by the cloud
// borders and the cloud props, which lets the two blend.
constexpr Tint Mist{0xffffff, 0xe8dcff, 0xb9a2f0}, Haze{0xe4dcff, 0xc9b6f7, 0x9a82e0};
// Both are for roads only, one for a trail and one for planks. Most other rows spell out road
// colours of their own.
constexpr Tint Dirt{0xffefc2, 0xffdfa0, 0xd09a58}, Timber{0xf2c888, 0xd9a05c, 0x7a4628};

// clang-format off
const Landscape Landscapes[ui::map_geometry::LandscapeCount] = {
    // Meadow
    {.groundLow = 0x92dc60, .groundHigh = 0x4cc484, .paving = Paving::Trail, .road = Dirt,
     .border = Border::Clouds, .borderTint = Haze,
     .patchCount = 2, .patch = Water, .shore = 0xeee6a8, .onPatches = {{"lily", {Pink, Rose}}, {"swan"}, {"reeds"}},
     .landmarks = {{"windmill", {Red, Blue}}, {"mushroom_house", {Red}}, {"cottage", {Orange, Violet}}},
     .tall = {{"tree", {Green, Teal}}, {"tree", {Green, Teal, Pink}}, {"fruit_tree", {Green}}, {"poplar", {Green, Teal}}},
     .tallCount = 70,
     .low = {{"bush", {Green, Teal}}, {"berry_bush", {Green}}, {"mushrooms", {Red, Violet}}, {"sheep"}, {"fence"},
             {"stump"}, {"tulips", {Red, Gold}}},
     .strewn = {{"grass", {Green}}, {"grass", {Green}}, {"flowers", {Mist, Pink, Blue}}, {"firefly"}}},
    // Blossom
    {.groundLow = 0xffe0dc, .groundHigh = 0xe8aee4, .paving = Paving::Trail, .road = {0xffffff, 0xfff0e4, 0xd898b0},
     .border = Border::River, .borderTint = Water,
     .patchCount = 2, .patch = Water, .shore = 0xfff0f0, .onPatches = {{"lily", {Pink, Rose}}, {"lily", {Rose}}, {"swan"}},
     .landmarks = {{"pagoda", {Red, Teal, Violet}}, {"mushroom_house", {Pink, Violet}}},
     .tall = {{"flowering_tree", {Pink, Rose}}, {"flowering_tree", {Pink, Violet}}, {"poplar", {Teal, Pink}}},
     .tallCount = 66,
     .low = {{"lantern"}, {"berry_bush", {Pink, Teal}}, {"bush", {Rose, Violet}}, {"bunny"}, {"tulips", {Red, Violet}},
             {"rock", {Stone}}},
     .strewn = {{"leaves", {Pink, Rose}}, {"flowers", {Mist, Violet}}, {"grass", {Teal}}, {"firefly"}}},
    // Lake
    {.groundLow = 0x58d2ee, .groundHigh = 0x3490e0, .paving = Paving::Planks, .road = Timber,
     .border = Border::River, .borderTint = {0xffffff, 0xa8f0f7, 0xffe8b0},
     .patchCount = 12, .patch = {0xa8ec78, 0x62c862, 0x3fa058}, .shore = 0xffe8b0,
     .onPatches = {{"lighthouse"}, {"tree", {Teal, Green}}, {"pine", {Teal}}, {"palm", {Green}}, {"tree", {Green, Pink}},
                   {"bush", {Teal}}, {"tent", {Red}}},
     .landmarks = {{"sailboat", {Red, Gold, Violet}}},
     .tall = {{"rock", {Stone}}, {"reeds"}, {"swan"}}, .tallCount = 14,
     .low = {{"lily", {Pink, Rose, Gold}}, {"lily", {Rose}}, {"reeds"}},
     .strewn = {{"ripple"}, {"ripple"}, {"ripple"}, {"sparkle"}}},
    // Autumn
    {.groundLow = 0xd8cc5c, .groundHigh = 0xe0904a, .paving = Paving::Trail, .road = {0xfff4d8, 0xffe6b8, 0xa8622e},
     .border = Border::Cliff, .borderTint = {0xb8804e, 0x94603a, 0x5c3420},
     .patchCount = 1, .patch = Water, .shore = 0xf7dc94, .onPatches = {{"reeds"}, {"leaves", {Red, Orange}}, {"swan"}},
     .landmarks = {{"cottage", {Red, Teal}}, {"windmill", {Violet}}, {"mushroom_house", {Orange}}},
     .tall = {{"tree", {Orange, Red, Gold}}, {"tree", {Orange, Red}}, {"poplar", {Gold, Orange}}, {"pine", {Teal}}},
     .tallCount = 72,
     .low = {{"pumpkins"}, {"pumpkins"}, {"haystack"}, {"mushrooms", {Red}}, {"bush", {Red, Gold}}, {"fence"}, {"stump"}},
     .strewn = {{"leaves", {Red, Orange, Gold}}, {"leaves", {Red}}, {"grass", {Clay}}, {"firefly"}}},
    // Desert
    {.groundLow = 0xffdc8c, .groundHigh = 0xf2ac6c, .paving = Paving::Trail, .road = {0xfffae8, 0xffeccc, 0xb8643a},
     .border = Border::Cliff, .borderTint = Clay,
     .patchCount = 2, .patch = Glow, .shore = 0x8fd862, .onPatches = {{"reeds"}, {"ripple"}, {"lily", {Gold}}},
     .landmarks = {{"pyramid"}, {"tent", {Red, Violet, Teal}}},
     .tall = {{"cactus", {Green, Teal}}, {"palm", {Green}}, {"palm", {Green, Teal}}, {"mesa", {Clay}}}, .tallCount = 44,
     .low = {{"barrel_cactus", {Green, Teal}}, {"rock", {Clay, Sand}}, {"dune", {Sand}}},
     .strewn = {{"dune", {Sand}}, {"pebbles", {Clay, Sand}}, {"grass", {Clay}}, {"sparkle"}}},
    // Snow
    {.groundLow = 0xe8f4ff, .groundHigh = 0xb8ccf7, .paving = Paving::Trail, .road = {0xd8f4ff, 0x9fd4f7, 0x6a94d8},
     .border = Border::Cliff, .borderTint = Ice,
     .patchCount = 2, .patch = Ice, .shore = 0xffffff, .onPatches = {{"sparkle"}, {"shard", {Ice}}},
     .landmarks = {{"cabin"}, {"igloo"}, {"peak", {Stone}}},
     .tall = {{"snowy_pine", {Teal}}, {"snowy_pine", {Teal, Blue}}, {"snowy_pine", {Teal, Green}}, {"flowering_tree", {Ice}}},
     .tallCount = 72,
     .low = {{"snowman"}, {"snowdrift"}, {"snowdrift"}, {"crystals", {Ice}}, {"lantern"}, {"bunny"}, {"rock", {Stone}}},
     .strewn = {{"sparkle"}, {"pebbles", {Ice}}, {"snowdrift"}, {"grass", {Ice}}}},
    // Caves
    {.groundLow = 0x4a3690, .groundHigh = 0x2c2468, .paving = Paving::Trail, .road = {0xc4b0f0, 0x9a82d8, 0x241850},
     .border = Border::Cliff, .borderTint = Slate,
     .patchCount = 3, .patch = Glow, .shore = 0x6a54b0, .onPatches = {{"sparkle"}, {"ripple"}, {"lily", {Violet}}},
     .landmarks = {{"mine_cart"}, {"mushroom_house", {Glow, Violet}}},
     .tall = {{"giant_mushroom", {Glow, Pink, Violet}}, {"stalagmites", {Slate}}, {"stalagmites", {Slate}},
              {"crystals", {Glow, Pink, Violet, Gold}}},
     .tallCount = 66,
     .low = {{"mushrooms", {Glow, Pink}}, {"rock", {Slate}}, {"shard", {Glow, Pink, Gold}}, {"lantern"}},
     .strewn = {{"pebbles", {Slate}}, {"pebbles", {Slate}}, {"firefly"}, {"shard", {Violet, Blue}}}},
    // Clouds
    {.groundLow = 0xf7b4dc, .groundHigh = 0x84a8f7, .paving = Paving::Rainbow, .road = Mist,
     .border = Border::Clouds, .borderTint = Haze,
     .patchCount = 0,
     .landmarks = {{"castle", {Pink, Blue, Violet}}, {"rainbow"}, {"balloon", {Red, Teal, Orange}}},
     .tall = {{"cloud", {Haze, Rose}}, {"cloud", {Haze}}, {"cloud", {Haze, Ice}}, {"cloud", {Haze}}, {"cloud", {Rose}},
              {"cloud", {Haze}}, {"cloud", {Haze}}, {"balloon", {Violet, Gold, Pink, Blue}}},
     .tallCount = 64,
     .low = {{"star"}, {"sparkle"}, {"sparkle"}},
     .strewn = {{"sparkle"}, {"firefly"}}},
};
// clang-format on

}  // namespace

// The reference is to a constant table that lasts as long as the program, so a caller may keep it,
// as the composer does for its own landscape.
const Landscape& LandscapeAt(int position) {
    // The index is used as it comes, so it must stay below `LandscapeCount`. The order of the rows
    // carries meaning: swapping two of them swaps the landscapes of all patterns that point to
    // them.
    return Landscapes[ui::map_geometry::LandscapeOfPattern(position)];
}

}  // namespace glimmer::mapmaking
