#pragma once

#include <string_view>

#include "platform/widgets/label.h"

// Components that mark an object, or carry a value for it, and do nothing.

namespace glimmer::inline foundation {

class UnlimitedCheck : public Component {};
class HotPot : public Component {};
class sct : public Component {};
class SendItemTest : public Component {};
class starting : public Component {};

class SocialAnim : public Component {
public:
    int hideVar = 0;
};

class textInApp : public Component {
public:
    Ref<Label> label;
};

class MapPatternAssetGenerator : public Component {
public:
    static constexpr std::string_view SpriteFoldersPath = "Assets/Textures/backgrounds/Map_Backgrounds/";
    static constexpr int MaxLevelsCount = 100000;

    /// The content keys of two map patterns.
    std::string Orginal, BuiltMap;
};

}  // namespace glimmer::inline foundation
