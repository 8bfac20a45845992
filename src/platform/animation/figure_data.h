#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip.h"

namespace glimmer::inline platform {

/// Points are as drawn: canvas units with y down.
struct FigurePart {
    std::string name;
    /// An index among the parts.
    std::optional<std::size_t> parent;
    Art picture;
    Vec2 pivot{}, at{};
    float rotation = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
    Color color;
    bool active = true, additive = false;
};

/// A figure file, as docs/animation.md describes it.
struct FigureData {
    Vec2 origin{};
    float scale = 1;
    /// Back to front.
    std::vector<FigurePart> parts;
    ClipSet clips;

    /// Throws `JsonError`, which names the place at fault.
    static FigureData Parse(std::string_view text);
    /// Reads each file once.
    static std::shared_ptr<const FigureData> Load(std::string_view name);
    static std::string ResourceName(std::string_view name);

    std::optional<std::size_t> FindPart(std::string_view name) const;
};

}  // namespace glimmer::inline platform
