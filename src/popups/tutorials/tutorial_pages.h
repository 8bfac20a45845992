#pragma once

#include <string>
#include <vector>

#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_role.h"

namespace glimmer::popups {

/// A corner of a field, five balls across.
struct FieldSketch {
    /// A letter to a cell, in rows of five and four by turns: b, g, r, v and y for the plain colours;
    /// a digit for one of the page's `pieces`; * for a burst; a dot for nothing.
    std::vector<std::string> rows;
    /// The ball being shot, as such a letter, and the corners of its way: balls right of the middle, and rows down.
    char shot = '.';
    std::vector<Vec2> path;
    /// A count to show with it.
    std::string caption;
};

/// What a tutorial popup says and shows.
struct TutorialPage {
    ui::PopupRole role;
    Phrase title, text;
    Art emblem;
    std::vector<Art> pieces;
    FieldSketch before, after;

    static const std::vector<TutorialPage>& All();
    /// Throws for a role that is no tutorial.
    static const TutorialPage& Of(ui::PopupRole role);
};

}  // namespace glimmer::popups
