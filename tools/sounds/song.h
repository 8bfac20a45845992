/*
 * Turns a song's score into one finished track, loudness included.
 */
#pragma once

#include "tools/sounds/library.h"
#include "tools/sounds/track.h"

namespace glimmer::sounds {

Track RenderSong(const Block& score, const Library& library);

}  // namespace glimmer::sounds
