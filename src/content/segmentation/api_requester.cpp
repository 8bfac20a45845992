/*
 * Builds the request addresses for the segmentation and level-design services and turns their JSON
 * replies into records. The three address builders share one helper that adds the configured host
 * and the platform, and `GetResponse` awaits the reply and parses it into the requested type. A
 * failed request, a blank body and bad JSON all end in an empty optional, so callers need a
 * default of their own.
 */
#include "content/segmentation/api_requester.h"

#include "platform/net/http.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"

namespace glimmer::content {
namespace {

// 65,536 bytes, passed with each request as its size limit.
constexpr size_t LargestReply = 64 << 10;

// The fields are listed here, so that those who only hold a record need not include the JSON machinery.
template <class T>
struct OnTheWire;

template <>
struct OnTheWire<DataRmPoint> : DataRmPoint {
    GLIMMER_JSON_FIELDS(level_no, revision_no, remaining_move, platform, score)
};

template <>
struct OnTheWire<QuanData> : QuanData {
    GLIMMER_JSON_FIELDS(level_no, revision_no, average_remaining_move, user_win_rate, platform, quantile_remaining_move,
                        quantile_win_rate)
};

template <>
struct OnTheWire<LevelMoveModifierData> : LevelMoveModifierData {
    // A record made for parsing starts with an empty version, not with the "0" that the base
    // struct sets.
    OnTheWire() { app_version.clear(); }
    GLIMMER_JSON_FIELDS(app_version, platform, level_no, revision_no, segment_no, additive_move, move_revision_no)
};

std::string Address(std::string_view request) {
    // `request` must start with a slash and already hold a query, since the platform is appended
    // with "&". Slashes at the end of the setting are trimmed so that they do not double up with
    // that first one.
    return fmt::format("{}{}&platform=android", TrimEnd(Settings::GetString("segmentation.url"), "/"), request);
}

std::string SevenDigits(float value) {
    // Two thirds becomes "0.6666667". Large values get an exponent such as "1e+10", whose plus
    // sign could be read as a space in a query, hence the encoding.
    return UrlEncode(fmt::format("{:.7g}", value));
}

}  // namespace

std::string ApiRequester::RemainingMovePointUrl(std::string_view levelCode, int remainingMoves, int segment) {
    return Address(fmt::format("/dev/tide-whistle/remaining_move_point?level={0}&remaining_move={1}&segment_no={2}",
                               UrlEncode(levelCode), remainingMoves, segment));
}

std::string ApiRequester::SegmentationPointUrl(std::string_view levelCode, int segment, float averagePoint,
                                               float winRate) {
    return Address(fmt::format(
        "/dev/tide-whistle/segmentation_point?level={0}&segment_no={1}&average_remaining_move={2}&user_win_rate={3}",
        UrlEncode(levelCode), segment, SevenDigits(averagePoint), SevenDigits(winRate)));
}

std::string ApiRequester::AdditiveMoveUrl(std::string_view levelCode, int segment) {
    return Address(
        fmt::format("/leveldesign/additive_move?game_name=tide-whistle&app_version={0}&level={1}&segment_no={2}",
                    UrlEncode(Application::Version()), UrlEncode(levelCode), segment));
}

template <class T>
Task<std::optional<T>> ApiRequester::GetResponse(std::string url) {
    const HttpRequest request{.url = url, .headers = {{"Accept", "application/json"}}, .maxBytes = LargestReply};
    const HttpResponse response = co_await Http::Send(request);
    if (!response.IsSuccess()) {
        Log::Error("Error, we should set default value");
        co_return std::nullopt;
    }

    // Stays empty when the body is blank, which makes the final `co_return` give nothing without
    // an error in the log.
    std::optional<OnTheWire<T>> record;
    try {
        if (!IsBlank(response.body)) ReadJsonInto(Json::Parse(response.body), record);
    } catch (const JsonError& error) {
        Log::Error(response.body);
        Log::Error("We caught an exception while parsing result: {}", error.what());
        co_return std::nullopt;
    }
    Log::Info("Segmentation Response{}", response.body);
    // Converts to an optional of the plain `T` by copying the base part. Nothing is lost, because
    // the wire types add no data members.
    co_return record;
}

// The template is defined in this source file, so other files can link only against the types
// listed here. A new record type needs an `OnTheWire` specialization and a line here.
template Task<std::optional<DataRmPoint>> ApiRequester::GetResponse(std::string);
template Task<std::optional<QuanData>> ApiRequester::GetResponse(std::string);
template Task<std::optional<LevelMoveModifierData>> ApiRequester::GetResponse(std::string);

}  // namespace glimmer::content
