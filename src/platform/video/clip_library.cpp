#include "platform/video/clip_library.h"

#include <mutex>
#include <string>

#include <dlfcn.h>

#include "platform/runtime/heaps.h"
#include "platform/runtime/log.h"

namespace glimmer::inline platform {
namespace {

namespace fs = std::filesystem;

struct Loaded {
    void* handle = nullptr;
    const GlimmerClipDecoder* decoder = nullptr;

    Loaded(void* handle, const GlimmerClipDecoder* decoder) : handle(handle), decoder(decoder) {}
    Loaded(const Loaded&) = delete;
    ~Loaded() {
        dlclose(handle);
        // The decoder's thread heap still holds the frames and tables of the clips, freed.
        Heaps::GiveBackFreePages();
    }
};

struct State {
    std::mutex mutex;
    std::weak_ptr<Loaded> current;
    fs::path file;
    bool reported = false;
};

State& TheState() {
    static State state;
    return state;
}

/// Empty where the program's own file can't be read.
fs::path UsualFile() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().parent_path() / "lib" / "glimmerdrop" / "glimmerdrop-video.so";
}

/// Under the state's lock. Null with the cause in `why`.
std::shared_ptr<Loaded> Open(const fs::path& file, std::string& why) {
    if (file.empty()) {
        why = "the program's own folder is unknown, and the decoder is found from it";
        return nullptr;
    }
    // Local, so that the video libraries' names bind to nothing else, and at once, so that a missing one shows here
    // rather than in the middle of a clip.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : "it could not be loaded";
        return nullptr;
    }
    using Entry = const GlimmerClipDecoder* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, ClipDecoderSymbol));
    const GlimmerClipDecoder* decoder = entry ? entry() : nullptr;
    if (!decoder || decoder->version != ClipDecoderVersion) {
        why = fmt::format("{} is from another build of the game", file.string());
        dlclose(handle);
        return nullptr;
    }
    return std::make_shared<Loaded>(handle, decoder);
}

}  // namespace

std::shared_ptr<const GlimmerClipDecoder> ClipLibrary::Load() {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    std::shared_ptr<Loaded> loaded = state.current.lock();
    if (!loaded) {
        std::string why;
        loaded = Open(state.file.empty() ? UsualFile() : state.file, why);
        if (!loaded) {
            if (!std::exchange(state.reported, true)) Log::Warning("Video | Clips don't play: {}", why);
            return nullptr;
        }
        state.current = loaded;
    }
    return {loaded, loaded->decoder};
}

bool ClipLibrary::IsLoaded() {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    return !state.current.expired();
}

fs::path ClipLibrary::File() {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    return state.file.empty() ? UsualFile() : state.file;
}

void ClipLibrary::SetFile(fs::path file) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    state.file = std::move(file);
    state.reported = false;
}

}  // namespace glimmer::inline platform
