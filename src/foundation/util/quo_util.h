#pragma once

#include <string_view>

#include "platform/runtime/application.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

/// What kind of build this is, and who plays it.
class QuoUtil {
public:
    static constexpr bool IsEditor = false;
    static constexpr bool IsEditorOrDevBuild = IsEditor || Application::IsDevelopmentBuild;
    static constexpr std::string_view TestUserKey = "testButtons";

    static bool IsTestUser() { return Preferences::GetInt(TestUserKey) == 1; }
};

}  // namespace glimmer::inline foundation
