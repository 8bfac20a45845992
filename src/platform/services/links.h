#pragma once

#include <string_view>

namespace glimmer::inline platform {

class Links {
public:
    /// Records the link and hands it to the desktop. Only web, mail and store links are opened; anything else is logged
    /// and returns false.
    static bool Open(std::string_view url);

    /// On until the player's program turns it off, so that no test or tool opens a browser.
    static void SetRecordOnly(bool recordOnly);
};

}  // namespace glimmer::inline platform
