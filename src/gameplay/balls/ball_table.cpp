// Every kind of ball, as a choice of handlers. docs/levels.md tells the level designer what each does.
#include "gameplay/balls/ball_templates.h"
#include "gameplay/balls/type_changers.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/field_rotation.h"
#include "gameplay/kinds/ball_rigs.h"
#include "gameplay/kinds/blockers.h"
#include "gameplay/kinds/bombs.h"
#include "gameplay/kinds/booster_balls.h"
#include "gameplay/kinds/changing_balls.h"
#include "gameplay/kinds/explosion_reports.h"
#include "gameplay/kinds/goal_balls.h"
#include "gameplay/kinds/line_balls.h"
#include "gameplay/kinds/numbered_balls.h"
#include "gameplay/kinds/side_booster_shapes.h"
#include "gameplay/missions/mission_target_flights.h"
#include "platform/animation/animator.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/text/strings.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using Rows = std::vector<BallTemplate>;
using Part = std::function<void(BallBase&)>;

// Only PrizeScore rows and the rows that give 0 stand outside the 10, 20, 50 and 100 steps, apart
// from the two larger animals, which multiply GoalScore by 2 and 3.
constexpr int PlainScore = 10, TrickScore = 20, BlastScore = 50, GoalScore = 100, PrizeScore = 500;
constexpr float BlackHoleSpin = -70;

// Each pair names the first and last kind of a family, and Members walks every value between them.
// A kind inserted into the enumeration inside such a span joins the family, so its name must carry
// the colours that the rows below read from it.
constexpr BallFamily YinYangBalls{YingYangBlueYellow, YingYangRedYellow};
constexpr BallFamily MirrorBalls{Mirror, MirrorYellow};
constexpr BallFamily TwoColorBalls{TwoColorBlueGreen, TwoColorYellowRed};

// The vocabulary of the table

/// A handler with settings.
template <class Handler, class... Setting>
Part Set(Setting... settings) {
    // Settings are captured by value, so a row still holds them when the loop variables they came
    // from are gone, and each ball built from the row gets a handler made from the same values.
    return [=](BallBase& ball) { ball.Object().Add<Handler>(settings...); };
}

template <class... Parts>
Part All(Parts... parts) {
    // The parts are copied, which lets one part such as plain or cub serve several rows. They run
    // from left to right, and since handlers run in the order in which they were added, the order
    // of arguments here is behaviour.
    return [list = std::vector<Part>{parts...}](BallBase& ball) {
        for (const Part& part : list) part(ball);
    };
}

/// It may explode, and falls into the pots.
constexpr auto Loose = With<OnExplodePermissionDefault, OnDropDefault>;
/// It pops like a plain ball.
constexpr auto Pops = With<OnExplodeNormalBall, OnExplodeNormalBallTriggerNeabyClouds, OnExplodeSideBoosterTrigger>;
/// A shot that lands beside it sets it off; the first takes the shot along.
constexpr auto TouchAndGo = With<OnTouchedTriggerWithDestroyOtherBall>;
constexpr auto Touch = With<OnTouchedTriggerWithoutDestroyingOtherBall>;
/// It comes free when it is cut off or left without neighbours.
constexpr auto Captive = With<OnDropExplode, TickCheckIfAnyNearbyBallPresent>;

// The handler goes on the picture's own object, not on the ball, so the ball object itself does
// not receive it.
void Upright(BallBase& ball) {
    ball.BallSR->Object().Add<KeepRotationStable>();
}

// The effect is kept in the part, and each ball built gets a child of its own from it.
Part Trailing(Template effect) {
    return [effect](BallBase& ball) { ball.Object().AddChild(effect); };
}

// Both ends are included, so a family whose first and last are the same kind gives one member. It
// counts through the numeric values, which must follow one another without strangers in between.
BallColors Members(BallFamily family) {
    BallColors members;
    for (int value = int(family.first); value <= int(family.last); ++value) members.push_back(BallColor(value));
    return members;
}

/// The plain colours that a kind is named after, in that order: `TwoColorRedBlue` gives red and blue.
BallColors ColorsInName(BallColor kind) {
    // Kinds spell their colours with a capital, as in MirrorYellow, while the plain colours are
    // spelled in lower case, so the search needs the lowered name.
    const std::string name = ToLower(EnumName(kind));
    BallColors colors(PlainColors.begin(), PlainColors.end());
    const auto place = [&](BallColor color) { return name.find(EnumName(color)); };
    std::erase_if(colors, [&](BallColor color) { return place(color) == name.npos; });
    // Sorting by position keeps the order of the name whatever order PlainColors has. In
    // "twocoloryellowred" yellow is found at 8 and red at 14, so TwoColorYellowRed gives yellow,
    // then red.
    std::ranges::sort(colors, {}, place);
    return colors;
}

// For YingYangBlueYellow and "ying_yang" this gives "ying_yang_blue_yellow". A kind with no colour
// in its name gets the family name unchanged.
std::string PictureOf(std::string family, BallColor kind) {
    for (const BallColor color : ColorsInName(kind)) family += fmt::format("_{}", color);
    return family;
}

// These kinds can set off resin although it is created with canExplode false. A blast added to
// AddFieldBlasts belongs here too, or resin would ignore it and the goals shielded through
// AllBlasts would not.
BallColors FieldBlasts() {
    return {Bomb, Bomb2, Bomb3, light, lline, rline, ulline, urline, dlline, drline, ivy};
}

// Adds the kinds from AddLauncherBalls to the field's own, for the goals that no blast may set
// off.
BallColors AllBlasts() {
    BallColors blasts = FieldBlasts();
    blasts.insert(blasts.end(), {colorBall, fireball, dynamite});
    std::ranges::copy(Members(SideBoosterBalls), std::back_inserter(blasts));
    return blasts;
}

// The table

void AddColoredBalls(Rows& rows) {
    // FindFlaws demands the side booster, daily event and cloud handlers of plain kinds, so a
    // handler taken out of this part shows up as a fault for them.
    const Part plain = All(Loose, Pops, With<OnExplodeNormalBallCheckDailyEvent>);
    for (const BallColor color : PlainColors) {
        rows.push_back({color, EnumName(color), PlainScore, All(plain, With<OnCompareNormalBall>), true});
    }
    rows.push_back(
        {BallColor::random, "random", PlainScore, All(plain, With<OnCompareRandomBall, OnCreateRandomBall>), true});

    // Both halves are read from the name, so a member naming fewer than two colours would make
    // halves[1] read past the end.
    for (const BallColor kind : Members(YinYangBalls)) {
        const BallColors halves = ColorsInName(kind);
        rows.push_back({kind, PictureOf("ying_yang", kind), TrickScore,
                        All(Loose, Pops, Set<OnCompareYingYangBall>(halves[0], halves[1]))});
    }
    // The first colour in the name is the shell and the second the core: TwoColorBlueGreen counts
    // as blue first. Pops is left out because OnExplodeTwoColorBall takes the place of the normal
    // explosion, and the side booster handler is therefore added by hand.
    for (const BallColor kind : Members(TwoColorBalls)) {
        const BallColors layers = ColorsInName(kind);
        rows.push_back({kind, PictureOf("two_color", kind), 0,
                        All(Loose, Set<OnCompareTwoColorBall>(layers[0], layers[1]),
                            With<OnExplodeTwoColorBall, OnExplodeSideBoosterTrigger>)});
    }
    for (const BallColor kind : Members(MirrorBalls)) {
        // Mirror has no colour in its name, so ColorsInName would be empty and [0] invalid; it
        // starts as blue. PictureOf then gets the shown colour, not the kind, and gives
        // "mirror_blue".
        const BallColor shown = kind == Mirror ? blue : ColorsInName(kind)[0];
        rows.push_back({kind, PictureOf("mirror", shown), TrickScore,
                        All(Loose, Pops, Set<ChangeMirrorBallType>(shown), With<OnCompareMirrorBall>)});
    }
    // The compare handler finds the plain colour by the ball's place in its family, through
    // PlainColorOf, while the picture takes it from the name. The two agree only while the family
    // is declared in the order of PlainColors.
    for (const BallColor kind : Members(NewChameleonBalls)) {
        rows.push_back({kind, PictureOf("chameleon_new", kind), TrickScore,
                        All(Loose, Pops, With<OnCompareChameleonBallNew, ChangeChameleonBallType>)});
    }
    for (const BallColor kind : Members(EatBalls)) {
        // The rig comes first because both handlers need its animator. They share the one
        // animator, and the create handler sets its "open" flag, which fits the "_open" picture
        // the row starts with.
        const auto jaws = [](BallBase& ball) {
            Animator& animator = AddJawsRig(ball, PlainColorOf(ball.Color));
            ball.Object().Add<OnCreateEatBallSetCanExplodeTrue>().eatBallAnimator = animator;
            ball.Object().Add<OnGameTickEatBall>().EatBallAnimator = animator;
        };
        rows.push_back({kind, PictureOf("eat_ball", kind) + "_open", TrickScore,
                        All(Loose, jaws, With<OnCompareEatBall, OnExplodeEatBall, OnExplodeSideBoosterTrigger>)});
    }
}

void AddGoalBalls(Rows& rows) {
    // The false for isSwappable has to be written out, since the fields are filled by position and
    // the drawing order comes after it.
    const auto addLarge = [&](BallColor kind, std::string picture, int score, Part handlers) {
        rows.push_back({kind, std::move(picture), score, std::move(handlers), false, DrawOrder::LargeBall});
    };
    // Takes only the permission from Loose. Goals bring a drop handler that explodes, and
    // FindFlaws accepts exactly one drop handler, so Loose would add a second that lets the goal
    // fall into a pot.
    const auto open = With<OnExplodePermissionDefault>;
    // One lucky blast must not win a round level.
    const Part shielded = Set<OnExplodePermissionExcludeSelectedBalls>(AllBlasts());

    // One part serves the three sizes, which differ in kind, picture and score: 100, 200 and 300.
    const Part cub =
        All(open, Captive, Set<OnExplodeAnimalBall>(GoalFlight<FlyToMissionTargetNormalChick>("balls/freed_fox")));
    addLarge(animal, "animal", GoalScore, cub);
    addLarge(animalMed, "animal_med", 2 * GoalScore, cub);
    addLarge(animalLarge, "animal_large", 3 * GoalScore, cub);
    // The shield refuses an explosion triggered by a listed kind, but one without a triggering
    // ball passes while canExplode holds, and a forced one passes regardless. That leaves Captive
    // able to free the goal.
    addLarge(centerball, "centerball", PrizeScore,
             All(shielded, Captive, Upright, With<OnCreateCenterBall>,
                 Set<OnExplodeCenterBall>(GoalFlight<FlyToMissionTargetChicken>("balls/freed_worm"),
                                          GoalFlight<FlyToMissionTargetWindmill>("balls/freed_mushroom"))));
    addLarge(Chameleon, "chameleon", PrizeScore,
             All(shielded, Captive, Upright,
                 Set<OnExplodeChameleonBall>(GoalFlight<FlyToMissionTargetChameleon>("balls/freed_monkey"))));
    // Takes the open permission, so blasts can set it off, unlike the two kinds above.
    addLarge(Cage, "cage", PrizeScore,
             All(open, Captive, Upright, AddCageRig,
                 Set<OnExplodeCageBall>(GoalFlight<FlyToMissionTargetCage>("balls/freed_tarsier"))));

    // These goals have a plain colour, so they carry the side booster handler that the uncoloured
    // goals above go without.
    const Part colored = With<OnExplodePermissionDefault, OnExplodeSideBoosterTrigger>;
    // OnDropGiantBall stands in for OnDropExplode, and must likewise answer that it explodes
    // instead of falling, or FindFlaws reports the row. The row itself gives no score.
    for (const BallColor kind : Members(GiantBalls)) {
        addLarge(kind, PictureOf("giant_ball", kind), 0,
                 All(colored, With<OnCompareGiantBall, OnDropGiantBall>,
                     Set<OnExplodeGiantBall>(GoalFlight<FlyToMissionTargetGiantBall>("balls/freed_snail"))));
    }
    // Uses OnDropExplode without the rest of Captive: being cut off sets the ball off, but there
    // is no tick that checks for missing neighbours.
    for (const BallColor kind : Members(FixedBalls)) {
        rows.push_back({kind, PictureOf("fixed_ball", kind), GoalScore,
                        All(colored, With<OnCompareFixedBall, OnDropExplode>,
                            Set<OnExplodeFixedBall>(GoalFlight<FlyToMissionTargetNew>("balls/freed_rabbit")))});
    }
    // Built like the fixed balls, with a compare and an explode handler of its own.
    for (const BallColor kind : Members(KeyBalls)) {
        rows.push_back({kind, PictureOf("key", kind), GoalScore,
                        All(colored, With<OnCompareKeyBall, OnDropExplode>,
                            Set<OnExplodeKeyBall>(GoalFlight<FlyToMissionTargetNew>("balls/freed_key")))});
    }
}

void AddBlockers(Rows& rows) {
    // Turns the picture's object only, so the ball's collider is not what spins.
    const auto spinning = [](BallBase& ball) { ball.BallSR->Object().Add<ConstantRotation>(BlackHoleSpin); };
    // No row here names a compare handler, so these kinds take no part in colour matches. The two
    // woods share their handlers and differ in kind, picture and score. Resin spells out its
    // permission instead of using Loose, because it starts with canExplode false and lets only
    // FieldBlasts, or a forced explosion, through.
    rows.insert(
        rows.end(),
        {{cloud, "cloud", PlainScore, All(Loose, With<OnTouchedCloudBall, OnExplodeCloudBall>)},
         {ice, "ice", TrickScore, All(Loose, Touch, Set<OnExplodeDefaultWithParticle>(Effects::IceShards()))},
         {wood, "wood", PlainScore, All(Loose, Touch, With<OnExplodeWoodBall>)},
         {wood2, "wood2", TrickScore, All(Loose, Touch, With<OnExplodeWoodBall>)},
         {black_hole, "black_hole", BlastScore, All(Loose, spinning, With<OnTouchBlackHole, OnExplodeBlackHole>)},
         {ghost, "ghost", BlastScore, All(Loose, With<OnGameTickGhost, OnExplodeNormalBall>)},
         {unbreakable, "unbreakable", 0, All(Loose, With<OnExplodeDropBall>)},
         {Resin, "resin", BlastScore,
          All(Set<OnExplodePermissionBySelectedBalls>(FieldBlasts()),
              With<OnCreateSetCanExplodeFalse, OnCollisionResinBall, OnExplodeResin, OnDropDefault>)}});

    const std::pair<BallColor, const char*> mushrooms[] = {{mushroomObstacleVertical, "vertical"},
                                                           {mushroomObstacleRight, "right"},
                                                           {mushroomObstacleLeft, "left"},
                                                           {mushroomObstacleHorizontal, "horizontal"}};
    // Mushrooms have no explode handler, so Loose would be wrong here: FindFlaws wants no
    // permission handler on a kind that can't explode. A normal shot doesn't land on them either,
    // as OnCollisionThrownNormalBall passes them over.
    for (const auto& [kind, lean] : mushrooms) {
        rows.push_back({kind, fmt::format("mushroom_obstacle_{}", lean), 0, With<OnCollisionMushroom, OnDropDefault>});
    }
}

void AddFieldBlasts(Rows& rows) {
    using enum GameAudioNames;
    // The right side of an assignment is evaluated first, so the vine rig is built before the
    // handler that receives its animator is added.
    const auto vine = [](BallBase& ball) { ball.Object().Add<OnExplodeIvyBall>().animator = AddVineRig(ball); };
    rows.insert(rows.end(),
                {{Bomb, "bomb", BlastScore, All(Loose, TouchAndGo, Set<OnExplodeBombBall>(1, BombExpLow))},
                 {Bomb2, "bomb2", BlastScore, All(Loose, TouchAndGo, Set<OnExplodeBombBall>(2, BombExpMid))},
                 {Bomb3, "bomb3", BlastScore, All(Loose, TouchAndGo, Set<OnExplodeBombBall>(3, BombExpHigh))},
                 {light, "light", BlastScore, All(Loose, With<OnTouchedLightBall, OnExplodeLightBall>)},
                 {ivy, "ivy", BlastScore, All(Loose, TouchAndGo, vine)}});

    // The direction comes from this pairing and not from the name; the name serves as the picture,
    // such as "ulline" for UpLeft.
    const std::pair<BallColor, MoveType> arrows[] = {{lline, MoveType::Left},      {rline, MoveType::Right},
                                                     {ulline, MoveType::UpLeft},   {urline, MoveType::UpRight},
                                                     {dlline, MoveType::DownLeft}, {drline, MoveType::DownRight}};
    for (const auto& [kind, direction] : arrows) {
        rows.push_back({kind, EnumName(kind), BlastScore,
                        All(Loose, With<OnTouchedRocketBall>, Set<OnExplodeRocketBall>(direction))});
    }
}

void AddNumberedBalls(Rows& rows) {
    // The sign decides everything below: a positive number makes an extra ball, a negative one a
    // detract ball.
    const std::pair<BallColor, int> numbers[] = {{extra1Ball, 1},    {extra2Ball, 2},    {extra3Ball, 3},
                                                 {detract1Ball, -1}, {detract2Ball, -2}, {detract3Ball, -3}};
    for (const auto& [kind, moves] : numbers) {
        // The picture shows the number without its sign: 2 gives "extra2_ball" and -2 gives
        // "detract2_ball". Only the extra balls score, while the handler gets the signed number.
        rows.push_back({kind, fmt::format("{}{}_ball", moves > 0 ? "extra" : "detract", std::abs(moves)),
                        moves > 0 ? TrickScore : 0,
                        All(Loose, With<OnTouchedNumberedBalls>, Set<OnExplodeNumberedBalls>(moves))});
    }
}

void AddLauncherBalls(Rows& rows) {
    constexpr int Rings = 2;
    // Shared by the two kinds that wait for the game tick after landing. The fireball below takes
    // Loose alone, because it has throw, touch and wall handlers of its own.
    const Part booster = All(Loose, With<OnGameTickExplodeLandedBooster>);
    rows.insert(rows.end(),
                {{colorBall, "color_ball", BlastScore,
                  All(booster, Trailing(Effects::Twinkle(SparkColor(yellow))), Set<OnExplodeColorBall>(Rings))},
                 {dynamite, "dynamite", BlastScore,
                  All(booster, Set<OnExplodeBombBallForCatapult>(Rings, GameAudioNames::BombExplosion))},
                 {fireball, "fireball", BlastScore,
                  All(Loose, Trailing(Effects::FireTrail()),
                      With<OnThrownFireBall, OnTouchedTriggerFireBall, OnTriggerBounceOffWalls, OnExplodeFireBall>)}});

    // A new launcher kind must also be listed in AllBlasts, or it could set off the shielded
    // goals; members of this family are picked up there by themselves.
    for (const BallColor kind : Members(SideBoosterBalls)) {
        const auto shapes = [colors = ColorsInName(kind)](BallBase& ball) {
            // The last colour named tints the twinkle, so the name must hold at least one. The
            // twinkle's particle system is then handed to the explosion handler, which is why the
            // child is made first.
            SceneObject& twinkle = ball.Object().AddChild(Effects::Twinkle(SparkColor(colors.back())));
            ball.Object().Add<OnExplodeSequence>(SideBoosterShapes(colors)).particles = {twinkle.Get<ParticleSystem>()};
        };
        rows.push_back({kind, PictureOf("side_booster", kind), BlastScore, All(Loose, shapes)});
    }
}

}  // namespace

// Builds the whole table anew on each call, with a copy of every part. GetBallTemplateByColor
// calls it once and keeps the rows, so look kinds up there.
std::vector<BallTemplate> BallTable() {
    Rows rows;
    AddColoredBalls(rows);
    AddGoalBalls(rows);
    AddBlockers(rows);
    AddFieldBlasts(rows);
    AddNumberedBalls(rows);
    AddLauncherBalls(rows);
    return rows;
}

}  // namespace glimmer::gameplay
