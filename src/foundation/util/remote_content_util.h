#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace glimmer::inline foundation {

enum class AssetAvailability { NotAvailable, LocallyAvailable, RemotelyAvailable };

/// How an operation of the content system stands.
struct ContentOperation {
    enum class Status { Invalid, Running, Succeeded, Failed };

    Status status = Status::Invalid;
    /// The failure's text, if there is one.
    std::string error;
    /// For a download-size query: what is still to be fetched.
    std::int64_t bytes = 0;
    /// For a download-size query: whether the catalogue holds the key. One that it lacks is simply not available.
    bool isKnown = true;
};

namespace ContentOperationExtensions {

/// Logs an error, after `label`, for an operation that went wrong.
void LogIfException(const ContentOperation& operation, std::string_view label);

}  // namespace ContentOperationExtensions

class RemoteContentUtil {
public:
    struct AvailabilityWithSize {
        AssetAvailability availability = AssetAvailability::NotAvailable;
        std::int64_t size = 0;
    };

    /// The content system's blocking query. Until it is set, nothing is available.
    static inline std::function<ContentOperation(const std::string& assetKey)> GetDownloadSize;

    /// These hold up the frame, so ask only at a decision point.
    static AssetAvailability GetAssetAvailability(const std::string& assetKey);
    static AvailabilityWithSize GetAssetAvailabilityWithSize(const std::string& assetKey);
};

}  // namespace glimmer::inline foundation
