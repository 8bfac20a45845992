#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/preferences/player_prefs_enums.h"
#include "platform/text/date_time.h"

namespace glimmer::features {

/// What a weekly feature remembers of the player. Change the fields, then `Save`.
///
/// A clock that was wrong for a while may take the player out of a period and back: the record of the period left is
/// kept aside, one at a time, and comes back when the clock returns to that period, so that nothing gained in it is
/// lost and nothing in it is paid twice.
class PlayerData {
public:
    int Level = 0;
    /// The end of the period, UTC.
    DateTime ExpireTime;
    bool IsTutorialShown = false;

    PlayerData(PlayerPrefsEnums levelEnum, PlayerPrefsEnums expireTimeEnum, PlayerPrefsEnums isTutorialShownEnum)
        : levelEnum(levelEnum), expireTimeEnum(expireTimeEnum), isTutorialShownEnum(isTutorialShownEnum) {}
    virtual ~PlayerData() = default;

    virtual void Save();
    /// Reads the stored state, and starts a new period if that one has ended, or was stamped by a clock ahead.
    virtual void Fetch();
    void ResetLevel() { Level = 0; }
    /// Starts a new period, or takes back the one kept aside for it. The tutorial flag survives.
    void ClearData();
    virtual void FreshStart();
    DateTime ControlAndGetExpireDate();
    /// The end of a period that would start now.
    virtual DateTime GetExpireDateTime() const;

    /// Whether the stored end proves to have been dated by a clock ahead, so that a fetch would move off it.
    bool IsStoredEndDatedAhead() const;

    enum class PeriodChange { None, Left, TookBack };
    /// How the last `ClearData` moved between periods: left one for another, or took back one kept aside. Asking
    /// forgets it.
    PeriodChange TakePeriodChange() { return std::exchange(periodChange, PeriodChange::None); }

protected:
    /// A period's record while it is kept aside. The claims are in the stored form.
    struct KeptPeriod {
        std::int64_t end = 0;
        int level = 0, progress = 0;
        std::string claims;
    };

    /// Whether `Save` writes `ExpireTime`; otherwise the stored end stays as it is.
    virtual bool SavesExpireTime() const { return true; }
    /// The new period's record, before anything kept is taken back.
    virtual void StartPeriod();
    virtual KeptPeriod Keep(std::int64_t end) const { return {.end = end, .level = Level}; }
    virtual void TakeBack(const KeptPeriod& kept) { Level = kept.level; }
    /// Whether a stored end lies beyond any that a right clock could have given by now. Only a clock that network
    /// time has confirmed can tell: one that is behind would otherwise be given a new period each time it is set back.
    bool IsStampedAhead(DateTime stored) const;

    PlayerPrefsEnums levelEnum, expireTimeEnum, isTutorialShownEnum;
    /// Set when a period was left, for `Fetch` to store the record that follows it at once.
    bool leftPeriod = false;

private:
    /// Keeps the stored period aside when the new one is another, and gives what was kept for the new one.
    std::optional<KeptPeriod> LeavePeriod();

    PeriodChange periodChange = PeriodChange::None;
};

/// Writes nothing until it has been fetched. `ClearData` leaves the old progress stored until the next `Save`.
class PlayerDataWithProgress : public PlayerData {
public:
    int Progress = 0;

    PlayerDataWithProgress(PlayerPrefsEnums levelEnum, PlayerPrefsEnums progressEnum, PlayerPrefsEnums expireTimeEnum,
                           PlayerPrefsEnums isTutorialShownEnum)
        : PlayerData(levelEnum, expireTimeEnum, isTutorialShownEnum), progressEnum(progressEnum) {}

    void Save() override;
    void Fetch() override;

protected:
    void StartPeriod() override;
    KeptPeriod Keep(std::int64_t end) const override;
    void TakeBack(const KeptPeriod& kept) override;

    bool isDataFetch = false;
    PlayerPrefsEnums progressEnum;
};

/// The monthly record of a track whose stages each have a free and a paid reward.
class PlayerDataWithProgressAndClaim final : public PlayerDataWithProgress {
public:
    struct StageClaim {
        bool free = false, paid = false;
    };

    std::vector<StageClaim> claimDatas;

    PlayerDataWithProgressAndClaim(PlayerPrefsEnums levelEnum, PlayerPrefsEnums progressEnum,
                                   PlayerPrefsEnums expireTimeEnum, PlayerPrefsEnums isTutorialShownEnum,
                                   PlayerPrefsEnums claimDataEnum)
        : PlayerDataWithProgress(levelEnum, progressEnum, expireTimeEnum, isTutorialShownEnum),
          claimDataEnum(claimDataEnum) {}

    using PlayerDataWithProgress::Fetch;
    /// Whether the stored period is still running. An ended one is left for the feature to clear; one stamped by a
    /// clock ahead has not begun, and is set aside for this month's at once.
    bool Fetch(int stepCount);
    /// While an ended period waits for `ClearData`, the ended stamp stays stored with its stage, keys and claims.
    void Save() override;
    void FreshStart() override;
    DateTime GetExpireDateTime() const override;
    /// Also sets `ExpireTime`: to the stored end while that holds, otherwise to a new one.
    bool IsExpireDateValid();

    /// A stage that the track lacks is unclaimed, and stays so.
    bool IsStageClaimed(int stageID, bool isFree) const;
    /// Exactly 1 marks it claimed.
    void UpdateClaimData(int stageID, bool isFree, int value);
    void ClaimAll(bool status);

    /// The free stages, then the paid ones: "0-1-2|0".
    std::string ParseClaimDataToString() const;
    void ReadParsedClaimData(std::string_view text, int stepCount);
    void CreateEmptyClaimData(int stepCount);

protected:
    void StartPeriod() override;
    KeptPeriod Keep(std::int64_t end) const override;
    void TakeBack(const KeptPeriod& kept) override;

private:
    bool SavesExpireTime() const override { return isPeriodRunning || isStartingNewPeriod; }
    int StepCount() const { return static_cast<int>(claimDatas.size()); }

    PlayerPrefsEnums claimDataEnum;
    bool isPeriodRunning = false, isStartingNewPeriod = false;
};

}  // namespace glimmer::features
