#pragma once

#include "content/segmentation/level_segment.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::content {

/// Lets a tester set the A/B label. It shows the label as it was when the popup opened.
class LevelSegmentTestPopup final : public ui::PopupEnums {
public:
    Ref<Label> currentSegmentText;

    Widget Layout();
    void SetSegmentA() { LevelSegment::SetA(); }
    void SetSegmentB() { LevelSegment::SetB(); }

    void OnStart() override;
};

}  // namespace glimmer::content
