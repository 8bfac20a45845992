/*
 * Adds the objects that the pre-level gifts rely on: SwappBallManager, RewardedBoost, and
 * PrePlayInOuts with an icon for each PreGiftEnums value. The icons are registered by kind in
 * inOutObjectDictionary and start out inactive.
 */
#include "shooting/gifts/gifts_setup.h"

#include "platform/graphics/sprite_renderer.h"
#include "shooting/gifts/pre_play_gift_animation.h"
#include "shooting/gifts/pre_play_gift_setter.h"
#include "shooting/gifts/rewarded_boost.h"
#include "shooting/gifts/swapp_ball_manager.h"
#include "ui/kit/motion.h"
#include "ui/kit/theme.h"

namespace glimmer::shooting {
namespace {

/// In world units: in the open, between the field and the launcher.
constexpr Vec2 StartPoint{0, -1.6f}, IconSize{1.7f, 1.7f}, RaysSize{3.8f, 3.8f};
/// Over the popups, for the crown's hat is one.
constexpr int IconOrder = 20;

void AddIcon(PrePlayInOuts& icons, PreGiftEnums kind) {
    SceneObject& icon = icons.Object().AddChild(EnumName(kind));
    icon.SetActive(false);
    // The rays are a child of the icon, so they are shown, hidden and moved along with it. They
    // sort one step below it, at 19 against 20.
    SceneObject& rays = icon.AddChild("Rays");
    rays.Add<ui::Spin>(-40);
    auto& light = rays.Add<SpriteRenderer>("effects/rays", SortingLayer::Popup, IconOrder - 1);
    light.size = RaysSize;
    light.color = ui::Theme::Gold.WithAlpha(0.8f);
    icon.Add<SpriteRenderer>(PrePlayGiftSetter::GetSpriteByPreGiftEnum(kind), SortingLayer::Popup, IconOrder).size =
        IconSize;
    icons.inOutObjectDictionary[kind] = icon;
}

}  // namespace

void AddPrePlayGifts(SceneObject& root) {
    root.AddChild("SwappBallManager").Add<SwappBallManager>();
    root.AddChild("RewardedBoost").Add<RewardedBoost>();
    auto& icons = root.AddChild("PrePlayInOuts", StartPoint).Add<PrePlayInOuts>();
    // The parent of the icons doubles as this position, so it lies at StartPoint under the root.
    icons.menuPlayInOutPos = icons.Object();
    for (const PreGiftEnums kind : EnumValues<PreGiftEnums>()) AddIcon(icons, kind);
}

}  // namespace glimmer::shooting
