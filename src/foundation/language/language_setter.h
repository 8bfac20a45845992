#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// The English name of the game's language, as stored.
std::string GameLanguage();

/// Takes the game's language from the device, anew each time it is created.
class LanguageSetter : public Component {
public:
    std::string CurrentLanguage;

    void SetLanguage();
    void OnCreate() override;
};

}  // namespace glimmer::inline foundation
