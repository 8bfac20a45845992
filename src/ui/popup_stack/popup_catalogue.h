#pragma once

#include <deque>

#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::ui {

/// Every popup of the game. Each feature adds its own before the first scene; see docs/screens.md.
///
///     PopupCatalogue::Add<LivesPopup>(PopupRole::LifeShop, In::Map, {.preview = SpendTwoLives});
///     PopupCatalogue::Add<QuitPopup>(PopupRole::HardLevelQuit, In::Game, {}, Theme::Hard);
class PopupCatalogue {
public:
    /// `Content` is a component with a public `Widget Layout()`, made from `arguments` at every open. Its object covers
    /// the screen and the layout is its child. Throws if one of the scenes has the role already.
    template <class Content, class... Args>
    static const Popup* Add(PopupRole role, In scenes, PopupOptions options = {}, Args... arguments) {
        return Add(role, scenes, std::move(options),
                   [=](SceneObject& object) { object.Add<Content>(arguments...).Layout().AddTo(object); });
    }
    static const Popup* Add(PopupRole role, In scenes, PopupOptions options, std::function<void(SceneObject&)> build);

    static const std::deque<Popup>& All();
};

}  // namespace glimmer::ui
