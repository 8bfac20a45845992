#pragma once

#include <stdexcept>

namespace glimmer::inline platform {

/// A text that is not in the form its reader expects.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace glimmer::inline platform
