#pragma once

#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

/// Plain keys: no type table and no change event. They share one key space with the managed members.
using LocalStorageManager = Preferences;

}  // namespace glimmer::inline foundation
