#include "online/startup/nakama_module_data.h"

#include "platform/storage/settings.h"

namespace glimmer::online {

GameServerClient NakamaModuleData::CreateClient() const {
    return GameServerClient({.scheme = scheme, .host = host, .port = port, .serverKey = serverKey});
}

NakamaModuleParameters NakamaModuleParameters::FromSetting(std::string_view name) {
    return {FromJsonValue<NakamaModuleData>(Settings::Get(name))};
}

}  // namespace glimmer::online
