/*
 * Finds products and campaigns by key, and checks that a record can serve its screens. The lookups
 * and `CheckUsable` share `IndexBy`, so lists that pass the check are later indexed without a
 * duplicate error.
 */
#include "economy/config/game_economy.h"

#include <stdexcept>

namespace glimmer::economy {
namespace {

// `key` points to the member to index by. Entries are copied, so a later change to the list
// doesn't reach an index already built.
template <class Key, class Entry>
OrderedMap<Key, Entry> IndexBy(Key Entry::* key, const std::vector<Entry>& list) {
    OrderedMap<Key, Entry> index;
    for (const Entry& entry : list) {
        if (!index.emplace(entry.*key, entry).second) {
            throw std::invalid_argument(fmt::format("{} is listed twice", entry.*key));
        }
    }
    return index;
}

}  // namespace

const OrderedMap<std::string, InApp>& GameEconomy::InApps() const {
    // An empty index means not yet built. If `IndexBy` throws, nothing is assigned, and the next
    // call tries again.
    if (inAppDictionary.empty()) inAppDictionary = IndexBy(&InApp::productId, inAppList);
    return inAppDictionary;
}

const OrderedMap<CampaignTypes, Campaign>& GameEconomy::Campaigns() const {
    if (campaignDictionary.empty()) campaignDictionary = IndexBy(&Campaign::campaingType, campaigns);
    return campaignDictionary;
}

void GameEconomy::CheckUsable() const {
    const struct {
        const char* name;
        size_t size, needed;
    } lists[] = {
        {"updateGifts", updateGifts.size(), 1},
        {"luckyWheelGifts", luckyWheelGifts.size(), 6},
        {"piggyGifts", piggyGifts.size(), 1},
        {"rewardGameGifts", rewardGameGifts.size(), 2},
        {"welcomeBackGifts", welcomeBackGifts.size(), 5},
        {"chestGifts", chestGifts.size(), 1},
        {"battlePassStagesData", battlePassStagesData.size(), 1},
        {"endlessTreasureData", endlessTreasureData.size(), 1},
        {"campaigns", campaigns.size(), 1},
        {"inAppList", inAppList.size(), 1},
    };
    // Stops at the first list that is too short, so the error names just that one.
    for (const auto& [name, size, needed] : lists) {
        if (size < needed) throw std::runtime_error(fmt::format("{} has {} entries and needs {}", name, size, needed));
    }
    try {
        // The indexes are thrown away; only the check for duplicates matters. Its error is
        // rethrown so that callers have a single type to catch.
        IndexBy(&InApp::productId, inAppList);
        IndexBy(&Campaign::campaingType, campaigns);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(error.what());
    }
}

}  // namespace glimmer::economy
