#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/preferences/player_prefs_enums.h"
#include "platform/text/date_time.h"

namespace glimmer::features {

/// What a weekly feature remembers of the player, by the device clock. Change the fields, then `Save`.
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
    /// Reads the stored state, and starts a new period if that one has ended.
    virtual void Fetch();
    void ResetLevel() { Level = 0; }
    /// Starts a new period. The tutorial flag survives.
    virtual void ClearData();
    virtual void FreshStart();
    DateTime ControlAndGetExpireDate();
    /// The end of a period that would start now.
    virtual DateTime GetExpireDateTime() const;

protected:
    /// Whether `Save` writes `ExpireTime`; otherwise the stored end stays as it is.
    virtual bool SavesExpireTime() const { return true; }

    PlayerPrefsEnums levelEnum, expireTimeEnum, isTutorialShownEnum;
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
    void ClearData() override;

protected:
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
    /// Whether the stored period is still running. An ended one is left for the feature to clear.
    bool Fetch(int stepCount);
    /// While an ended period waits for `ClearData`, the ended stamp stays stored with its stage, keys and claims.
    void Save() override;
    void ClearData() override;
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

private:
    bool SavesExpireTime() const override { return isPeriodRunning || isStartingNewPeriod; }

    PlayerPrefsEnums claimDataEnum;
    bool isPeriodRunning = false, isStartingNewPeriod = false;
};

}  // namespace glimmer::features
