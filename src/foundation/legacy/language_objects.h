#pragma once

#include <array>
#include <string_view>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Shows the logo of the game's language.
class Logo : public Component {
public:
    Ref<SceneObject> LogoOrg;
    Ref<SceneObject> LogoJap;

    void OnStart() override;
};

/// Shows the one banner that is in the game's language, or else the English one.
class ComingSoon : public Component {
public:
    static constexpr std::array<std::string_view, 11> BannerLanguages = {"Turkish",    "French", "Spanish", "Japanese",
                                                                         "Portuguese", "Korean", "English", "Russian",
                                                                         "Arabic",     "German", "Italian"};

    std::array<Ref<SceneObject>, BannerLanguages.size()> comingSoonObj;

    void OnStart() override;
};

}  // namespace glimmer::inline foundation
