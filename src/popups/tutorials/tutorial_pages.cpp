/*
 * Holds the words and the before and after pictures of the tutorial pages, keyed by popup role.
 * The pages are put together once, on the first request: first those for special balls, then
 * goals, boosters and general hints, and last the copies that reuse an earlier page under another
 * role. Callers get references into that one list. The pictures are only letters and paths here;
 * the popup turns them into icons and motion.
 */
#include "popups/tutorials/tutorial_pages.h"

#include <algorithm>

#include "platform/runtime/enum.h"

namespace glimmer::popups {
namespace {

using enum ui::PopupRole;

// The first piece serves as the emblem too, so the list must not be empty. The digits in both
// sketches count into the same list: 0 is the first piece and 1 the second, and a digit beyond the
// end has no picture to show.
TutorialPage BallPage(ui::PopupRole role, Phrase text, std::vector<Art> pieces, FieldSketch before, FieldSketch after) {
    return {role, Phrase("NEW BUBBLE!"), text, pieces.front(), pieces, std::move(before), std::move(after)};
}

// The path ends are in balls and rows from the middle of the top row. The rows count from 0, so
// {0, 2.6} stops a little below the centre of the third row, and {0, 1.6} does the same under a
// sketch of two rows.
std::vector<TutorialPage> BallPages() {
    // Straight up, to what hangs in the middle of the third row.
    const std::vector<Vec2> up{{0, 2.6f}};
    // Each entry gives the field before the shot, then the field after it. A sketch with rows
    // alone shows no shot, and '.', {} only steps over the shot and path to reach a caption such
    // as "+3". Some second sketches carry a shot of their own: wood goes from 0 to 1, its second
    // piece, and a yellow ball comes for the second hit. The jaws run the other way round, with 1
    // for closed first and 0 for open after it.
    return {
        BallPage(Tuto_TNT, Phrase("Hit the bomb to blow up everything around it."), {"balls/bomb3"},
                 {{"bgvyb", "gbyv", "vy0bg"}, 'r', up}, {{"*****", "****", "*****"}}),
        BallPage(Tuto_LineBall, Phrase("Hit the lightning bubble to clear its whole row."), {"balls/light"},
                 {{"bgvyb", "gbyv", "vy0bg"}, 'r', up}, {{"bgvyb", "gbyv", "*****"}}),
        BallPage(Tuto_Ice, Phrase("Ice matches no colour. Hit it once to break it."), {"balls/ice"},
                 {{"bbgyy", "bggy", "v000v"}, 'r', up}, {{"bbgyy", "bggy", "v0**v", "..r."}}),
        BallPage(Tuto_Plus3, Phrase("Hit this bubble to win 3 extra moves."), {"balls/extra3_ball"},
                 {{"bbgyy", "bggy", "vv0bb"}, 'r', up}, {{"bbgyy", "bggy", "vv*bb"}, '.', {}, "+3"}),
        BallPage(Tuto_Cloud, Phrase("Clouds hide a colour. Hit them, or pop bubbles beside them, to see it."),
                 {"balls/cloud"}, {{"bbgyy", "b00y", "v0rr0"}, 'r', {{0.3f, 2.6f}}}, {{"bbgyy", "bvgy", "vy**b"}}),
        BallPage(Tuto_Honey, Phrase("Hit the ivy and it shoots up, popping the bubbles above it."), {"balls/ivy"},
                 {{"bgvyb", "gbyv", "vygbg", ".b0."}, 'r', {{0.4f, 3.6f}}}, {{"bg*yb", "gb*v", "vy*bg", ".b*."}}),
        BallPage(Tuto_Wood, Phrase("Wood is tough: one hit cracks it, and the second breaks it."),
                 {"balls/wood", "balls/wood2"}, {{"bbgyy", "bggy", "vv0bb"}, 'r', {{0.3f, 2.6f}}},
                 {{"bbgyy", "bggy", "vv1bb", "..r."}, 'y', {{-0.4f, 2.7f}}}),
        BallPage(Tuto_Blackhole, Phrase("A black hole swallows your shot. Pop what holds it, and it falls."),
                 {"balls/black_hole"}, {{"bbgyy", "brry", "..0.."}, 'r', {{2.2f, 3.1f}, {1, 1.8f}}},
                 {{"bbgyy", "b**y", "...*.", "....", "..0.."}}),
        BallPage(Tuto_MushroomBounce, Phrase("Shots bounce off mushrooms. Use them to get around corners."),
                 {"balls/mushroom_obstacle_left"},
                 {{"bbgyy", "rr.y", "r...v", "...0"}, 'r', {{0.8f, 3.4f}, {-0.4f, 1.6f}}},
                 {{"bbgyy", "**.y", "**..v", "...0"}}),
        BallPage(Tuto_Decrease3, Phrase("Careful! Hitting this bubble costs 3 moves. Drop it instead."),
                 {"balls/detract3_ball"}, {{"bbgyy", "bggy", "vv0bb"}, 'r', up},
                 {{"bbgyy", "bggy", "vv*bb"}, '.', {}, "-3"}),
        BallPage(Tuto_DirectionLine, Phrase("Hit the arrow to pop a line of bubbles the way it points."),
                 {"balls/urline"}, {{"bgvyb", "gbyv", "vy0bg"}, 'r', up}, {{"bgv*b", "gb*v", "vy*bg"}}),
        BallPage(Tuto_OpenClose, Phrase("These jaws open and close with each shot. Match them while they are open."),
                 {"balls/eat_ball_red_open", "balls/eat_ball_red_closed"}, {{"bbgyy", "bggy", "v111v"}},
                 {{"bbgyy", "bggy", "v000v"}, 'r', up}),
        BallPage(Tuto_MirrorBall, Phrase("A mirror bubble matches any colour that you shoot."),
                 {"balls/mirror_red", "balls/mirror_yellow"}, {{"bbgvv", "bryv", "gg0bb"}, 'r', up},
                 {{"bbgvv", "bryv", "gg1bb"}, 'y', up}),
        BallPage(Tuto_PriorityColor, Phrase("This bubble matches either of its two colours."),
                 {"balls/ying_yang_red_blue"}, {{"ggvyy", "grby", "vr0bv"}, 'r', up}, {{"ggvyy", "g*by", "v**bv"}}),
        BallPage(Tuto_ChameleonBall, Phrase("A chameleon bubble changes its colour after every shot."),
                 {"balls/chameleon_new_green", "balls/chameleon_new_red"},
                 {{"bbvyy", "bvvy", "yy0b."}, 'v', {{1.8f, 2.2f}}}, {{"bbvyy", "bvvy", "yy1bv"}}),
        BallPage(Tuto_TwoColor, Phrase("Match the outer colour first, then the one inside."),
                 {"balls/two_color_red_blue"}, {{"ggvyy", "gvvy", "y000g"}, 'r', up},
                 {{"ggvyy", "gvvy", "ybbbg", "..*."}}),
        BallPage(Tuto_Resin, Phrase("Resin stops shots and boosters. Drop it, or blast it with a bomb on the field."),
                 {"balls/resin", "balls/bomb3"}, {{"bgvyb", "g00v", "v010g"}, 'r', up}, {{"*****", "****", "*****"}}),
    };
}

// The order of the calls matters: a page has to be in the list before another can be modelled on
// it.
std::vector<TutorialPage> MakePages() {
    const Phrase booster("NEW BOOSTER!"), howTo("HOW TO PLAY");
    const std::vector<Vec2> up{{0, 2.6f}};
    std::vector<TutorialPage> pages = BallPages();
    const auto add = [&](const TutorialPage& page) { pages.push_back(page); };
    const auto like = [&](ui::PopupRole model, ui::PopupRole role) -> TutorialPage& {
        // The result of the search is used unchecked, so the model must have been added already.
        // The page is copied whole, and only its role is changed afterwards.
        add(TutorialPage(*std::ranges::find(pages, model, &TutorialPage::role)));
        pages.back().role = role;
        // Good only until the next page is added, as the vector may then move its elements.
        return pages.back();
    };

    // The three cells marked 0 in the second picture are freed chicks, in step with the count of
    // 3/6 below them.
    add({Tuto_LevelMission,
         howTo,
         Phrase("Your goal is at the top of the screen. Reach it before your moves run out!"),
         "goals/vertical",
         {"balls/freed_chick"},
         {{"brrry", "brry"}, 'r', {{0, 1.6f}}},
         {{"b000y", "b**y"}, '.', {}, "3/6"}});
    // The shot is a digit, so the ball that flies is the page's own piece and not a plain colour.
    add({Tuto_ColorBallUnlock,
         booster,
         Phrase("The colour ball pops everything around it, whatever the colour."),
         "icons/color_ball",
         {"balls/color_ball"},
         {{"bgvyb", "gbyv", "vyrbg"}, '0', up},
         {{"bgvyb", "g***", "v****"}}});
    // The shot goes straight up the middle. In the row of four no ball sits on that line, so the
    // two on either side of it burst, between one burst above and one below.
    add({Tuto_FireballGift,
         booster,
         Phrase("The fireball burns through all the bubbles in its way."),
         "icons/fireball",
         {"balls/fireball"},
         {{"bgvyb", "gbyv", "vyrbg"}, '0', up},
         {{"bg*yb", "g**v", "vy*bg"}}});

    // No level opens these at present.
    add({Tuto_Aim,
         howTo,
         Phrase("Hold down to aim and shoot bubbles"),
         "icons/aim",
         {},
         {{"bbgyy", "brry", "vvrgg"}, 'r', up},
         {{"bbgyy", "b**y", "vv*gg"}}});
    // Two corners make the bounce: right to 2.2, just past the last ball's centre at 2, then back
    // to the gap at the end of the second row.
    add({Tuto_SideBounce,
         howTo,
         Phrase("You can reach higher bubbles by bouncing off the wall"),
         "icons/aim",
         {},
         {{"bbgrr", "bgg.", "vvy.."}, 'r', {{2.2f, 2.6f}, {1.6f, 0.8f}}},
         {{"bbg**", "bgg*", "vvy.."}}});
    // The piece changes from 0 to 1 and sits one row lower in the second picture, so the two
    // together read as a fall.
    add({Tuto_RescueChick,
         howTo,
         Phrase("Pop the bubbles and save the chicks"),
         "icons/chick",
         {"balls/ball_nimal", "balls/freed_chick"},
         {{"bbgyy", "brry", ".0r.."}, 'r', up},
         {{"bbgyy", "b**y", "..*..", ".1.."}}});
    // The second picture has a shot too: the page's piece flies up into the hole that the red
    // bubbles left.
    add({Tuto_LadyBug,
         booster,
         Phrase("Pop red bubbles to call the ladybird and her bomb."),
         "figures/ladybird/portrait",
         {"balls/side_booster_red"},
         {{"bbgyy", "brry", "vvrgg"}, 'r', up},
         {{"bbgyy", "b**y", "vv*gg"}, '0', up}});
    // The count under the field is the moves left, one fewer after the shot.
    add({Tuto_MoveAmount,
         howTo,
         Phrase("Every shot uses one move. The number under your bubble shows how many are left!"),
         "icons/five_balls",
         {},
         {{"bbgyy", "brry"}, 'r', {{0, 1.6f}}, "10"},
         {{"bbgyy", "b**y"}, '.', {}, "9"}});
    // The throw pages differ from their models in the role alone, so a change to the words or
    // sketches of a model shows in both.
    like(Tuto_ColorBallUnlock, Tuto_ColorballThrow);
    like(Tuto_FireballGift, Tuto_FireballThrow);
    return pages;
}

}  // namespace

const std::vector<TutorialPage>& TutorialPage::All() {
    // Made on the first call and kept until the program ends, so references to the pages stay
    // valid. C++ guards this set-up when several threads call at once.
    static const std::vector<TutorialPage> pages = MakePages();
    return pages;
}

const TutorialPage& TutorialPage::Of(ui::PopupRole role) {
    // A plain search from the front, so the first page wins if a role were listed twice.
    const auto page = std::ranges::find(All(), role, &TutorialPage::role);
    if (page == All().end()) throw std::invalid_argument(EnumName(role) + " is no tutorial");
    return *page;
}

}  // namespace glimmer::popups
