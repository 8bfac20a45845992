/*
 * Translates the wallet to and from preferences, driven by the field tables, so a kind added to a
 * table is both read and written. Counts are stored as integers and unlimited ends as Unix seconds
 * in text. `GiftManager` loads once at creation and saves after each accepted change.
 */
#include "economy/wallet/booster_prefs.h"

#include <algorithm>

#include "economy/gifts/gift_fields.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"

namespace glimmer::economy {
namespace {

// Lives have a key of their own. Loading and saving both come through here, so they can't drift
// apart.
PlayerPrefsEnums KeyOf(GiftType type) {
    return type == GiftType::SingleLife ? PlayerPrefsEnums::Lifes : GiftTypeExtension::GetPrefEnum(type);
}

DateTime ReadEnd(GiftType type) {
    const auto seconds = TryParse<std::int64_t>(PlayerPrefsManager::GetPrefValue<std::string>(KeyOf(type)));
    // The range is checked before the conversion: "0", "-5" or a number past the last date all
    // give the epoch, which is long over.
    const bool isDate = seconds && *seconds > 0 && *seconds <= DateTime::MaxValue().ToUnixSeconds();
    return isDate ? DateTime::FromUnixSeconds(*seconds) : DateTime::UnixEpoch();
}

}  // namespace

GiftsStored GiftManager::BoosterPrefs::Load(const IDateTimeNowProvider& clock) {
    GiftsStored gifts(clock);
    for (const CountField& field : CountFields) {
        gifts.Set(field.type, std::max(0, PlayerPrefsManager::GetPrefValue<int>(KeyOf(field.type))));
    }
    for (const DurationField& field : DurationFields) gifts.Set(field.type, ReadEnd(field.type));
    gifts.SetRemoveAds(StaticPlayerPref::RemoveAdsActive());
    return gifts;
}

void GiftManager::BoosterPrefs::Save(const GiftsStored& gifts) {
    GiftCounts counts = gifts;
    // Only the copy is cut: 7 lives with a maximum of 5 are stored as 5, while the wallet keeps 7
    // for this run.
    counts.singleLife = std::clamp(counts.singleLife, 0, LifeManager::maxLifeCount);
    for (const CountField& field : CountFields)
        PlayerPrefsManager::SetPrefValue(KeyOf(field.type), counts.*field.member);
    for (const DurationField& field : DurationFields) {
        const std::int64_t end = gifts[field.type].DateTimeValue.ToUnixSeconds();
        PlayerPrefsManager::SetPrefValue(KeyOf(field.type), std::to_string(end));
    }
    StaticPlayerPref::SetRemoveAdsActive(StaticPlayerPref::RemoveAdsActive() || gifts.RemoveAds());
}

}  // namespace glimmer::economy
