#pragma once

#include "platform/widgets/widget.h"
#include "ui/kit/theme.h"

/// Every button here squashes, clicks, and turns grey while it isn't interactable.
namespace glimmer::ui {

/// Big and green, and named "Play".
Widget MainButton(Caption caption);
/// Smaller and blue.
Widget SecondButton(Caption caption);
Widget TextButton(Caption caption, Hue hue, Art icon = {});
/// For rows of a list and for cards.
Widget SmallButton(Caption caption, Hue hue = Hue::Green, Art icon = {});
/// Bare brown text, for the choice that we'd rather the player didn't take.
Widget LinkButton(Caption caption);
/// A round one, named after its icon.
Widget IconButton(Art icon, Hue hue = Hue::Blue, float side = 140);
/// A caption, which may be `{}`, then a coin and the price. Named "Buy".
Widget PriceButton(Caption caption, Caption price, Hue hue = Hue::Green);
/// With the sign of a rewarded video. Named "WatchAd".
Widget AdButton(Caption caption);
/// The red disc, named "Close". Unless it has listeners of its own it tells the `DialogHost` above it.
Widget CloseButton();
/// Makes any widget a button.
Widget Tappable(Widget face);

/// For the component that owns a dialog.
class DialogHost {
public:
    virtual void OnCloseButton() = 0;

protected:
    ~DialogHost() = default;
};

/// The buttons' sound, heard once however often it is asked for in a frame.
void PlayClick();

}  // namespace glimmer::ui
