#pragma once

#include <string>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"

/// What a player could see and tap just now, for tests and tools. Rectangles are screen pixels from the bottom left;
/// lists run from back to front.
namespace glimmer::inline platform {

class SceneObject;

struct SeenText {
    std::string path, text;
    Rect rect;
};

/// Any control, or other object that answers the pointer.
struct SeenButton {
    std::string path, name;
    /// The first text on it.
    std::string text;
    /// Only the part that isn't clipped or off screen; tap its centre.
    Rect rect;
    bool enabled = true;
    Ref<SceneObject> object;
};

enum class Reach { Reached, Hidden, Disabled, Covered };

class Inspection {
public:
    /// Labels and texts among the sprites, without their tags.
    static std::vector<SeenText> VisibleTexts();
    static std::vector<SeenButton> VisibleButtons();
    /// Whether a tap at `pixel` would click `button`.
    static Reach ReachOf(const SceneObject& button, Vec2 pixel);
    /// Whether any visible, enabled button would be clicked by a tap at its centre; what `VisibleButtons` and
    /// `ReachOf` would tell, from one walk of the scene instead of two for every button.
    static bool CanTapAnyButton();
    /// The path of whatever catches the pointer at `pixel`; empty if nothing does.
    static std::string PathAt(Vec2 pixel);

    /// Visible texts that are too big for their boxes even at their smallest.
    static std::vector<SeenText> SpillingTexts();
    /// Shown buttons that lie partly or wholly off screen, other than in a scroll view.
    static std::vector<SeenButton> ButtonsOffScreen();
};

}  // namespace glimmer::inline platform
