/*
 * Sorts the blocks of a recipe file by the first word of their heading; several files add to the
 * same maps, so a name must be unique across them, within its map.
 */
#include "tools/sounds/library.h"

namespace glimmer::sounds {
namespace {

template <class T>
void Define(std::map<std::string, T>& entries, const Block& block) {
    if (block.body.empty()) block.head.Fail("nothing is written under this heading");
    if (!entries.try_emplace(block.Name(), block).second) block.head.Fail("this name is already taken");
}

}  // namespace

void Library::Read(const std::filesystem::path& file) {
    for (const Block& block : ReadScript(file)) {
        if (block.Kind() == "instrument") {
            Define(instruments, block);
        } else if (block.Kind() == "figure") {
            Define(figures, block);
        } else if (block.Kind() == "effect" || block.Kind() == "song") {
            // One map for both keeps an effect and a song from claiming the same WAV file name.
            Define(sounds, block);
        } else {
            block.head.Fail("a heading starts with instrument, figure, effect or song");
        }
    }
}

}  // namespace glimmer::sounds
