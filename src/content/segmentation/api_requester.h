#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/segmentation/level_move_modifier_data.h"
#include "platform/runtime/task.h"

namespace glimmer::content {

/// The points that the service gives for a win.
struct DataRmPoint {
    int level_no = 0, revision_no = 0, remaining_move = 0;
    std::string platform;
    int score = 0;
};

/// Where the player stands among all players.
struct QuanData {
    int level_no = 0, revision_no = 0, average_remaining_move = 0;
    double user_win_rate = 0;
    std::string platform;
    int quantile_remaining_move = 0, quantile_win_rate = 0;
};

/// The wire protocol of the segmentation and level-design services. A level code is a level and its revision: "12.3".
class ApiRequester {
public:
    static std::string RemainingMovePointUrl(std::string_view levelCode, int remainingMoves, int segment);
    static std::string SegmentationPointUrl(std::string_view levelCode, int segment, float averagePoint, float winRate);
    static std::string AdditiveMoveUrl(std::string_view levelCode, int segment);

    /// For `DataRmPoint`, `QuanData` and `LevelMoveModifierData`. Nothing when there is no readable answer. It has no
    /// time limit, so nothing that the player waits for may wait for it.
    template <class T>
    static Task<std::optional<T>> GetResponse(std::string url);
};

}  // namespace glimmer::content
