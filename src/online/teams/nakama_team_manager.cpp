#include "online/teams/nakama_team_manager.h"

#include <stdexcept>

#include "online/leaderboards/vexor_leaderboard_record.h"
#include "online/teams/input_validator.h"

namespace glimmer::online {
namespace {

/// Any 32-bit hash serves, as long as a name always gets the same avatar.
int NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char byte : name) hash = (hash ^ byte) * 16777619u;
    return static_cast<int32_t>(hash);
}

}  // namespace

NakamaApiGroup NakamaApiGroup::From(const ApiGroup& group) {
    return {.avatar_url = group.avatarUrl,
            .create_time = group.createTime,
            .creator_id = group.creatorId,
            .description = group.description,
            .edge_count = group.edgeCount,
            .id = group.id,
            .lang_tag = group.langTag,
            .max_count = group.maxCount,
            .metadata = group.metadata,
            .name = group.name,
            .open = group.open,
            .update_time = group.updateTime};
}

std::string TeamAvatarStorage::operator[](int index) const {
    if (avatars.empty()) return {};
    while (index < 0) index += Count();
    return avatars[index % Count()];
}

std::string NakamaTeamManager::NakamaTeam::ToLogString() const {
    return fmt::format("Team(Id={} Name={} CurrentUserRole={} Score={} MemberCount={} MinLevel={} IsOpen={})", Id, Name,
                       EnumName(CurrentUserRole), Score, MemberCount, MinLevel, IsOpen ? "True" : "False");
}

int NakamaTeamManager::NakamaTeamRecords::HighestMinLevel() const {
    if (MemberRecords.empty()) throw std::logic_error("A team without members has no lowest level");
    int lowest = MemberRecords.front().Level();
    for (const VexorLeaderboardRecord& row : MemberRecords) lowest = std::min(lowest, row.Level());
    return DetermineHighestMinLevelFor(lowest);
}

int NakamaTeamManager::GetAvatarIndex(const NakamaApiGroup& group) {
    const std::optional<int> number = TryParse<int>(group.avatar_url);
    return AvatarStorage.GetValidIndex(number ? *number : NameHash(group.name));
}

std::string NakamaTeamManager::GetAvatarOrDefault(const NakamaApiGroup& group) {
    return AvatarStorage[GetAvatarIndex(group)];
}

NakamaTeamManager::NakamaTeam NakamaTeamManager::ConvertGroupToTeam(const NakamaApiGroup& group,
                                                                    TeamUserRole userRole) {
    const std::optional<NakamaTeamMetadata> metadata =
        FromJson<std::optional<NakamaTeamMetadata>>(group.metadata.empty() ? "null" : group.metadata);
    return {.Id = group.id,
            .Icon = GetAvatarOrDefault(group),
            .IconIndex = GetAvatarIndex(group),
            .Name = group.name,
            .Description = group.description,
            .Score = metadata ? metadata->score : 0,
            .MinLevel = metadata ? metadata->min_level : 0,
            .MemberCount = group.edge_count,
            .IsOpen = group.open,
            .CurrentUserRole = userRole};
}

NakamaTeamManager::NakamaTeam NakamaTeamManager::ConvertGroupToTeam(const ApiGroup& group, TeamUserRole userRole) {
    return ConvertGroupToTeam(NakamaApiGroup::From(group), userRole);
}

bool NakamaTeamManager::IsTeamNameValid(std::string_view text) {
    return InputValidator::IsInputValidAllowWhiteSpace(text, TeamNameMinLength, TeamNameMaxLength);
}

bool NakamaTeamManager::IsTeamDescriptionValid(std::string_view text) {
    return InputValidator::IsInputValidAllowEmptyOrWhiteSpace(text, 0, TeamDescMaxLength);
}

void NakamaTeamManager::SetCurrentUserTeam(std::optional<NakamaTeam> team) {
    const std::optional<std::string> oldId = currentUserTeam ? std::optional(currentUserTeam->Id) : std::nullopt;
    const std::optional<int> oldCount = currentUserTeam ? std::optional(currentUserTeam->MemberCount) : std::nullopt;
    const TeamUserRole oldRole = CurrentUserRole();
    currentUserTeam = std::move(team);
    const std::optional<std::string> newId = currentUserTeam ? std::optional(currentUserTeam->Id) : std::nullopt;
    if (newId != oldId || CurrentUserRole() != oldRole) {
        MainThread::Run([] { TeamChanged.Raise(currentUserTeam); });
    } else if (currentUserTeam && std::optional(currentUserTeam->MemberCount) != oldCount) {
        MainThread::Run([] {
            if (currentUserTeam) TeamInfoChanged.Raise(*currentUserTeam);
        });
    }
}

}  // namespace glimmer::online
