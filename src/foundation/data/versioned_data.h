#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/log.h"
#include "platform/text/json.h"

namespace glimmer::inline foundation {

/// Where the three copies of a versioned record lie, as JSON text.
class VersionedCopies {
public:
    /// The remote-configuration value under a key; blank or unset means that there is no remote copy.
    static inline std::function<std::string(const std::string& key)> RemoteValue;

    /// Nothing while no copy has been saved yet; throws when the copy can't be read.
    static std::optional<std::string> ReadFile(std::string_view key);
    /// Throws when the copy is missing or can't be read.
    static std::string ReadResource(std::string_view key);
    static std::optional<std::string> ReadRemote(std::string_view key);
    /// A failed write is logged and tried again later.
    static void WriteFile(std::string_view key, std::string_view json);
};

/// A record that is shipped (assets/data/KEY.json), may be replaced by remote configuration, and is then kept in an
/// encrypted file for the next launch. The highest version wins; a copy that can't be read is logged and passed over.
template <class T>
struct VersionedData {
    T data{};
    int version = 0;
    GLIMMER_JSON_FIELDS(data, version)

    /// A record whose `CheckUsable()` throws `std::runtime_error` counts as unreadable.
    void OnAfterRead() const {
        if constexpr (requires { data.CheckUsable(); }) data.CheckUsable();
    }

    /// The newer of the file and the shipped copy; the file wins a tie.
    static std::optional<VersionedData> LoadFromFile(std::string_view filename) {
        std::optional<VersionedData> file;
        try {
            if (const auto text = VersionedCopies::ReadFile(filename)) {
                file = FromJson<VersionedData>(*text);
            } else {
                Log::Info("{} | no saved copy yet", filename);
            }
        } catch (const std::runtime_error& error) {
            Log::Error("{} | the saved copy is unreadable and is passed over: {}", filename, error.what());
        }
        return SelectNewer(std::move(file), LoadFromResources(filename), filename);
    }

    /// The record of `LoadFromFile`, or a default one if there is no copy at all.
    static T LoadLocalData(std::string_view filename) { return LoadFromFile(filename).value_or(VersionedData{}).data; }

    static std::optional<VersionedData> LoadFromResources(std::string_view filename) {
        try {
            return FromJson<VersionedData>(VersionedCopies::ReadResource(filename));
        } catch (const std::runtime_error& error) {
            Log::Error("Caught exception, make sure file exist in resources, returning null! Exception: {0}",
                       error.what());
            return std::nullopt;
        }
    }

    /// The newest record of the three, or a default one. A remote copy that wins is saved.
    static T LoadFromRemoteConfigIfNewer(std::string_view key) {
        const auto local = LoadFromFile(key);
        const auto remote = LoadFromRemote(key);
        Log::Info("{}, currentData {}", key, Summary(local));
        Log::Info("{}, remoteData {}", key, Summary(remote));
        const auto newer = SelectNewer(local, remote, key);
        if (!newer) return {};

        Log::Info("{0} newer data version {1}", key, newer->version);
        if (!local || newer->version != local->version) newer->SaveToFile(key);
        return newer->data;
    }

    /// `current` wins a tie.
    static std::optional<VersionedData> SelectNewer(std::optional<VersionedData> current,
                                                    std::optional<VersionedData> other, std::string_view tag) {
        if (!current) return other;
        if (!other) return current;
        Log::Info("{} | current version {}", tag, current->version);
        Log::Info("{} | other version {}", tag, other->version);
        return std::move(other->version > current->version ? other : current);
    }

    void SaveToFile(std::string_view filename) const { VersionedCopies::WriteFile(filename, ToJson(*this)); }

private:
    static std::optional<VersionedData> LoadFromRemote(std::string_view key) {
        try {
            if (const auto text = VersionedCopies::ReadRemote(key)) return FromJson<VersionedData>(*text);
        } catch (const std::runtime_error& error) {
            Log::Error("{} | the remote value is unreadable and is ignored: {}", key, error.what());
        }
        return std::nullopt;
    }

    static std::string Summary(const std::optional<VersionedData>& copy) {
        return copy ? fmt::format("version {}", copy->version) : "none";
    }
};

}  // namespace glimmer::inline foundation
