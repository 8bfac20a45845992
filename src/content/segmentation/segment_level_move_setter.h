#pragma once

#include <map>
#include <string_view>

#include "content/segmentation/level_move_modifier_data.h"
#include "platform/runtime/task.h"

namespace glimmer::content {

/// Asks the level-design service, ahead of play, how many moves the player's segment gains or loses on a level.
/// The answers last for the run.
class SegmentLevelMoveSetter {
public:
    static constexpr int DefaultRevision = 1;

    /// Asks for the first few levels from this one on; later ones are asked for by their start popup.
    static void FillMoveModifierDictionaryByLevelNo(int levelNo);
    static void SendRequestIfLevelNotExist(int level) { SendDataRequest(level); }
    static Task<> SendDataRequest(int levelNo);

    /// A record of zeros when there is no answer.
    static LevelMoveModifierData GetLevelModifierData(int level);
    static void ClearModifierDictionary() { LevelMoveModifierDict.clear(); }
    static bool ModifierDictIsNullOrEmpty() { return LevelMoveModifierDict.empty(); }

    /// 0 when the level can't be loaded.
    static int GetRevisionNumberByLevelNumber(int levelNo);
    static int GetRevisionNumber(std::string_view levelTxt);

private:
    static inline std::map<int, LevelMoveModifierData> LevelMoveModifierDict;
};

}  // namespace glimmer::content
