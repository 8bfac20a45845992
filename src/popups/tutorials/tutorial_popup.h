#pragma once

#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

struct TutorialPage;

/// Explains one ball or booster with a before and an after. Only its button closes it, which ends the tutorial.
class TutorialPopup final : public ui::PopupEnums {
public:
    explicit TutorialPopup(const TutorialPage* page) : page(*page) {}

    Widget Layout();

    void OnDeviceBack() override {}
    void OnDisable() override;

private:
    const TutorialPage& page;
};

}  // namespace glimmer::popups
