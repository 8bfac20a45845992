#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {

class Painter;

/// Back to front.
enum class SortingLayer { Background, Default, Foreground, Effects, UI, Popup, Overlay };

/// Something with a place in the drawing order: by layer, then by order, then by tree order (parents first).
/// Inside a `SortingGroup` the layer is the group's, and the order only counts among the group's members.
class Sorted : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    /// Leaves the groups above it, to sort against the whole scene by its own layer and order.
    bool overrideSorting = false;

    void SetSorting(SortingLayer layer, int order = 0) {
        sortingLayer = layer;
        sortingOrder = order;
    }
};

/// Makes its object and everything under it sort as one: a figure, a popup.
class SortingGroup : public Sorted {
public:
    explicit SortingGroup(SortingLayer layer = SortingLayer::Default, int order = 0) { SetSorting(layer, order); }
};

/// The base of a canvas: a group under which local units are canvas units. It is for the canvas to scale its object.
class CanvasSpace : public SortingGroup {
public:
    explicit CanvasSpace(SortingLayer layer = SortingLayer::UI, int order = 0) : SortingGroup(layer, order) {}
};

/// Fades its object and everything under it.
class OpacityGroup : public Component {
public:
    explicit OpacityGroup(float alpha = 1) : alpha(alpha) {}

    float alpha;
};

/// Cuts its object and everything under it to a rectangle, which stays upright if the object turns.
class ClipRegion : public Component {
public:
    /// In the object's local units.
    virtual Rect ClipRect() const = 0;
};

class FixedClip final : public ClipRegion {
public:
    explicit FixedClip(Rect rect = {}) : rect(rect) {}
    Rect ClipRect() const override { return rect; }

    Rect rect;
};

/// Marks its object and everything under it as moving only for show: fireflies, an idle loop, a bobbing logo. Once the
/// player has left the game alone for a while, the window draws such motion less often; anything else that moves is
/// drawn in every frame.
class AmbientMotion : public Component {
public:
    /// Whether the motion under it is only for show just now.
    virtual bool IsAmbient() const { return true; }
};

/// Anything that is seen. It is drawn while it is enabled on a shown object.
class Drawable : public Sorted {
public:
    /// Multiplies all that it paints.
    Color color;
    /// Adds light in place of covering.
    bool additive = false;
    /// Drains the colour from its pictures.
    bool greyedOut = false;

    void SetAlpha(float alpha) { color.a = alpha; }

    /// Paints in canvas units around the object's origin. Undrawn runs never call it, so it must change no game state.
    virtual void Paint(Painter& painter) = 0;
    /// The length of a canvas unit in the object's local units.
    virtual float LocalUnit() const { return 1; }
    /// Whether it moves only for show, as an `AmbientMotion` above it would say.
    virtual bool IsAmbient() const { return false; }

private:
    friend class SceneRenderer;

    /// Where it was last drawn, and for how many more frames it counts as moving.
    std::optional<Affine> lastPlace;
    int restlessFrames = 0;
};

/// A drawable that has its natural size both in the world and on a canvas. Which of the two it is in is settled when it
/// is first shown, so it also keeps its size when `SetParent` later carries it from one to the other.
class WorldDrawable : public Drawable {
public:
    float LocalUnit() const override;
    void OnCreate() override;

private:
    std::optional<float> settledUnit;
};

/// A drawable with what it inherits. Good for the current frame only.
struct DrawItem {
    Drawable* drawable = nullptr;
    /// Of the opacity groups above it, without its own colour.
    float opacity = 1;
    /// In world units.
    std::optional<Rect> clip;
    /// It, or an `AmbientMotion` above it, moves only for show.
    bool ambient = false;
};

/// Every active drawable, invisible ones too, back to front. It needs no window, so pointers can be tested against it.
std::vector<DrawItem> CollectDrawItems();

/// Of a part of the scene about to move into place, such as a popup about to make its entrance.
struct ComingToRest {
    /// Everything under it is about to be seen.
    Ref<SceneObject> shown;
    /// What moves, under `shown` or `shown` itself, and its world transform once it is in place, asked for when the
    /// window draws. The rest stands where it is.
    Ref<SceneObject> moving;
    std::function<Affine()> restingPlace;
};

/// Raised so that a window makes, in its next frame, every picture that `shown` holds at the size that it will have
/// in place: the frames of the motion then send nothing new to textures, and none of them waits for a picture.
inline Event<const ComingToRest&> AboutToComeToRest;

}  // namespace glimmer::inline platform
