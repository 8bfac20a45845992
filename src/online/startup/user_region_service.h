#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmer::online {

/// The player's region code, which names the regional leaderboards and is sent as a team's language and location.
class IUserRegionService {
public:
    virtual ~IUserRegionService() = default;
    virtual std::string UserRegionCode() = 0;
};

/// The device language's name in upper case, fixed at its first reading on a device.
class SimpleUserRegionService final : public IUserRegionService {
public:
    static constexpr std::string_view RegionCodeKey = "userRegionCode_v1";

    std::string UserRegionCode() override;

private:
    std::optional<std::string> cached;
};

}  // namespace glimmer::online
