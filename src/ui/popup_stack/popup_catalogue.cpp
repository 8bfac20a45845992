/*
 * Stores popups and finds them by role and scene. `Add` wraps the builder in a template, keeps the
 * popup in `popups` and indexes its address by role; `FindPopup` walks the entries of a role until
 * one covers the scene.
 */
#include "ui/popup_stack/popup_catalogue.h"

#include "platform/runtime/enum.h"
#include "platform/widgets/canvas.h"

namespace glimmer::ui {
namespace {

// A deque, since adding at its end leaves earlier elements in place; the index and the callers
// hold their addresses.
std::deque<Popup> popups;
std::multimap<PopupRole, const Popup*> popupsByRole;

}  // namespace

const Popup* PopupCatalogue::Add(PopupRole role, In scenes, PopupOptions options,
                                 std::function<void(SceneObject&)> build) {
    const std::string name = EnumName(role);
    // Comes before anything is stored, so a refused popup leaves the catalogue as it was.
    if (FindPopup(role, scenes)) throw std::logic_error("the popup " + name + " is registered twice for one scene");
    const Template content{name, [build = std::move(build)](SceneObject& object) {
                               RectTransform::Of(object).Stretch();
                               object.Add<WidgetGroup>();
                               build(object);
                           }};
    const Popup* popup = &popups.emplace_back(Popup{std::move(options), name, scenes, content});
    popupsByRole.emplace(role, popup);
    return popup;
}

const std::deque<Popup>& PopupCatalogue::All() {
    return popups;
}

const Popup* FindPopup(PopupRole role, In scene) {
    for (auto [entry, end] = popupsByRole.equal_range(role); entry != end; ++entry) {
        if (Includes(entry->second->scenes, scene)) return entry->second;
    }
    return nullptr;
}

}  // namespace glimmer::ui
