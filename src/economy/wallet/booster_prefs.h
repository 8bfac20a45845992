#pragma once

#include "economy/wallet/gift_manager.h"

namespace glimmer::economy {

/// The wallet's form in the preference store: a key for each kind but the play-on moves, which last for one run.
class GiftManager::BoosterPrefs {
public:
    /// A negative count reads as 0, and an unreadable end as no unlimited period.
    static GiftsStored Load(const IDateTimeNowProvider& clock);
    /// Lives are stored up to the maximum, and the remove-ads flag is never cleared.
    static void Save(const GiftsStored& gifts);
};

}  // namespace glimmer::economy
