/*
 * Keeps a map from level to move modifier, filled from the network. A request names the level and
 * revision as "12.3", the revision being read from the level's own text, together with the current
 * segment. Requests are started without being awaited, so a lookup gives what has arrived by then
 * and otherwise zeros. The map must be cleared when the segment changes, because its keys hold the
 * level alone.
 */
#include "content/segmentation/segment_level_move_setter.h"

#include "content/levels/level_data_persistence.h"
#include "content/segmentation/api_requester.h"
#include "content/segmentation/segmentation_controller.h"
#include "platform/runtime/log.h"

namespace glimmer::content {
namespace {

constexpr int LastFilledLevel = 4;

}  // namespace

// From level 3 this asks for 3 and 4; from level 5 on it asks for nothing.
void SegmentLevelMoveSetter::FillMoveModifierDictionaryByLevelNo(int levelNo) {
    for (int level = levelNo; level <= LastFilledLevel; ++level) SendDataRequest(level);
}

Task<> SegmentLevelMoveSetter::SendDataRequest(int levelNo) {
    const std::string levelCode = fmt::format("{}.{}", levelNo, GetRevisionNumberByLevelNumber(levelNo));
    if (LevelMoveModifierDict.contains(levelNo)) co_return;

    const std::string url = ApiRequester::AdditiveMoveUrl(levelCode, SegmentationController::CurrentSegmentID());
    Log::Info("Segment URL : {}", url);
    const auto reply = co_await ApiRequester::GetResponse<LevelMoveModifierData>(url);
    if (!reply) co_return;

    Log::Info("Segment Level Move modifier  Level: {} Move {} move_revision_no {} platform {}", levelNo,
              reply->additive_move, reply->move_revision_no, reply->platform);
    // A zero is not stored, so the level may be asked about again. `try_emplace` keeps the first
    // answer when two requests for one level overlap.
    if (reply->additive_move != 0) LevelMoveModifierDict.try_emplace(levelNo, *reply);
}

LevelMoveModifierData SegmentLevelMoveSetter::GetLevelModifierData(int level) {
    if (ModifierDictIsNullOrEmpty()) FillMoveModifierDictionaryByLevelNo(level);
    const auto found = LevelMoveModifierDict.find(level);
    return found == LevelMoveModifierDict.end() ? LevelMoveModifierData{} : found->second;
}

int SegmentLevelMoveSetter::GetRevisionNumberByLevelNumber(int levelNo) {
    const Result<std::string> text = LevelDataPersistence::LoadDataPreferPersistentPath(levelNo);
    return text.IsSuccessful() ? GetRevisionNumber(text.Data()) : 0;
}

int SegmentLevelMoveSetter::GetRevisionNumber(std::string_view levelTxt) {
    for (const std::string& line : Split(levelTxt, '\n', EmptyPieces::Skip)) {
        if (!line.starts_with("REVISION ")) continue;
        // "REVISION 7" leaves " 7" to parse. A line that does not parse is passed over and the
        // search goes on.
        if (const std::optional<int> revision = TryParse<int>(Replace(line, "REVISION", ""))) {
            Log::Info("Revision number{}", *revision);
            return *revision;
        }
    }
    return DefaultRevision;
}

}  // namespace glimmer::content
