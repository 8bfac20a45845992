#include <cstdint>
#include <cstdlib>

#include "gameplay/level/level_text.h"

using namespace glimmer::gameplay;

/// Any bytes are either refused, or give a level whose every cell can be read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    try {
        const LevelInfo level = ParseLevelText({reinterpret_cast<const char*>(bytes), size}).info;
        if (level.LevelSize.x > FieldColumns || level.LevelSize.y > MaxFieldRows) std::abort();
        level.At({level.LevelSize.x - 1, 1 - level.LevelSize.y});
    } catch (const LevelTextError&) {
    }
    return 0;
}
