#include "features/common/player_data.h"

#include <algorithm>
#include <utility>

#include "features/common/periods.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"

namespace glimmer::features {

using Prefs = PlayerPrefsManager;

void PlayerData::Save() {
    try {
        Prefs::SetPrefValue(levelEnum, Level);
        Prefs::SetPrefValue(isTutorialShownEnum, IsTutorialShown ? 1 : 0);
        if (SavesExpireTime()) WriteStamp(expireTimeEnum, ExpireTime);
        Log::Info("{} Player data saved ", ToText(levelEnum));
    } catch (const std::exception& error) {
        Log::Error("Player data has been corrupted!!! \n {}", error.what());
    }
}

void PlayerData::Fetch() {
    Level = Prefs::GetPrefValue<int>(levelEnum);
    IsTutorialShown = Prefs::GetPrefValue<int>(isTutorialShownEnum) != 0;
    ExpireTime = ControlAndGetExpireDate();
}

void PlayerData::ClearData() {
    ResetLevel();
    ExpireTime = GetExpireDateTime();
    Save();
}

void PlayerData::FreshStart() {
    IsTutorialShown = false;
    ClearData();
}

DateTime PlayerData::ControlAndGetExpireDate() {
    const auto stored = ReadStamp(expireTimeEnum);
    if (stored && DeviceUtcNow() < *stored) {
        Log::Info("PlayerData | Expire time is valid. ExpireTime: {}", *stored);
        return *stored;
    }

    const DateTime fresh = GetExpireDateTime();
    if (stored) {
        Log::Info("PlayerData | stamp is expired: {}. So expireDate will be next monday: {}", *stored, fresh);
    } else {
        Log::Info("PlayerData | stamp value is null or empty. So expireDate will be next monday: {}", fresh);
    }
    ClearData();
    return fresh;
}

DateTime PlayerData::GetExpireDateTime() const {
    return NextMonday(DeviceUtcNow());
}

void PlayerDataWithProgress::Save() {
    if (!isDataFetch) return;
    PlayerData::Save();
    Prefs::SetPrefValue(progressEnum, Progress);
}

void PlayerDataWithProgress::Fetch() {
    Progress = Prefs::GetPrefValue<int>(progressEnum);
    PlayerData::Fetch();
    isDataFetch = true;
}

void PlayerDataWithProgress::ClearData() {
    PlayerData::ClearData();
    Progress = 0;
}

bool PlayerDataWithProgressAndClaim::Fetch(int stepCount) {
    IsTutorialShown = Prefs::GetPrefValue<int>(isTutorialShownEnum) == 1;
    ReadParsedClaimData(Prefs::GetPrefValue<std::string>(claimDataEnum), stepCount);
    Level = Prefs::GetPrefValue<int>(levelEnum);
    Progress = Prefs::GetPrefValue<int>(progressEnum);
    const bool valid = IsExpireDateValid();
    isDataFetch = true;
    Log::Info(
        "BattlePass | player data fetched. TutorialShown: {}, Level: {}, Progress: {}, isExpireTimeValid: {}, "
        "expireTime: {}",
        ToText(IsTutorialShown), Level, Progress, ToText(valid), ExpireTime);
    return valid;
}

void PlayerDataWithProgressAndClaim::Save() {
    // The next month's end beside the old stage, keys, claims and pass would carry them into it, the pass unpaid for
    // and the rewards due never offered; the next start must find the month ended until the feature has wound it up.
    isPeriodRunning = IsExpireDateValid();
    PlayerDataWithProgress::Save();
    if (isDataFetch) Prefs::SetPrefValue(claimDataEnum, ParseClaimDataToString());
}

void PlayerDataWithProgressAndClaim::ClearData() {
    isStartingNewPeriod = true;
    PlayerDataWithProgress::ClearData();
    isStartingNewPeriod = false;
    ClaimAll(false);
}

void PlayerDataWithProgressAndClaim::FreshStart() {
    PlayerDataWithProgress::FreshStart();
    // Clearing saves first and zeroes afterwards, so only a second pass stores the zeros.
    ClearData();
}

DateTime PlayerDataWithProgressAndClaim::GetExpireDateTime() const {
    return FirstOfNextMonth(DeviceUtcNow());
}

bool PlayerDataWithProgressAndClaim::IsExpireDateValid() {
    const auto stored = ReadStamp(expireTimeEnum);
    const DateTime now = DeviceUtcNow();
    const bool valid = stored && now <= *stored;
    ExpireTime = valid ? *stored : GetExpireDateTime();
    if (stored) {
        Log::Info("Battle Pass || Expire time : {}Date time now : {}", *stored, now);
    } else {
        // A month that has yet to begin, as on a new player's device.
        Log::Info("Battle Pass expire time empty new expire time : {}", ExpireTime);
    }
    return valid;
}

bool PlayerDataWithProgressAndClaim::IsStageClaimed(int stageID, bool isFree) const {
    if (stageID < 0 || stageID >= std::ssize(claimDatas)) return false;
    return isFree ? claimDatas[stageID].free : claimDatas[stageID].paid;
}

void PlayerDataWithProgressAndClaim::UpdateClaimData(int stageID, bool isFree, int value) {
    if (stageID < 0 || stageID >= std::ssize(claimDatas)) return;
    (isFree ? claimDatas[stageID].free : claimDatas[stageID].paid) = value == 1;
}

void PlayerDataWithProgressAndClaim::ClaimAll(bool status) {
    std::ranges::fill(claimDatas, StageClaim{status, status});
}

std::string PlayerDataWithProgressAndClaim::ParseClaimDataToString() const {
    if (claimDatas.empty()) return {};
    std::vector<int> free, paid;
    for (int stage = 0; const StageClaim& claim : claimDatas) {
        if (claim.free) free.push_back(stage);
        if (claim.paid) paid.push_back(stage);
        ++stage;
    }
    const std::string text = Join(free, "-") + "|" + Join(paid, "-");
    Log::Info("PlayerData | Result of  ParseClaimDataToString : {}", text);
    return text;
}

void PlayerDataWithProgressAndClaim::ReadParsedClaimData(std::string_view text, int stepCount) {
    CreateEmptyClaimData(stepCount);
    const auto mark = [this](const std::string& stages, bool isFree) {
        for (const std::string& piece : Split(stages, '-')) {
            if (const auto stage = TryParse<int>(piece)) UpdateClaimData(*stage, isFree, 1);
        }
    };
    const auto halves = Split(text, '|');
    mark(halves[0], true);
    if (halves.size() > 1) mark(halves[1], false);
}

void PlayerDataWithProgressAndClaim::CreateEmptyClaimData(int stepCount) {
    claimDatas.assign(std::max(stepCount, 0), {});
}

}  // namespace glimmer::features
