/*
 * Answers three HTTP paths with JSON computed from the query alone, keeping nothing between
 * requests. `Answer` picks a builder by path; each builder reads its own parameters, then adds
 * them and its results to the level fields from `AboutLevel`. A missing or malformed parameter
 * surfaces as a `FormatError`, which `Answer` turns into a 400.
 */
#include "standins/segmentation_server.h"

#include "platform/text/strings.h"

namespace glimmer::standins {
namespace {

constexpr int PointsForAWin = 40, PointsPerMoveLeft = 5, MostPoints = 100;
constexpr int Quantiles = 10;
/// By segment, as assets/data/SegmentationKey.json sorts them. Nobody loses moves: the levels are tuned without help.
const std::map<int, int> ExtraMoves{{2, 3}, {3, 1}};

/// Throws `FormatError`.
template <class T>
T Parameter(const Request& request, const std::string& name) {
    // A name repeated in the query holds its last value here, as the server overwrites earlier
    // ones.
    const auto found = request.query.find(name);
    if (found == request.query.end()) throw FormatError(fmt::format("\"{}\" is missing", name));
    if constexpr (std::same_as<T, std::string>) {
        return found->second;
    } else {
        return Parse<T>(found->second);
    }
}

/// What every reply begins with.
Json AboutLevel(const Request& request) {
    // "12.3" gives level 12, revision 3; "12" and "1.2.3" are refused for their count of pieces.
    const std::vector<std::string> code = Split(Parameter<std::string>(request, "level"), '.');
    if (code.size() != 2) throw FormatError("\"level\" reads like 12.3");
    return Json::Object({{"level_no", Parse<int>(code[0])},
                         {"revision_no", Parse<int>(code[1])},
                         {"platform", Parameter<std::string>(request, "platform")}});
}

/// From 1 for a share of 0 to `Quantiles` for a share of 1.
int QuantileOf(double share) {
    // A share of 0.31 gives ceil(3.1) = 4. The clamp lifts 0 and negative shares to 1 and holds
    // shares above 1 at 10.
    return static_cast<int>(std::clamp(std::ceil(share * Quantiles), 1.0, double{Quantiles}));
}

Json RemainingMovePoint(const Request& request) {
    const int moves = Parameter<int>(request, "remaining_move");
    // 3 moves left score 40 + 5 * 3 = 55, and 12 or more reach the cap of 100. Clamping the moves
    // first keeps a huge count from overflowing the product; the reply still repeats the count as
    // it came.
    const int score = std::min(PointsForAWin + PointsPerMoveLeft * std::clamp(moves, 0, MostPoints), MostPoints);
    return AboutLevel(request).Set("remaining_move", moves).Set("score", score);
}

Json SegmentationPoint(const Request& request) {
    // The average is judged on the scale of points, where 40 is the least a win gives: 70 is (70 -
    // 40) / 60 = 0.5, so quantile 5, and 40 or less falls in quantile 1. The quantile uses the
    // fraction that the replied average drops.
    const double average = std::clamp(Parameter<double>(request, "average_remaining_move"), 0.0, double{MostPoints});
    const double winRate = Parameter<double>(request, "user_win_rate");
    return AboutLevel(request)
        .Set("average_remaining_move", static_cast<int>(average))
        .Set("user_win_rate", winRate)
        .Set("quantile_remaining_move", QuantileOf((average - PointsForAWin) / (MostPoints - PointsForAWin)))
        .Set("quantile_win_rate", QuantileOf(winRate));
}

// Segments without an entry in `ExtraMoves` get 0 rather than an error.
Json AdditiveMove(const Request& request) {
    const int segment = Parameter<int>(request, "segment_no");
    return AboutLevel(request)
        .Set("app_version", Parameter<std::string>(request, "app_version"))
        .Set("segment_no", segment)
        .Set("additive_move", ExtraMoves.contains(segment) ? ExtraMoves.at(segment) : 0)
        .Set("move_revision_no", 1);
}

Reply Answer(const Request& request) {
    try {
        if (request.path == "/dev/tide-whistle/remaining_move_point") return Reply::Of(RemainingMovePoint(request));
        if (request.path == "/dev/tide-whistle/segmentation_point") return Reply::Of(SegmentationPoint(request));
        if (request.path == "/leveldesign/additive_move") return Reply::Of(AdditiveMove(request));
        return Reply::NotFound();
    } catch (const FormatError& error) {
        // Other exceptions pass through to the server, which answers them with a 500.
        return Reply::Of(Json::Object({{"error", error.what()}}), 400);
    }
}

}  // namespace

void ServeSegmentation(StandIns& standIns) {
    standIns.Publish("segmentation.url", standIns.server.ServeHttp("segmentation", Answer));
}

}  // namespace glimmer::standins
