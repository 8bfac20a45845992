#pragma once

#include <string>

#include "platform/runtime/application.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

/// Tells the first launch after an install or an update from the others.
class AppVersionHelper {
public:
    static constexpr std::string_view PlayerPrefsKey = "currentAppVersion";

    static std::string CurrentVersionInPrefs() { return Preferences::GetString(PlayerPrefsKey); }
    static bool IsPrefsUpToDate() { return CurrentVersionInPrefs() == Application::Version(); }
    static void UpdateVersionInPrefs() { Preferences::SetString(PlayerPrefsKey, Application::Version()); }
};

}  // namespace glimmer::inline foundation
