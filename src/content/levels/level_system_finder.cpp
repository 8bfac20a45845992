/*
 * Reads the text of the open level, takes its type from the first line that starts with "LEVEL
 * TYPE " and derives the reward multiplier from that type. The results are kept in static fields,
 * and the type must be set before the multiplier is worked out. A text that cannot be loaded or
 * has no such line counts as normal.
 */
#include "content/levels/level_system_finder.h"

#include "content/levels/level_data_persistence.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"

namespace glimmer::content {

using ui::LevelType;

namespace {

constexpr int HardMultiplier = 3, VeryHardMultiplier = 5;

}  // namespace

void LevelSystemFinder::LoadDataFromLocal() {
    // Set before loading, so that a reward level stays normal if its text turns out to be
    // unreadable. Elsewhere such a text leaves the previous type in place.
    if (LevelDataPersistence::ShouldPreferRewardedLevel()) LevelTypeEnum = LevelType::Normal;
    const Result<std::string> text = LevelDataPersistence::LoadDataPreferPersistentPath(
        StaticPlayerPref::OpenLevel(), LevelDataPersistence::CurrentRewardIndex());
    try {
        LevelTypeEnum = text.IsSuccessful() ? ProcessGameDataFromEnum(text.Data()) : LevelType::Normal;
        RewardMultiplierForLevelType();
    } catch (const FormatError& error) {
        // The store's doing: it must not break off the tap or the map step that asked.
        Log::Error("Level {}: {}", StaticPlayerPref::OpenLevel(), error.what());
    }
}

LevelType LevelSystemFinder::ProcessGameDataFromEnum(std::string_view text) {
    for (const std::string& line : Split(text, '\n', EmptyPieces::Skip)) {
        if (!line.starts_with("LEVEL TYPE ")) continue;
        const std::string name = Trim(Replace(line, "LEVEL TYPE", ""));
        std::optional<LevelType> type = ParseEnum<LevelType>(name);
        // The type may be written as a name or as a number, and a number wins: "LEVEL TYPE 2"
        // becomes the enum value 2, whether or not an enumerator has it.
        if (const std::optional<int> number = TryParse<int>(name)) type = static_cast<LevelType>(*number);
        if (!type) throw FormatError(fmt::format("\"{}\" is no level type", name));
        Log::Info("LevelType ={}", *type);
        return *type;
    }
    return LevelType::Normal;
}

int LevelSystemFinder::RewardMultiplierForLevelType() {
    switch (LevelTypeEnum) {
        case LevelType::Hard: return RewardMultiplier = HardMultiplier;
        case LevelType::VeryHard: return RewardMultiplier = VeryHardMultiplier;
        // Also takes in numbers from the level text that match neither of the harder types.
        default: return RewardMultiplier = 1;
    }
}

}  // namespace glimmer::content
