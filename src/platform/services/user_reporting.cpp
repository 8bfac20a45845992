/*
 * Takes a screenshot into a report and uploads the report in three stages: a JSON description that
 * creates it, the PNG in pieces, and a closing request. The id in the first answer addresses the
 * later requests, and each request waits for the one before, so the pieces go up in order. The
 * first failure ends the upload with false, and another call begins a new report instead of
 * resuming.
 */
#include "platform/services/user_reporting.h"

#include <algorithm>

#include "platform/graphics/screen_capture.h"
#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/storage/settings.h"
#include "platform/text/json_value.h"

namespace glimmer::inline platform {
namespace {

constexpr double RequestSeconds = 10;

struct Pictures {
    std::string png;
    Bitmap thumbnail;
};

// The thumbnail is never taller than the screen, and its width keeps the proportion, rounded down:
// 1920 by 1080 becomes 455 by 256. The lower bounds of 1 prevent a division by zero and a width of
// nothing on a very narrow picture.
Pictures Encode(const Bitmap& screen) {
    const int height = std::min(UserReporting::ThumbnailHeight, screen.size.y);
    const int width = std::max(1, screen.size.x * height / std::max(screen.size.y, 1));
    return {screen.EncodePng(), screen.Shrunk({width, height})};
}

// Of the screenshot, only its size and byte count go in here; the picture itself follows in
// pieces. The thumbnail isn't sent.
Json Describe(const UserReport& report) {
    Json fields = Json::Array(), dimensions = Json::Array(), attachments = Json::Array();
    for (const auto& [name, value] : report.fields) fields.Add(Json::Object({{"name", name}, {"value", value}}));
    for (const auto& [name, value] : report.dimensions) {
        dimensions.Add(Json::Object({{"name", name}, {"value", value}}));
    }
    for (const UserReportAttachment& attachment : report.attachments) {
        attachments.Add(Json::Object(
            {{"name", attachment.name}, {"contentType", attachment.contentType}, {"data", attachment.data}}));
    }
    return Json::Object({{"summary", report.summary},
                         {"fields", fields},
                         {"dimensions", dimensions},
                         {"attachments", attachments},
                         {"screenshot", Json::Object({{"width", report.screenshotSize.x},
                                                      {"height", report.screenshotSize.y},
                                                      {"bytes", static_cast<int64_t>(report.screenshotPng.size())}})}});
}

/// The report's number, or empty when the answer is none.
std::string ReportId(const HttpResponse& response) {
    if (!response.IsSuccess()) return {};
    // Malformed JSON becomes an empty id here, because the sender promises not to throw.
    try {
        const Json answer = Json::Parse(response.body);
        // The id must be a JSON string: {"id": 7} counts as no id.
        return answer["id"].IsString() ? answer["id"].AsString() : std::string();
    } catch (const JsonError&) {
        return {};
    }
}

bool Failed(const HttpResponse& response, std::string_view step) {
    if (response.IsSuccess()) return false;
    // Without an error text, the log gets at most the first 80 bytes of the body.
    Log::Warning("User reports | {} failed: {} {}", step, response.status,
                 response.error.empty() ? std::string_view(response.body).substr(0, 80) : response.error);
    return true;
}

}  // namespace

Task<UserReport> UserReporting::CreateUserReport() {
    UserReport report;
    std::optional<Bitmap> screen = ScreenCapture::Take();
    // A report without a picture is still usable: its PNG is empty, so the upload sends no pieces.
    if (!screen) co_return report;
    // Read before the bitmap is moved into the background job below.
    report.screenshotSize = screen->size;
    Pictures pictures = co_await RunInBackground([picture = std::move(*screen)] { return Encode(picture); });
    report.screenshotPng = std::move(pictures.png);
    report.thumbnail = std::move(pictures.thumbnail);
    co_return report;
}

Task<bool> UserReporting::SendUserReport(UserReport report, std::function<void(float)> onProgress) {
    const std::string base = Settings::GetString("userReports.url");
    if (base.empty()) {
        Log::Warning("User reports | No address to send to");
        co_return false;
    }
    if (onProgress) onProgress(0);
    const HttpResponse created = co_await Http::Send({.url = base + "/reports",
                                                      .method = "POST",
                                                      .headers = {{"Content-Type", "application/json"}},
                                                      .body = Describe(report).ToString(),
                                                      .timeoutSeconds = RequestSeconds});
    if (Failed(created, "Creating the report")) co_return false;
    const std::string id = ReportId(created);
    if (id.empty()) {
        Log::Warning("User reports | The service gave no report number");
        co_return false;
    }

    const std::string& png = report.screenshotPng;
    // A PNG of 70000 bytes goes up from offsets 0, 32768 and 65536, the last piece holding the
    // remaining 4464 bytes.
    for (size_t offset = 0; offset < png.size(); offset += ChunkBytes) {
        const HttpResponse sent = co_await Http::Send(
            {.url = base + "/reports/" + UrlEncode(id) + "/screenshot?offset=" + std::to_string(offset),
             .method = "PUT",
             .headers = {{"Content-Type", "application/octet-stream"}},
             .body = png.substr(offset, ChunkBytes),
             .timeoutSeconds = RequestSeconds});
        if (Failed(sent, "Sending the screenshot")) co_return false;
        // The minimum keeps a short last piece from pushing the share above 1.
        if (onProgress) onProgress(static_cast<float>(std::min(offset + ChunkBytes, png.size())) / png.size());
    }

    const HttpResponse completed = co_await Http::Send(
        {.url = base + "/reports/" + UrlEncode(id) + "/complete", .method = "POST", .timeoutSeconds = RequestSeconds});
    // The closing answer must repeat the report's id; a success code alone isn't enough.
    if (Failed(completed, "Completing the report") || ReportId(completed) != id) co_return false;
    // With no screenshot the loop never ran, and this is the call that brings the progress to 1.
    if (onProgress) onProgress(1);
    Log::Info("User reports | Report {} sent", id);
    co_return true;
}

}  // namespace glimmer::inline platform
