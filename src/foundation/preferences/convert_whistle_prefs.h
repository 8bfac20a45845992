#pragma once

#include "foundation/time/default_date_time_now_provider.h"

namespace glimmer::inline foundation {

/// Turns the keys of the game's older generation into today's, and deletes them. Their absence marks it as done.
class ConvertWhistlePrefs {
public:
    /// The first start-up hook. Throws, having changed nothing, if an older timer lacks one of its keys.
    static void ConvertAllPrefs(const IDateTimeNowProvider& nowProvider = DefaultDateTimeNowProvider::Instance());
};

}  // namespace glimmer::inline foundation
