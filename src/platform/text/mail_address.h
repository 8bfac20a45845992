#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmer::inline platform {

/// An e-mail address as people write it: "ann@example.org", or with a name, "Ann Lee <ann@example.org>".
struct MailAddress {
    std::string displayName;
    /// The part that mail goes to, "ann@example.org".
    std::string address;

    /// Nothing for text that is no address. Blanks around it are allowed.
    static std::optional<MailAddress> TryParse(std::string_view text);
};

}  // namespace glimmer::inline platform
