/*
 * Gives named access to single preferences, nearly all through the two helpers `Get` and `Set`,
 * which go to the managed layer and so announce each write through its event. The name-change flag
 * goes straight to `Preferences` under a plain key instead. Only the last opened level is cached,
 * and its getter and setter share that cache. Flags come in two encodings, 1 or `OldTrue`, and a
 * getter must test for the one its setter writes.
 */
#include "foundation/preferences/static_player_pref.h"

#include <algorithm>

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

namespace {

using Member = PlayerPrefsEnums;

// Below any level or count, so an unset revision can be told from a stored 0.
constexpr int NoRevision = -2;
constexpr std::string_view HasChangedNameKey = "HasChangedNameOnce";

int Get(Member member, int fallback = 0) {
    return PlayerPrefsManager::GetPrefValue(member, fallback);
}

void Set(Member member, int value) {
    PlayerPrefsManager::SetPrefValue(member, value);
}

}  // namespace

// The first call reads, clamps and caches; later ones return the cache until `ClearCache`. A
// stored 12000 becomes 10000, in the cache and in the preference. The cache is filled before the
// write, so a listener that calls back in here gets the clamped level.
int StaticPlayerPref::LastOpenedLevel() {
    if (cachedLastOpenedLevel) return *cachedLastOpenedLevel;
    const int stored = Get(Member::lastOpenedLevel);
    cachedLastOpenedLevel = std::clamp(stored, 0, MapLevels);
    // Mended where it is kept, since the cloud's user data sends the stored value as it stands.
    if (stored != *cachedLastOpenedLevel && PlayerPrefsManager::HasPrefValue(Member::lastOpenedLevel))
        Set(Member::lastOpenedLevel, *cachedLastOpenedLevel);
    return *cachedLastOpenedLevel;
}

void StaticPlayerPref::SetLastOpenedLevel(int level) {
    level = std::clamp(level, 0, MapLevels);
    // An empty cache equals no level, so the first set after `ClearCache` is written in any case.
    // With a stale cache, a set to the cached level would be dropped here.
    if (cachedLastOpenedLevel == level) return;
    // Cached first, so that those who hear of the write read the new level.
    cachedLastOpenedLevel = level;
    Set(Member::lastOpenedLevel, level);
}

bool StaticPlayerPref::HasChangedNameOnce() {
    return Preferences::GetInt(HasChangedNameKey) == 1;
}

void StaticPlayerPref::SetHasChangedNameOnce(bool value) {
    // Writes only while the flag isn't 1, so a later false can't take it back.
    if (!HasChangedNameOnce()) Preferences::SetInt(HasChangedNameKey, value);
}

bool StaticPlayerPref::RemoveAdsActive() {
    // Only 5 counts as active; a stored 1 reads as false.
    return Get(Member::remove_ads) == OldTrue;
}

void StaticPlayerPref::SetRemoveAdsActive(bool value) {
    Set(Member::remove_ads, value ? OldTrue : 0);
}

int StaticPlayerPref::LevelStartEventStartCount() {
    return Get(Member::LevelStartEventStartCount);
}

int StaticPlayerPref::OpenLevel() {
    // Without a stored value, play begins at level 1.
    return Get(Member::OpenLevel, 1);
}

void StaticPlayerPref::SetOpenLevel(int level) {
    Set(Member::OpenLevel, level);
}

int StaticPlayerPref::OpenLevelRevisionNumber() {
    return Get(Member::openLevelRevisionNumber, NoRevision);
}

void StaticPlayerPref::SetOpenLevelRevisionNumber(int revision) {
    Set(Member::openLevelRevisionNumber, revision);
}

int StaticPlayerPref::LastOpenLevelRevisionNumber() {
    return Get(Member::lastOpenedLevelRevisionNumber, NoRevision);
}

void StaticPlayerPref::SetLastOpenLevelRevisionNumber(int revision) {
    Set(Member::lastOpenedLevelRevisionNumber, revision);
}

int StaticPlayerPref::LevelStartEventFailCount() {
    return Get(Member::LevelStartEventFailCount);
}

void StaticPlayerPref::SetLevelStartEventFailCount(int count) {
    Set(Member::LevelStartEventFailCount, count);
}

int StaticPlayerPref::FirstTryWin() {
    return Get(Member::FirstTryWin);
}

void StaticPlayerPref::SetFirstTryWin(int value) {
    Set(Member::FirstTryWin, value);
}

int StaticPlayerPref::InterstitialAdCount() {
    return Get(Member::InterstitialAdCount);
}

void StaticPlayerPref::SetInterstitialAdCount(int count) {
    Set(Member::InterstitialAdCount, count);
}

int StaticPlayerPref::PlayOnBannerNumberOfViewsCount() {
    return Get(Member::PlayOnBannerNumberOfViewsCount);
}

void StaticPlayerPref::SetPlayOnBannerNumberOfViewsCount(int count) {
    Set(Member::PlayOnBannerNumberOfViewsCount, count);
}

bool StaticPlayerPref::IsRemoveAdsShown() {
    return Get(Member::isRemoveAdsShown) == 1;
}

void StaticPlayerPref::SetIsRemoveAdsShown(bool value) {
    // The bool becomes 1 or 0 in the int parameter of `Set`, which matches the test for 1 in the
    // getter.
    Set(Member::isRemoveAdsShown, value);
}

bool StaticPlayerPref::IsRewardMapTutorialShown() {
    return Get(Member::IsRewardMapTutorialShown) == 1;
}

void StaticPlayerPref::SetIsRewardMapTutorialShown(bool value) {
    Set(Member::IsRewardMapTutorialShown, value);
}

bool StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign() {
    return Get(Member::RewardedHasPlayerFinishedCurrentCampaign) == 1;
}

void StaticPlayerPref::SetRewardedHasPlayerFinishedCurrentCampaign(bool value) {
    Set(Member::RewardedHasPlayerFinishedCurrentCampaign, value);
}

bool StaticPlayerPref::IsAnyIAPlayOnBannerBought() {
    return Get(Member::IsAnyIAPlayOnBannerBought) == 1;
}

void StaticPlayerPref::SetIsAnyIAPlayOnBannerBought(bool value) {
    Set(Member::IsAnyIAPlayOnBannerBought, value);
}

}  // namespace glimmer::inline foundation
