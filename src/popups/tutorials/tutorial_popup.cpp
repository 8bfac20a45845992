/*
 * Lays out one tutorial page as a dialog with two small field pictures and an arrow between them.
 * Each picture is drawn from its sketch: the cells become icons, and a path becomes a line of dots
 * with a ball that flies along it in a loop. Cells, dots and ball share one conversion from balls
 * and rows to layout units, which keeps them lined up.
 */
#include "popups/tutorials/tutorial_popup.h"

#include "platform/animation/animator.h"
#include "popups/level/play_popup_base.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/tutorial_pages.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

constexpr float BallSide = 74, RowHeight = 62, TopRow = 165, DotSpacing = 30;
constexpr Vec2 SketchSize{400, 440}, Launcher{0, -165};
constexpr float ShotLoopSeconds = 2.4f, ShotSpeed = 520;

// Balls stand 72 apart and rows 62, with up as positive. {0, 2.6} becomes {0, 3.8}, since 165 -
// 2.6 * 62 = 3.8.
Vec2 Place(Vec2 ballsAndRows) {
    return {ballsAndRows.x * (BallSide - 2), TopRow - ballsAndRows.y * RowHeight};
}

Widget Burst() {
    return Box({Icon("effects/glow", BallSide * 1.3f).Tinted(Color::Hex(0xff8a3c)),
                Icon("effects/ring", BallSide * 0.9f).Tinted(Theme::Gold), Icon("effects/spark", BallSide * 0.8f)})
        .Add<Pulse>(0.12f, 0.8f);
}

Widget Piece(char letter, const TutorialPage& page) {
    switch (letter) {
        case '*': return Burst();
        case 'b': return Icon("balls/blue", BallSide);
        case 'g': return Icon("balls/green", BallSide);
        case 'r': return Icon("balls/red", BallSide);
        case 'v': return Icon("balls/violet", BallSide);
        case 'y': return Icon("balls/yellow", BallSide);
        default:
            // Everything that isn't a known letter is taken for a digit. A dot would give index -2
            // and make at() throw, so Sketch skips dots, and a sketch with a path must name its
            // shot.
            return Box({Icon("kit/glow", BallSide * 2), Icon(page.pieces.at(letter - '0'), BallSide * 1.1f)})
                .Add<Pulse>(0.07f);
    }
}

/// The dotted way, and the ball that flies along it again and again.
void AddShot(Widgets& parts, const FieldSketch& sketch, const TutorialPage& page) {
    // The ball rests at the launcher for the first half of the loop, 1.2 seconds. With 0.2 for the
    // fade at the end, a path has 1 second, or 520 units, before it outruns the loop.
    float time = ShotLoopSeconds / 2;
    Keys<Vec2> flight{{time, {}}};
    Vec2 from = Launcher;
    for (const Vec2& corner : sketch.path) {
        const Vec2 to = Place(corner);
        const float length = glm::distance(from, to);
        // Counts back from the corner, so a dot marks each corner itself. A leg of 168.8 gets six,
        // the last 18.8 from its start; a leg of no length gets none, and nothing is divided by
        // zero.
        for (float along = length; along > 0; along -= DotSpacing) {
            parts.push_back(Icon("effects/aim_dot", 18).Offset(Lerp(from, to, along / length)));
        }
        time += length / ShotSpeed;
        // Relative to the launcher, because the box around the ball is already placed there.
        flight.push_back({time, to - Launcher, Ease::Linear});
        from = to;
    }
    const Clip fly = Clip("Fly", ShotLoopSeconds)
                         .Move("Shot", flight)
                         .Fade("Shot", {{0, 0}, {0.15f, 1}, {time, 1}, {time + 0.2f, 0}})
                         .Loop();
    parts.push_back(Box({Box({Piece(sketch.shot, page)}).Named("Shot")})
                        .Offset(Launcher)
                        .Add<Animator>(ClipSet{.clips = {fly}, .initial = "Fly"}));
}

Widget Sketch(const FieldSketch& sketch, const TutorialPage& page) {
    Widgets parts;
    for (int row = 0; row < std::ssize(sketch.rows); ++row) {
        const std::string& cells = sketch.rows[row];
        for (int column = 0; column < std::ssize(cells); ++column) {
            // Centres the row: five balls run from -2 to 2, and the four of an odd row from -1.5
            // to 1.5, half a ball in, so that they sit in the gaps.
            const Vec2 cell(static_cast<float>(column) - (row % 2 == 0 ? 2 : 1.5f), row);
            if (cells[column] != '.') parts.push_back(Piece(cells[column], page).Offset(Place(cell)));
        }
    }
    if (!sketch.path.empty()) AddShot(parts, sketch, page);
    if (!sketch.caption.empty()) parts.push_back(Text(sketch.caption, Theme::Banner).Offset({0, -100}));
    return Box(parts).Size(SketchSize.x, SketchSize.y).Background("kit/well_dark");
}

}  // namespace

Widget TutorialPopup::Layout() {
    // Read from the right, the row runs from the right, and the arrow with it.
    const Widget pictures = Row({Sketch(page.before, page), Sketch(page.after, page),
                                 Icon("icons/arrow", 110).Rotate(90).FollowsReading().At(Anchor::Center, {0, -90})});
    return Dialog(page.title,
                  {
                      Shining(Icon(page.emblem, 200), 400),
                      Paragraph(page.text),
                      pictures,
                      MainButton(Phrase("GOT IT!")).OnClick(this, &TutorialPopup::Close),
                  },
                  {.closable = false, .width = 980});
}

void TutorialPopup::OnDisable() {
    PopupEnums::OnDisable();
    // When the scene itself is ending, the GameTutorial object may be gone before this popup, so
    // it is left alone then.
    if (!IsSceneEnding()) GameTutorial::Instance->SetActiveFalse();
}

}  // namespace glimmer::popups
