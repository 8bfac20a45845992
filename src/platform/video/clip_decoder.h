#pragma once

#include <cstddef>
#include <cstdint>

// The clip decoder is a module of its own, loaded only while a clip is open, so that the video libraries and all
// they pull in stay out of memory the rest of the time. The game and the module share these plain functions only:
// no C++ type and no header of the video libraries crosses between them.
extern "C" {

struct GlimmerClip;

struct GlimmerClipDecoder {
    /// The `ClipDecoderVersion` that the module was built with: a module from another build is not used.
    int version;
    /// Opens an MP4 file, whose frames come scaled down to at most `widest` pixels across. Null on failure, with the
    /// cause in `error`.
    GlimmerClip* (*open)(const char* path, int widest, char* error, std::size_t errorSize);
    /// The size of the frames that `next` writes.
    void (*frameSize)(const GlimmerClip* clip, int* width, int* height);
    /// Writes the next frame as RGBA, `pitch` bytes a row, and its time in seconds, counting the loops before: 1 for a
    /// frame, 0 at the end, -1 for a broken file, with the cause in `error`.
    int (*next)(GlimmerClip* clip, std::uint8_t* pixels, int pitch, double* seconds, char* error,
                std::size_t errorSize);
    /// Back to the first frame; the times go on from where they stood.
    void (*rewind)(GlimmerClip* clip);
    void (*close)(GlimmerClip* clip);
};

/// The one name that the module exports.
const GlimmerClipDecoder* glimmer_clip_decoder();
}

namespace glimmer::inline platform {

constexpr int ClipDecoderVersion = 1;
constexpr const char* ClipDecoderSymbol = "glimmer_clip_decoder";

}  // namespace glimmer::inline platform
