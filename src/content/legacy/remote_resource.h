#pragma once

#include <string>
#include <string_view>

#include "foundation/util/result.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"
#include "platform/storage/preferences.h"
#include "platform/text/json.h"

namespace glimmer::content {

/// A file on the web with a version. It is fetched only for a caller whose copy is older; for any other, and on any
/// error, the result is a failure. Bytes and text both travel in strings.
struct RemoteResource {
    using Download = Result<std::string>;

    std::string url;
    int version = 0;
    int playerGroup = 0;
    GLIMMER_JSON_FIELDS(url, version, playerGroup)

    RemoteResource() = default;
    RemoteResource(std::string url, int playerGroup, int version)
        : url(std::move(url)), version(version), playerGroup(playerGroup) {}
    /// Fails for a blank text, and throws `JsonError` for a bad one.
    static Result<RemoteResource> FromJson(std::string_view json);

    bool IsUpToDate(int currentVersion) const;

    /// These hold up the frame.
    Download GetData(int currentVersion) const;
    Download GetString(int currentVersion) const { return GetData(currentVersion); }
    /// With these two, an error fails the task.
    Task<Download> GetDataAsync(int currentVersion) const;
    Task<Download> GetStringAsync(int currentVersion) const { return GetDataAsync(currentVersion); }
    /// As a routine of `component`.
    Task<Download> GetRemoteDataAsync(Component& component, int currentVersion) const;
};

/// The version and player group that the device last took, by resource.
class RemoteResourcePrefs {
public:
    using Key = const std::string&;

    static std::string GetVersionKeyFor(Key key) { return key + "Version"; }
    static bool HasVersion(Key key) { return Preferences::HasKey(GetVersionKeyFor(key)); }
    static int GetVersion(Key key) { return GetVersionIfExists(key, 0); }
    static int GetVersionIfExists(Key key, int absent) { return Preferences::GetInt(GetVersionKeyFor(key), absent); }
    static void SetVersion(Key key, int version) { Preferences::SetInt(GetVersionKeyFor(key), version); }
    static void DeleteVersion(Key key) { Preferences::DeleteKey(GetVersionKeyFor(key)); }

    static std::string GetPlayerGroupKeyFor(Key key) { return key + "PlayerGroup"; }
    static bool HasPlayerGroup(Key key) { return Preferences::HasKey(GetPlayerGroupKeyFor(key)); }
    static int GetPlayerGroup(Key key) { return GetPlayerGroupIfExists(key, 0); }
    static int GetPlayerGroupIfExists(Key key, int absent) {
        return Preferences::GetInt(GetPlayerGroupKeyFor(key), absent);
    }
    static void SetPlayerGroup(Key key, int group) { Preferences::SetInt(GetPlayerGroupKeyFor(key), group); }
    static void DeletePlayerGroup(Key key) { Preferences::DeleteKey(GetPlayerGroupKeyFor(key)); }
};

}  // namespace glimmer::content
