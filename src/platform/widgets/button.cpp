/*
 * Raises two events, one after the other, for each click.
 */
#include "platform/widgets/button.h"

namespace glimmer::inline platform {

void Button::Click() {
    BoundClicked.Raise();
    Clicked.Raise();
}

}  // namespace glimmer::inline platform
