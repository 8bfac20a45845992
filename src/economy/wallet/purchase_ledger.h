#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/gifts/gift_collection.h"
#include "foundation/data/serialized_dictionary.h"
#include "platform/runtime/event.h"

namespace glimmer::economy {

/// A paid purchase by the store's transaction, with what it gave of the counts that the cloud file carries.
struct PaidPurchase {
    std::string transactionId;
    SerializedDictionary<GiftType, int> goods;
    GLIMMER_JSON_FIELDS(transactionId, goods)

    /// The counted part of a reward that a cloud file holds: coins and the five boosters.
    static SerializedDictionary<GiftType, int> GoodsOf(const GiftCollection& reward);
    GiftCollection Reward() const;
};

/// The paid purchases that this device has credited or heard of from the cloud. A cloud file that wins sets the
/// counts, and the device's own purchases that it lacks are added back; one that loses still hands over what was
/// bought on the other device. So no paid purchase is lost to another device's counts.
class PurchaseLedger {
public:
    static constexpr std::string_view Key = "PaidPurchases";
    /// Beyond this, a list from outside is cut: no player buys so much.
    static constexpr size_t MostPurchases = 1000;

    static std::vector<PaidPurchase> All();
    static bool Has(std::string_view transactionId);
    /// In the frame that credits it. A purchase already listed is not listed again.
    static void Record(const PaidPurchase& purchase);
    /// Lists purchases made elsewhere, whose goods are in the counts already.
    static void Remember(const std::vector<PaidPurchase>& purchases);
    /// Those of `others` that this device lacks, as read from outside: only sound entries, each good 0 or more.
    static std::vector<PaidPurchase> Missing(const std::vector<PaidPurchase>& others);

    /// After a purchase has been recorded, so that it can be saved at once.
    static inline Event<> OnRecorded;
};

}  // namespace glimmer::economy
