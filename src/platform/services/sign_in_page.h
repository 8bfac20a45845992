#pragma once

#include <functional>
#include <string>

#include "platform/runtime/task.h"

namespace glimmer::inline platform {

/// An outside service's sign-in page, over the game, as a phone shows one in a browser tab. It opens `address`, and
/// gives back the address that the page ends on: the caller's own redirect address with the answer in it, or empty if
/// the page could not be shown. Without a page nobody can sign in.
class SignInPage {
public:
    static inline std::function<Task<std::string>(std::string address)> Show;
};

}  // namespace glimmer::inline platform
