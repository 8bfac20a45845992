#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/sounds/instrument.h"
#include "tools/sounds/script.h"

namespace glimmer::sounds {

/// Everything that the recipe files define, by name.
struct Library {
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Block> figures;
    std::map<std::string, Block> sounds;  ///< Effects and songs.

    void Read(const std::filesystem::path& file);
};

/// The entry of that name, or an error that points at `line`.
template <class T>
const T& Find(const std::map<std::string, T>& entries, const std::string& name, const Line& line) {
    const auto found = entries.find(name);
    if (found == entries.end()) line.Fail("\"" + name + "\" is not defined");
    return found->second;
}

}  // namespace glimmer::sounds
