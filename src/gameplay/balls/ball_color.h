/*
 * Gives each kind of ball its number and groups neighbouring numbers into families that a range
 * check can test. Level files hold these numbers, so renumbering a kind changes what existing
 * levels mean. A family is only its two ends: whatever number lies between them belongs to it.
 * Adding an offset carries a colour from one family to another only if both list the colours in
 * the same order.
 */
#pragma once

#include <array>

#include "platform/runtime/enum.h"

namespace glimmer::gameplay {

/// The kinds of ball. The numbers are those of the level files, and the order of colours differs between families.
enum class BallColor : int {
    // Below every family, as the lowest of them starts at 1, so `Contains` is false for it
    // throughout.
    undefined = -1,
    blue = 1,
    green = 2,
    red = 3,
    violet = 4,
    yellow = 5,
    random = 6,
    centerball = 7,
    animal = 8,
    animalMed = 9,
    animalLarge = 10,
    ball_nimal = 11,
    cloud = 12,
    light = 13,
    black_hole = 14,
    ice = 15,
    wood = 16,
    wood2 = 17,
    Cage = 18,
    // The order here is blue, red, green, yellow, violet: 20 is red, though the second plain
    // colour is green.
    GiantBallBlue = 19,
    GiantBallRed = 20,
    GiantBallGreen = 21,
    GiantBallYellow = 22,
    GiantBallViolet = 23,
    Bomb = 24,
    Chameleon = 25,
    // Blue, green, violet, red, yellow, as in the key and eat runs. An offset misleads here: 28 is
    // violet, but 28 - 25 gives 3, which is plain red.
    FixedBallblue = 26,
    FixedBallgreen = 27,
    FixedBallviolet = 28,
    FixedBallred = 29,
    FixedBallyellow = 30,
    keyblue = 31,
    keygreen = 32,
    keyviolet = 33,
    keyred = 34,
    keyyellow = 35,
    lline = 36,
    rline = 37,
    ulline = 38,
    urline = 39,
    dlline = 40,
    drline = 41,
    ivy = 42,
    eatBallBlue = 43,
    eatBallGreen = 44,
    eatBallViolet = 45,
    eatBallRed = 46,
    eatBallYellow = 47,
    mushroomObstacleVertical = 48,
    mushroomObstacleRight = 49,
    mushroomObstacleLeft = 50,
    mushroomObstacleHorizontal = 51,
    extra2Ball = 52,
    detract3Ball = 53,
    detract2Ball = 54,
    detract1Ball = 55,
    colorBall = 56,
    fireball = 57,
    Bomb2 = 58,
    Bomb3 = 59,
    extra3Ball = 60,
    lava = 61,
    extra1Ball = 62,
    dynamite = 63,
    unbreakable = 64,
    ivy_bubble = 65,
    ghost = 66,
    Poison = 67,
    // One number for each pair of the five colours, ten in all; a pair named the other way round
    // has none of its own.
    YingYangBlueYellow = 68,
    YingYangGreenBlue = 69,
    YingYangGreenViolet = 70,
    YingYangGreenYellow = 71,
    YingYangVioletBlue = 72,
    YingYangVioletYellow = 73,
    YingYangRedBlue = 74,
    YingYangRedGreen = 75,
    YingYangRedViolet = 76,
    YingYangRedYellow = 77,
    Resin = 78,
    Mirror = 79,
    MirrorGreen = 80,
    MirrorRed = 81,
    MirrorViolet = 82,
    MirrorYellow = 83,
    // Here the order of the two colours counts: blue-green is 84 and green-blue is 88.
    TwoColorBlueGreen = 84,
    TwoColorBlueViolet = 85,
    TwoColorBlueRed = 86,
    TwoColorBlueYellow = 87,
    TwoColorGreenBlue = 88,
    TwoColorGreenViolet = 89,
    TwoColorGreenRed = 90,
    TwoColorGreenYellow = 91,
    TwoColorVioletBlue = 92,
    TwoColorVioletGreen = 93,
    TwoColorVioletRed = 94,
    TwoColorVioletYellow = 95,
    TwoColorRedBlue = 96,
    TwoColorRedGreen = 97,
    TwoColorRedViolet = 98,
    TwoColorRedYellow = 99,
    TwoColorYellowBlue = 100,
    TwoColorYellowGreen = 101,
    TwoColorYellowViolet = 102,
    TwoColorYellowRed = 103,
    // Same order as the plain colours, so an offset works: 106 - 103 gives 3, red in both.
    ChameleonNewBlue = 104,
    ChameleonNewGreen = 105,
    ChameleonNewRed = 106,
    ChameleonNewViolet = 107,
    ChameleonNewYellow = 108,
    // The 15 mixes of red, green, blue and yellow: four single, six double, four triple and one of
    // all. Violet has none.
    SideBoosterRed = 109,
    SideBoosterGreen = 110,
    SideBoosterBlue = 111,
    SideBoosterYellow = 112,
    SideBoosterRedGreen = 113,
    SideBoosterRedBlue = 114,
    SideBoosterRedYellow = 115,
    SideBoosterGreenBlue = 116,
    SideBoosterGreenYellow = 117,
    SideBoosterBlueYellow = 118,
    SideBoosterRedGreenBlue = 119,
    SideBoosterRedGreenYellow = 120,
    SideBoosterRedBlueYellow = 121,
    SideBoosterGreenBlueYellow = 122,
    SideBoosterRedGreenBlueYellow = 123,
};

/// An empty cell in a level file; no kind of ball.
inline constexpr BallColor NoBall{0};

// In the order of their numbers, so a colour's index is its number less 1: violet is 4 and sits at
// index 3.
inline constexpr std::array PlainColors{BallColor::blue, BallColor::green, BallColor::red, BallColor::violet,
                                        BallColor::yellow};

/// A run of kinds, both ends included.
struct BallFamily {
    BallColor first, last;

    constexpr bool Contains(BallColor color) const { return color >= first && color <= last; }
};

inline constexpr BallFamily PlainBalls{BallColor::blue, BallColor::yellow};
// Ends at 10, so `ball_nimal` at 11 is outside.
inline constexpr BallFamily AnimalBalls{BallColor::animal, BallColor::animalLarge};
inline constexpr BallFamily GiantBalls{BallColor::GiantBallBlue, BallColor::GiantBallViolet};
inline constexpr BallFamily FixedBalls{BallColor::FixedBallblue, BallColor::FixedBallyellow};
inline constexpr BallFamily KeyBalls{BallColor::keyblue, BallColor::keyyellow};
inline constexpr BallFamily EatBalls{BallColor::eatBallBlue, BallColor::eatBallYellow};
inline constexpr BallFamily MushroomObstacles{BallColor::mushroomObstacleVertical,
                                              BallColor::mushroomObstacleHorizontal};
// `Chameleon` at 25 is outside.
inline constexpr BallFamily NewChameleonBalls{BallColor::ChameleonNewBlue, BallColor::ChameleonNewYellow};
inline constexpr BallFamily SideBoosterBalls{BallColor::SideBoosterRed, BallColor::SideBoosterRedGreenBlueYellow};

}  // namespace glimmer::gameplay
