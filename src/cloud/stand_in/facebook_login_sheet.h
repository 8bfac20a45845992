#pragma once

#include <string>

#include "platform/graphics/art.h"
#include "platform/runtime/task.h"
#include "store/stand_in/system_screen.h"

namespace glimmer::cloud {

/// The stand-in Facebook's login page: whom the player signs in as, and what the game receives.
class FacebookLoginSheet final : public store::SystemScreen {
public:
    FacebookLoginSheet(std::string name, std::string email, Art picture)
        : name(std::move(name)), email(std::move(email)), picture(std::move(picture)) {}

    Widget Layout();

    /// Loads the page at `address`, asks the player, and sends the answer, ending on the address that the page leads
    /// to; empty when the page could not be loaded or answered. Stands in for `SignInPage::Show`.
    static Task<std::string> Show(std::string address);

private:
    std::string name, email;
    Art picture;
};

/// Puts the sheet in place of the outside sign-in page.
void RegisterStandInScreens();

}  // namespace glimmer::cloud
