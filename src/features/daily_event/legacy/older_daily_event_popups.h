#pragma once

#include <map>
#include <string_view>

#include "ui/popup_stack/popup_enums.h"

// The event's first two popups, which the bar's rewards popup and the claim flow took over. No flow opens them.
namespace glimmer::features {

/// The goal, the bar with the time left, and a way on.
class DailyEventPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;

private:
    Ref<Label> headerText;
    std::map<std::string_view, Ref<SceneObject>> goals;
};

/// What the steps completed since the last handout are worth. It only shows them: the claim flow pays.
class DailyEventClaimPopup final : public ui::PopupEnums {
public:
    /// Steps completed since the gifts were last handed out, for the next opening.
    static inline int passedSteps = 1;

    Widget Layout();

    void OnEnable() override;
    /// The gifts shown, one row each.
    int ShownGifts() const { return shownGifts; }

private:
    Ref<SceneObject> gifts;
    int shownGifts = 0;
};

/// Puts both in the map's popups.
void RegisterOlderDailyEventPopups();

}  // namespace glimmer::features
