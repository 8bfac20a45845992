#include "online/startup/user_region_service.h"

#include "platform/runtime/enum.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace glimmer::online {

std::string SimpleUserRegionService::UserRegionCode() {
    if (cached) return *cached;
    std::string code = Preferences::GetString(RegionCodeKey);
    if (IsBlank(code)) {
        code = ToUpper(EnumName(Localization::DeviceLanguage()));
        Preferences::SetString(RegionCodeKey, code);
    }
    cached = code;
    return code;
}

}  // namespace glimmer::online
