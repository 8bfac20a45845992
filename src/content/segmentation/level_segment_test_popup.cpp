/*
 * Shows a dialog with a heading and two buttons, which set the label through `LevelSegment`. The
 * layout binds the heading to a member that `OnStart` fills, so it has to be built first.
 */
#include "content/segmentation/level_segment_test_popup.h"

#include "ui/popup_stack/popups.h"

namespace glimmer::content {

using namespace ui;

Widget LevelSegmentTestPopup::Layout() {
    return Dialog("A / B",
                  {
                      Well({Heading(&currentSegmentText)}),
                      Row({
                          TextButton("A", Hue::Blue).Named("A").OnClick(this, &LevelSegmentTestPopup::SetSegmentA),
                          TextButton("B", Hue::Blue).Named("B").OnClick(this, &LevelSegmentTestPopup::SetSegmentB),
                      }),
                  });
}

void LevelSegmentTestPopup::OnStart() {
    currentSegmentText->SetText(LevelSegment::CurrentValue());
}

}  // namespace glimmer::content
