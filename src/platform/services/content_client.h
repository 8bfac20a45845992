#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/task.h"

namespace glimmer::inline platform {

enum class ContentStatus { None, Succeeded, Failed };

/// One operation of the content client. Copies share it, and dropping the last one releases its result.
/// `co_await handle` waits for its end and never throws.
class ContentHandle {
public:
    struct State {
        std::string name;
        ContentStatus status = ContentStatus::None;
        std::string error, bytes;
        /// From 0 to 1, while the operation runs.
        std::function<float()> progress;
        TaskSource<> done;
    };

    ContentHandle() = default;
    explicit ContentHandle(std::shared_ptr<State> state) : state(std::move(state)) {}
    bool operator==(const ContentHandle&) const = default;

    /// The rest may be asked only of a valid handle.
    bool IsValid() const { return state != nullptr; }
    ContentStatus Status() const { return state->status; }
    bool IsDone() const { return Status() != ContentStatus::None; }
    bool Succeeded() const { return Status() == ContentStatus::Succeeded; }
    float DownloadFraction() const { return Succeeded() ? 1 : state->progress ? state->progress() : 0; }
    const std::string& DebugName() const { return state->name; }
    const std::string& Error() const { return state->error; }
    /// What a load gave.
    const std::string& Bytes() const { return state->bytes; }

    Task<>::Awaiter operator co_await() const { return state->done.GetTask().operator co_await(); }

private:
    std::shared_ptr<State> state;
};

/// The client of the content store (docs/content.md). Whatever the store sends is checked before it is kept; what is
/// refused is logged, and the copy on the device stays in use. Main thread only.
class ContentClient {
public:
    /// Without its extension. Bundles lie in the same folder.
    static void SetCatalogLocation(std::string location);
    /// Turns a location into an address, each time one is fetched.
    static void SetLocationTransform(std::function<std::string(const std::string&)> transform);

    /// The catalogues that differ from the store's; nothing at all if it can't be asked.
    static Task<std::optional<std::vector<std::string>>> CheckForCatalogUpdates();
    static ContentHandle UpdateCatalogs();

    /// Fetches the bundles of these keys that the device lacks. Keys that the catalogue doesn't know are passed over.
    static ContentHandle DownloadDependencies(std::vector<std::string> keys);
    /// An asset, or with `part` one picture of an atlas. Ends in a later frame.
    static ContentHandle LoadAsync(std::string key, std::string part = {});

    /// These two may go to the store, and then hold up the frame: all such calls together for less than a second.
    static ContentHandle Load(const std::string& key, const std::string& part = {});
    /// 0 when the device has a copy, nothing for an unknown key or without a catalogue.
    static std::optional<std::int64_t> GetDownloadSize(const std::string& key);
    /// Whether there is a catalogue, on the device or from the store, to tell an unknown key from an unread one.
    static bool HasCatalog();

    /// Whether there was one.
    static bool ClearCachedCatalog();
    /// Whether all bundles are gone.
    static bool ClearBundleCache();
    static void ClearBundleOf(const std::string& key);
    /// Deletes the bundles that the catalogue no longer names.
    static void CleanBundleCache();
};

}  // namespace glimmer::inline platform
