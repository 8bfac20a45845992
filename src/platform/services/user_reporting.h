#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/runtime/task.h"

namespace glimmer::inline platform {

struct UserReportAttachment {
    std::string name, contentType, data;
};

/// A problem report as the player's support team reads it.
struct UserReport {
    std::string summary;
    std::vector<std::pair<std::string, std::string>> fields, dimensions;
    std::vector<UserReportAttachment> attachments;
    /// Of the window at the moment the report was begun; empty when there was no picture to take.
    Vec2i screenshotSize;
    std::string screenshotPng;
    Bitmap thumbnail;

    void AddDimension(std::string name, std::string value) {
        dimensions.emplace_back(std::move(name), std::move(value));
    }
    void AddField(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }
};

/// The client of the user-report service, at the setting "userReports.url". The report is made, then its
/// screenshot goes up in pieces, so that a slow line shows its progress.
class UserReporting {
public:
    static constexpr size_t ChunkBytes = 32 * 1024;
    static constexpr int ThumbnailHeight = 256;

    /// Takes a picture of the screen as it is now; the slow part, its PNG, is made on another thread.
    static Task<UserReport> CreateUserReport();
    /// True once the service holds the whole report. `onProgress` hears the share sent, from 0 to 1. Never throws.
    static Task<bool> SendUserReport(UserReport report, std::function<void(float)> onProgress);
};

}  // namespace glimmer::inline platform
