#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/event.h"
#include "platform/text/json_value.h"

namespace glimmer::inline platform {

struct ServiceEvent {
    std::string service;  ///< "analytics", "attribution", "ads", "notifications", "links"
    std::string name;
    Json parameters;

    Json WriteJson() const;
};

/// What the game told the outside services, kept on this device only, one line of JSON each. Main thread only.
class ServiceRecord {
public:
    static constexpr uintmax_t DefaultMaxBytes = 1 << 20;

    static void Add(std::string_view service, std::string_view name, Json parameters = Json::Object());
    static inline Event<const ServiceEvent&> Added;

    /// Until opened, nothing is written. A full file becomes "<file>.1", in place of the one before.
    static void Open(const std::filesystem::path& file, uintmax_t maxBytes = DefaultMaxBytes);
    static void Close();
};

}  // namespace glimmer::inline platform
