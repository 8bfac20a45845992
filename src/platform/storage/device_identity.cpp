#include "platform/storage/device_identity.h"

#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {

std::string DeviceIdentity::UniqueIdentifier() {
    std::string machine = Trim(Files::TryRead("/etc/machine-id").value_or(""));
    if (machine.empty()) machine = Trim(Files::TryRead("/var/lib/dbus/machine-id").value_or(""));
    // Hashed, since the machine's id is not ours to hand out.
    return Sha256Hex("glimmerdrop-device:" + machine + ":" +
                     std::filesystem::weakly_canonical(Paths::UserData()).string())
        .substr(0, 40);
}

}  // namespace glimmer::inline platform
