/*
 * Loads, saves and renews the record of a feature's period, weekly in the base and monthly in the
 * class with claims. A fetch reads the fields first and then judges the stored end, because a
 * record set aside is made from those fields. ClearData does the renewal: it sets the old record
 * aside, starts a new one and may take back an earlier one. The base fixes that order, and the
 * subclasses add their progress and claims through StartPeriod, Keep and TakeBack. An ended month
 * is only reported, and waits for its feature to clear it.
 */
#include "features/common/player_data.h"

#include <algorithm>
#include <utility>

#include "features/common/periods.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::features {

using Prefs = PlayerPrefsManager;

namespace {

std::string SetAsideKey(PlayerPrefsEnums expireTimeEnum) {
    return std::string(ToText(expireTimeEnum)) + "SetAside";
}

}  // namespace

void PlayerData::Save() {
    // A failed write is logged and goes no further, but the writes after it in this block are
    // skipped.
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
    // Comes last, since it may call ClearData, which keeps Level aside and then resets it.
    ExpireTime = ControlAndGetExpireDate();
}

// LeavePeriod must copy the fields before StartPeriod resets them, and TakeBack must follow
// StartPeriod or its values would be reset again. Say the stored end is the 8th and the clock
// jumps a week: the record of the 8th is set aside and one for the 15th begins. When the clock
// returns, the record of the 8th is taken back and that of the 15th is kept aside instead.
void PlayerData::ClearData() {
    leftPeriod = false;
    const std::optional<KeptPeriod> back = LeavePeriod();
    StartPeriod();
    periodChange = leftPeriod ? PeriodChange::Left : PeriodChange::None;
    if (back) {
        Log::Info("PlayerData | {} takes back the period that ends {}, kept aside while a clock was elsewhere",
                  ToText(levelEnum), ExpireTime);
        TakeBack(*back);
        periodChange = PeriodChange::TookBack;
    }
    // The save within StartPeriod ran before the subclasses zeroed their own fields and before
    // anything was taken back, so the final values need another one.
    if (leftPeriod) Save();
}

void PlayerData::StartPeriod() {
    ResetLevel();
    ExpireTime = GetExpireDateTime();
    Save();
}

// "end level progress claims": the claims have no blanks.
std::optional<PlayerData::KeptPeriod> PlayerData::LeavePeriod() {
    const auto stored = ReadStamp(expireTimeEnum);
    const DateTime next = GetExpireDateTime();
    // A first period leaves nothing, and a clear within the period leaves it for itself.
    if (!stored || *stored == next) return std::nullopt;

    // Read before the record being left is written, as both use the same key.
    const std::string key = SetAsideKey(expireTimeEnum), text = Preferences::GetString(key);
    std::optional<KeptPeriod> kept;
    if (!IsBlank(text)) {
        const std::vector<std::string> parts = Split(text, ' ');
        // A record without claims ends in a blank, as in "1700000000 2 5 ", so Split has to keep
        // the empty last piece for the count to be 4.
        const auto end = parts.size() == 4 ? TryParse<std::int64_t>(parts[0]) : std::nullopt;
        const auto level = parts.size() == 4 ? TryParse<int>(parts[1]) : std::nullopt;
        const auto progress = parts.size() == 4 ? TryParse<int>(parts[2]) : std::nullopt;
        if (end && level && progress && *level >= 0 && *progress >= 0) {
            kept = KeptPeriod{*end, *level, *progress, parts[3]};
        } else {
            Log::Warning("PlayerData | the period set aside is unreadable and dropped: \"{}\"", text);
        }
    }
    const KeptPeriod leaving = Keep(stored->ToUnixSeconds());
    Preferences::SetString(key,
                           fmt::format("{} {} {} {}", leaving.end, leaving.level, leaving.progress, leaving.claims));
    leftPeriod = true;
    // What was kept returns only if it ends exactly when the new period does. Otherwise it is
    // gone, since its place has just been overwritten.
    if (kept && kept->end == next.ToUnixSeconds()) return kept;
    return std::nullopt;
}

void PlayerData::FreshStart() {
    // Set before ClearData, so that the save in there stores it.
    IsTutorialShown = false;
    ClearData();
}

DateTime PlayerData::ControlAndGetExpireDate() {
    const auto stored = ReadStamp(expireTimeEnum);
    if (stored && DeviceUtcNow() < *stored && !IsStampedAhead(*stored)) {
        Log::Info("PlayerData | Expire time is valid. ExpireTime: {}", *stored);
        return *stored;
    }

    const DateTime fresh = GetExpireDateTime();
    if (stored && IsStampedAhead(*stored)) {
        Log::Info("PlayerData | stamp {} was made by a clock ahead. So expireDate will be next monday: {}", *stored,
                  fresh);
    } else if (stored) {
        Log::Info("PlayerData | stamp is expired: {}. So expireDate will be next monday: {}", *stored, fresh);
    } else {
        Log::Info("PlayerData | stamp value is null or empty. So expireDate will be next monday: {}", fresh);
    }
    // ClearData works out the end again for itself; `fresh` serves only the log lines.
    ClearData();
    return ExpireTime;
}

bool PlayerData::IsStoredEndDatedAhead() const {
    const auto stored = ReadStamp(expireTimeEnum);
    return stored && IsStampedAhead(*stored);
}

bool PlayerData::IsStampedAhead(DateTime stored) const {
    // The end of a period starting now is the furthest that a right clock can have given. If that
    // is Monday the 8th, a stored 15th lies beyond it and a stored 8th does not.
    return GetExpireDateTime() < stored && IsDeviceClockConfirmed();
}

DateTime PlayerData::GetExpireDateTime() const {
    return NextMonday(DeviceUtcNow());
}

void PlayerDataWithProgress::Save() {
    // Until a fetch the fields hold their defaults, which would overwrite the stored record.
    if (!isDataFetch) return;
    PlayerData::Save();
    Prefs::SetPrefValue(progressEnum, Progress);
}

void PlayerDataWithProgress::Fetch() {
    // Read before the base fetch, which may set it aside through Keep.
    Progress = Prefs::GetPrefValue<int>(progressEnum);
    PlayerData::Fetch();
    isDataFetch = true;
    // The period left is kept aside already: the one that follows is stored at once, or both would be lost.
    if (std::exchange(leftPeriod, false)) Save();
}

void PlayerDataWithProgress::StartPeriod() {
    PlayerData::StartPeriod();
    Progress = 0;
}

PlayerData::KeptPeriod PlayerDataWithProgress::Keep(std::int64_t end) const {
    KeptPeriod kept = PlayerData::Keep(end);
    kept.progress = Progress;
    return kept;
}

void PlayerDataWithProgress::TakeBack(const KeptPeriod& kept) {
    PlayerData::TakeBack(kept);
    Progress = kept.progress;
}

bool PlayerDataWithProgressAndClaim::Fetch(int stepCount) {
    IsTutorialShown = Prefs::GetPrefValue<int>(isTutorialShownEnum) == 1;
    // The claims must be in place before ClearData can run: Keep writes them out, and TakeBack
    // takes the stage count from them.
    ReadParsedClaimData(Prefs::GetPrefValue<std::string>(claimDataEnum), stepCount);
    Level = Prefs::GetPrefValue<int>(levelEnum);
    Progress = Prefs::GetPrefValue<int>(progressEnum);
    bool valid = IsExpireDateValid();
    // Must precede ClearData, whose saves write nothing while this is false.
    isDataFetch = true;
    if (const auto stored = ReadStamp(expireTimeEnum); !valid && stored && IsStampedAhead(*stored)) {
        // A month stamped by a clock ahead has not begun: it is kept for that clock, and this month goes on.
        Log::Info("BattlePass | the month that ends {} was begun by a clock ahead", *stored);
        ClearData();
        valid = true;
    }
    // ClearData has saved the new record already, so no save is owed for it.
    leftPeriod = false;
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

void PlayerDataWithProgressAndClaim::StartPeriod() {
    // Lets the save inside the base write ExpireTime even though the stored end has passed or
    // there is none yet.
    isStartingNewPeriod = true;
    PlayerDataWithProgress::StartPeriod();
    isStartingNewPeriod = false;
    ClaimAll(false);
}

PlayerData::KeptPeriod PlayerDataWithProgressAndClaim::Keep(std::int64_t end) const {
    KeptPeriod kept = PlayerDataWithProgress::Keep(end);
    kept.claims = ParseClaimDataToString();
    return kept;
}

void PlayerDataWithProgressAndClaim::TakeBack(const KeptPeriod& kept) {
    PlayerDataWithProgress::TakeBack(kept);
    // The count is taken before the claims are emptied for reading, so the track keeps its length.
    ReadParsedClaimData(kept.claims, StepCount());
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
    // The instant of the end still belongs to the month, whereas the weekly check already counts
    // it as over.
    const bool valid = stored && now <= *stored && !IsStampedAhead(*stored);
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

// Free claims on stages 0 and 2 with a paid one on stage 1 give "0-2|1". A track with nothing
// claimed gives "|", and one without stages gives an empty text. No blank may enter the form, as
// LeavePeriod splits the kept record at blanks.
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

// Starts from an unclaimed track, so no earlier claim survives the reading. Pieces that are no
// number are skipped, and UpdateClaimData drops stages outside the track: with two stages, "0-5|1"
// marks stage 0 free and stage 1 paid.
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
    // A negative count gives an empty track.
    claimDatas.assign(std::max(stepCount, 0), {});
}

}  // namespace glimmer::features
