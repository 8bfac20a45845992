#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/date_time.h"
#include "platform/text/json_value.h"

// What a free-play request and a sent key look like on the server: the player's storage object and the team chat
// carry them as JSON, with the time as "dd/MM/yyyy HH:mm:ss" UTC text.
namespace glimmer::online {

/// Keys that complete one request.
inline constexpr int FreePlayRequestAmount = 5;
/// After a request's time, the player may not ask again for this long.
inline constexpr TimeSpan FreePlayDefaultCooldown = TimeSpan::FromHours(4);

struct TimestampedData {
    /// The time as it came; writing takes it from `time`.
    std::string timestamp;
    DateTime time;

protected:
    void WriteTime(Json& object) const;
    /// An unreadable text is logged and reads as the lowest date-time.
    void ReadTime(const Json& object);
};

/// One player's call for keys, in the team it was made in.
struct FreePlayRequest : TimestampedData {
    std::string messageId, ownerId, ownerDisplayName;
    /// Empty once the owner left the team.
    std::string teamId;
    int claimedCount = 0;
    /// Who sent a key, each once, in the order they came.
    std::vector<std::string> helpers;

    int HelperCount() const { return static_cast<int>(helpers.size()); }
    bool IsFull() const { return HelperCount() == FreePlayRequestAmount; }
    bool IsFullyClaimed() const { return claimedCount == FreePlayRequestAmount && HelperCount() == claimedCount; }
    bool IsInCooldown(DateTime utcNow) const { return utcNow <= time + FreePlayDefaultCooldown; }
    float Progress() const { return static_cast<float>(HelperCount()) / static_cast<float>(FreePlayRequestAmount); }
    /// False when that helper is already counted.
    bool AddHelper(const std::string& helperId);
    /// The same owner in the same team: the one request it may have there.
    bool IsSameRequest(const FreePlayRequest& other) const {
        return ownerId == other.ownerId && teamId == other.teamId;
    }

    bool operator==(const FreePlayRequest& other) const;

    /// "helperIds" holds the helpers.
    Json WriteJson() const;
    /// Throws JsonError for anything but an object with members of the right kinds.
    void ReadJson(const Json& json);
};

/// One key sent to a teammate.
struct FreePlayHelp : TimestampedData {
    std::string helperId, recipientId;

    Json WriteJson() const;
    void ReadJson(const Json& json);
};

enum class FreePlayRequestValidation {
    UnknownError = 0,
    IsValid = 1,
    IsNotInTeam = 2,
    HasTooManyKeys = 3,
    IsInCooldown = 4
};

}  // namespace glimmer::online
