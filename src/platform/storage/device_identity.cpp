#include "platform/storage/device_identity.h"

#include "platform/storage/crypto.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline platform {
namespace {

constexpr std::string_view KeptKey = "device.uniqueIdentifier";
constexpr size_t IdentifierBytes = 20;

bool IsIdentifier(std::string_view text) {
    return text.size() == IdentifierBytes * 2 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    // The id signs in as the player: made of what every user of the computer can read, such as its machine id and the
    // folder's path, anyone could make it again. So it is drawn once and kept with the owner's own preferences.
    std::string kept = Preferences::GetString(KeptKey);
    if (IsIdentifier(kept)) return kept;
    kept = ToHex(RandomBytes(IdentifierBytes));
    Preferences::SetString(KeptKey, kept);
    return kept;
}

}  // namespace glimmer::inline platform
