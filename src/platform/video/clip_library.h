#pragma once

#include <filesystem>
#include <memory>

#include "platform/video/clip_decoder.h"

namespace glimmer::inline platform {

/// The clip decoder module, loaded for the first clip to open and let go with the last to close, so that the video
/// libraries' code and tables leave memory between clips. Safe on any thread.
class ClipLibrary {
public:
    /// The module, loaded if need be; it stays loaded while this pointer or a copy of it lives. Null where it can't
    /// be loaded, and the log says why once in a run.
    static std::shared_ptr<const GlimmerClipDecoder> Load();
    static bool IsLoaded();

    /// Where the module is looked for: lib/glimmerdrop beside the program's bin folder, in the build tree as after an
    /// install.
    static std::filesystem::path File();
    /// For tests: another file in its place, or the usual one again when empty.
    static void SetFile(std::filesystem::path file);
};

}  // namespace glimmer::inline platform
