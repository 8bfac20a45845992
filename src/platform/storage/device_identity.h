#pragma once

#include <string>

namespace glimmer::inline platform {

/// What stands for the phone's unique identifier: one per player's folder, so that two players on one computer are
/// two devices. It tells nothing of the computer itself.
class DeviceIdentity {
public:
    /// 40 lower-case hexadecimal digits, the same in every run while the preferences last.
    static std::string UniqueIdentifier();
};

}  // namespace glimmer::inline platform
