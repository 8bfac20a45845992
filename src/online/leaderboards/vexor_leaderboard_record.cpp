/*
 * Turns leaderboard rows from one form into another: the server's record, the game's own row and
 * the JSON that is stored. A server record goes through FromRecord, FromTexts and FromValues in
 * turn, so its score texts are parsed and written afresh on the way. Score and Subscore hold the
 * real values, and Level and Stars are parsed from them at each call. Sorting, the setters and
 * WriteJson therefore need both texts to be numbers.
 */
#include "online/leaderboards/vexor_leaderboard_record.h"

#include "platform/text/json.h"
#include "platform/text/strings.h"

namespace glimmer::online {
namespace {

// A missing text fails just like one that does not parse, and the message then shows empty quotes.
// A row made by its default constructor has neither text, so Level, Stars and their setters throw
// on it until Score and Subscore are filled.
int Number(const std::optional<std::string>& text) {
    const std::optional<int> number = text ? TryParse<int>(*text) : std::nullopt;
    if (!number) throw FormatError(fmt::format("The score \"{}\" is no decimal number", text.value_or("")));
    return *number;
}

// An unset text leaves its key out instead of writing null, and ReadText takes a missing key and a
// null alike.
void SetIfPresent(Json& object, std::string_view key, const std::optional<std::string>& text) {
    if (text) object.Set(key, *text);
}

// Leaves the text as it was when the key is missing or null, so a caller that wants a clean result
// must reset the object first.
void ReadText(const Json& object, std::string_view key, std::optional<std::string>& text) {
    if (const Json* found = object.Find(key); found && !found->IsNull()) text = found->AsString();
}

// The role has to be set here because a new metadata object starts as SuperAdmin, not None.
VexorLeaderboardRecordMetadata MakeEmpty() {
    VexorLeaderboardRecordMetadata empty;
    empty.TeamUserRole = online::TeamUserRole::None;
    return empty;
}

}  // namespace

const VexorLeaderboardRecordMetadata VexorLeaderboardRecordMetadata::Empty = MakeEmpty();

Json VexorLeaderboardRecordMetadata::WriteJson() const {
    Json object = Json::Object();
    SetIfPresent(object, "TeamId", TeamId);
    SetIfPresent(object, "TeamName", TeamName);
    object.Set("TeamAvatarIndex", TeamAvatarIndex);
    object.Set("TeamUserRole", EnumName(TeamUserRole));
    return object;
}

// Nothing is reset first: a key that the JSON lacks leaves its field at the value the object
// already had.
void VexorLeaderboardRecordMetadata::ReadJson(const Json& json) {
    ReadText(json, "TeamId", TeamId);
    ReadText(json, "TeamName", TeamName);
    if (json.Contains("TeamAvatarIndex")) ReadJsonInto(json["TeamAvatarIndex"], TeamAvatarIndex);
    if (json.Contains("TeamUserRole")) ReadJsonInto(json["TeamUserRole"], TeamUserRole);
}

int VexorLeaderboardRecord::Level() const {
    return Number(Score);
}

void VexorLeaderboardRecord::SetLevel(int value) {
    // The old text is parsed before it is replaced, so this throws if Score is missing or no
    // number. The text changes only when its number differs, and NumScore is left alone.
    if (Number(Score) != value) Score = std::to_string(value);
}

int VexorLeaderboardRecord::Stars() const {
    return Number(Subscore);
}

void VexorLeaderboardRecord::SetStars(int value) {
    if (Number(Subscore) != value) Subscore = std::to_string(value);
}

// NumScore and Score both come from the level, so they agree at the start: level 12 with 30 stars
// gives NumScore 12, Score "12" and Subscore "30". Rank, LeaderboardId, the times and the metadata
// text stay unset.
VexorLeaderboardRecord VexorLeaderboardRecord::FromValues(int level, int stars, std::optional<std::string> username,
                                                          std::optional<std::string> userId, int teamAvatarIndex,
                                                          std::optional<std::string> teamId,
                                                          std::optional<std::string> teamName,
                                                          online::TeamUserRole role) {
    VexorLeaderboardRecord row;
    row.NumScore = level;
    row.Score = std::to_string(level);
    row.Subscore = std::to_string(stars);
    row.Username = std::move(username);
    row.OwnerId = std::move(userId);
    row.TeamId = std::move(teamId);
    row.TeamName = std::move(teamName);
    row.Role = role;
    row.TeamAvatarIndex = teamAvatarIndex;
    return row;
}

VexorLeaderboardRecord VexorLeaderboardRecord::FromTexts(
    std::optional<std::string> score, std::optional<std::string> subScore, std::optional<std::string> username,
    std::optional<std::string> userId, int teamAvatarIndex, std::optional<std::string> teamId,
    std::optional<std::string> teamName, online::TeamUserRole role) {
    // Only an unset text falls back to "0"; one that is present must parse, or the FormatError
    // goes on to the caller.
    return FromValues(Number(score.value_or("0")), Number(subScore.value_or("0")), std::move(username),
                      std::move(userId), teamAvatarIndex, std::move(teamId), std::move(teamName), role);
}

VexorLeaderboardRecord VexorLeaderboardRecord::FromRecord(
    const ApiLeaderboardRecord& record, const std::optional<VexorLeaderboardRecordMetadata>& metadata) {
    // The server record has plain strings, where empty stands for absent. Making those unset lets
    // FromTexts count an empty score as 0, and leaves the name and owner unset instead of blank.
    const auto text = [](const std::string& value) -> std::optional<std::string> {
        return value.empty() ? std::nullopt : std::optional(value);
    };
    // Without metadata the row gets no team, avatar 0 and the role None.
    if (!metadata) {
        return FromTexts(text(record.score), text(record.subscore), text(record.username), text(record.ownerId), 0, {},
                         {}, TeamUserRole::None);
    }
    return FromTexts(text(record.score), text(record.subscore), text(record.username), text(record.ownerId),
                     metadata->TeamAvatarIndex, metadata->TeamId, metadata->TeamName, metadata->TeamUserRole);
}

VexorLeaderboardRecord VexorLeaderboardRecord::FromRecord(const ApiLeaderboardRecord& record) {
    std::optional<VexorLeaderboardRecordMetadata> metadata;
    // An empty metadata text is not parsed at all, since it is no valid JSON; the row then simply
    // has no team.
    if (!record.metadata.empty()) metadata = FromJson<std::optional<VexorLeaderboardRecordMetadata>>(record.metadata);
    return FromRecord(record, metadata);
}

// Unset texts become empty ones, which FromRecord turns back into unset ones, or into "0" for the
// two scores.
ApiLeaderboardRecord VexorLeaderboardRecord::ToRecord() const {
    return {.ownerId = OwnerId.value_or(""),
            .username = Username.value_or(""),
            .score = Score.value_or(""),
            .subscore = Subscore.value_or(""),
            .numScore = NumScore};
}

// The signs are turned round so that an ascending sort puts the best row first: level 20 against
// level 15 gives -1, and at equal levels 30 stars against 40 gives 1. Rows with the same level and
// stars give 0 even when their owners differ, so 0 does not mean the same row. Any row comes after
// a null one.
int VexorLeaderboardRecord::CompareTo(const VexorLeaderboardRecord* other) const {
    // Comes before the parsing, so a row can be compared with itself even when its score is no
    // number.
    if (other == this) return 0;
    if (!other) return 1;
    const int level = Level(), otherLevel = other->Level();
    if (otherLevel != level) return otherLevel > level ? 1 : -1;
    const int stars = Stars(), otherStars = other->Stars();
    if (otherStars != stars) return otherStars > stars ? 1 : -1;
    return 0;
}

Json VexorLeaderboardRecord::WriteJson() const {
    Json object = Json::Object();
    SetIfPresent(object, "CreateTime", CreateTime);
    SetIfPresent(object, "ExpiryTime", ExpiryTime);
    SetIfPresent(object, "LeaderboardId", LeaderboardId);
    object.Set("MaxNumScore", MaxNumScore);
    SetIfPresent(object, "Metadata", Metadata);
    object.Set("NumScore", NumScore);
    SetIfPresent(object, "OwnerId", OwnerId);
    SetIfPresent(object, "Rank", Rank);
    SetIfPresent(object, "Score", Score);
    SetIfPresent(object, "Subscore", Subscore);
    SetIfPresent(object, "UpdateTime", UpdateTime);
    SetIfPresent(object, "Username", Username);
    object.Set("Role", EnumName(Role));
    object.Set("TeamAvatarIndex", TeamAvatarIndex);
    SetIfPresent(object, "TeamId", TeamId);
    SetIfPresent(object, "TeamName", TeamName);
    // Both are derived from the texts above, and a row whose Score or Subscore is missing or no
    // number makes the whole write throw.
    object.Set("Level", Level());
    object.Set("Stars", Stars());
    return object;
}

void VexorLeaderboardRecord::ReadJson(const Json& json) {
    // As a record made without its constructor: what is missing stays at zero, the role too.
    *this = {};
    // The reset above gives None, the member's default, so the role needs its own line, and it
    // must come before "Role" is read.
    Role = TeamUserRole::SuperAdmin;
    ReadText(json, "CreateTime", CreateTime);
    ReadText(json, "ExpiryTime", ExpiryTime);
    ReadText(json, "LeaderboardId", LeaderboardId);
    if (json.Contains("MaxNumScore")) ReadJsonInto(json["MaxNumScore"], MaxNumScore);
    ReadText(json, "Metadata", Metadata);
    if (json.Contains("NumScore")) ReadJsonInto(json["NumScore"], NumScore);
    ReadText(json, "OwnerId", OwnerId);
    ReadText(json, "Rank", Rank);
    ReadText(json, "Score", Score);
    ReadText(json, "Subscore", Subscore);
    ReadText(json, "UpdateTime", UpdateTime);
    ReadText(json, "Username", Username);
    if (json.Contains("Role")) ReadJsonInto(json["Role"], Role);
    if (json.Contains("TeamAvatarIndex")) ReadJsonInto(json["TeamAvatarIndex"], TeamAvatarIndex);
    ReadText(json, "TeamId", TeamId);
    ReadText(json, "TeamName", TeamName);
    // Must follow the reading of Score and Subscore, because the setters parse the old text first.
    // Where the two disagree, Level wins: Score "12" with Level 15 ends as "15", while NumScore
    // keeps the value that was read. A Level without a Score throws FormatError.
    if (json.Contains("Level")) SetLevel(json["Level"].AsInt());
    if (json.Contains("Stars")) SetStars(json["Stars"].AsInt());
}

}  // namespace glimmer::online
