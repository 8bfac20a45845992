#pragma once

#include <string>
#include <string_view>

#include "platform/text/localization.h"

namespace glimmer::inline foundation {

/// Turns the keys in a data table into texts for the player.
class ScriptableLocalizer {
public:
    virtual ~ScriptableLocalizer() = default;
    virtual std::string Localize(std::string_view key) const = 0;
};

class PhraseLocalizer final : public ScriptableLocalizer {
public:
    std::string Localize(std::string_view key) const override { return Tr(key); }
};

}  // namespace glimmer::inline foundation
