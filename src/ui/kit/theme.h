#pragma once

#include "platform/graphics/text_block.h"

namespace glimmer::ui {

/// The colour of a button. Green is the main action and blue the second; only round buttons come in cream.
enum class Hue { Green, Blue, Orange, Red, Violet, Grey, Cream };

/// The game's look. An instance dresses a dialog for a level's difficulty; the rest is the same everywhere.
struct Theme {
    const char* panel;
    const char* ribbon;
    const char* well;
    Color titleColor, titleOutline;

    static const Theme Normal, Hard, VeryHard;

    static constexpr Color Ink = Color::Hex(0x2b1a4f);
    static constexpr Color Brown = Color::Hex(0x6b3a2a);
    static constexpr Color SoftBrown = Color::Hex(0x8a5a44);
    static constexpr Color Gold = Color::Hex(0xffe066);
    static constexpr Color Alert = Color::Hex(0xe02a4c);
    static constexpr Color Success = Color::Hex(0x2f9420);
    /// What lies over the scene behind a popup or around a tutorial's spotlight.
    static constexpr Color Dim = Color::Hex(0x140a30, 0.72f);

    /// On cream.
    static constexpr TextStyle Heading{.size = 62, .color = Brown};
    static constexpr TextStyle Body{.size = 48, .color = Brown};
    static constexpr TextStyle Note{.size = 38, .color = SoftBrown};

    /// White with an outline: on colour, on pictures and on the dimmed scene.
    static constexpr TextStyle Banner{.size = 104, .outline = 10, .shadowOffset = {0, -7}};
    static constexpr TextStyle Title{.size = 76, .outline = 8, .shadowOffset = {0, -4}};
    static constexpr TextStyle Light{.size = 48, .outline = 5};
    static constexpr TextStyle LightNote{.size = 36, .outline = 4};
    static constexpr TextStyle Number{.size = 56, .outline = 6, .shadowOffset = {0, -3}, .wrap = false};
    static constexpr TextStyle Timer{.size = 44, .outline = 4, .wrap = false};

    static constexpr float MinTapSize = 110;
    static constexpr float DialogWidth = 900;
};

}  // namespace glimmer::ui
