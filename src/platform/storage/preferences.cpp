/*
 * Keeps settings in one in-memory map and carries its changes to a database. Setters and deletions
 * edit the map and note the key; Commit hands the map and the noted keys to the database, then
 * does any sync or backup asked for. The frame system calls Commit at the end of frames, and Open
 * and Close call it directly. Until Open gives the store a database, Commit does nothing and the
 * noted keys wait.
 */
#include "platform/storage/preferences.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/files.h"
#include "platform/storage/preference_database.h"

namespace glimmer::inline platform {
namespace {

struct Store {
    PreferenceMap values;
    // Keys set or deleted since the database last took them; one that is here but not in `values`
    // was deleted.
    PreferenceKeys changed;
    std::unique_ptr<PreferenceDatabase> database;
    bool syncWanted = false;
    bool backupWanted = false;
    // Set when a commit fails and cleared by the next that succeeds, so that each run of failures
    // is logged once.
    bool failing = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

/// Commits at the end of each frame, and now and then tries again whatever the disk refused.
class StorageSystem final : public System {
public:
    StorageSystem() { RunIn(FramePhase::Commit); }

    void Run(FramePhase) override {
        constexpr double RetrySeconds = 2;
        const double now = Runtime::Current().DeviceClock().RealSeconds();
        // While the disk refuses, commits wait for the two-second mark; a paused game tries in
        // every frame that runs. With `nextRetry` at 0, the first frame is due as well.
        const bool retryDue = now >= nextRetry || Runtime::Current().IsPaused();
        if (retryDue || !TheStore().failing) Preferences::Commit();
        if (!retryDue) return;
        Files::RetrySaves();
        nextRetry = now + RetrySeconds;
    }

private:
    double nextRetry = 0;
};

// Called both on opening and on each change, since the database and the runtime may come up in
// either order; it does nothing until both are there.
void CommitWithFrames() {
    if (TheStore().database && Runtime::Exists()) Runtime::Get<StorageSystem>();
}

void MarkChanged(std::string_view key) {
    TheStore().changed.emplace(key);
    CommitWithFrames();
}

template <class T>
const T* Find(std::string_view key) {
    const auto found = TheStore().values.find(key);
    return found == TheStore().values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void Set(std::string_view key, T value) {
    // An equal value of the same type costs no write. Setting float 1 over int 1 does count as a
    // change, because Find<float> sees no float there.
    if (const T* old = Find<T>(key); old && *old == value) return;
    TheStore().values.insert_or_assign(std::string(key), std::move(value));
    MarkChanged(key);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

std::optional<PreferenceValue> Preferences::Get(std::string_view key) {
    const auto found = TheStore().values.find(key);
    if (found == TheStore().values.end()) return std::nullopt;
    return found->second;
}

bool Preferences::HasKey(std::string_view key) {
    return TheStore().values.contains(key);
}

std::vector<std::string> Preferences::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : TheStore().values) keys.push_back(entry.first);
    return keys;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    if (TheStore().values.erase(std::string(key)) > 0) MarkChanged(key);
}

void Preferences::DeleteAll() {
    // Keys() returns a copy, so erasing from the map does not disturb the loop, and each removed
    // key is marked for the next commit.
    for (const std::string& key : Keys()) DeleteKey(key);
}

void Preferences::Save() {
    TheStore().syncWanted = true;
}

void Preferences::BackUp() {
    TheStore().backupWanted = true;
}

void Preferences::Open(const std::filesystem::path& folder, const Clock* clock) {
    Store& store = TheStore();
    // Only a store with a database is closed here, since Close would also forget the values set in
    // memory before the first opening.
    if (store.database) Close();
    // By the game's clock, against which the cloud's times are read.
    auto database = std::make_unique<PreferenceDatabase>(folder, [clock] {
        // Chosen anew at each call, so a runtime that starts after the opening is still found.
        const Clock* game = clock ? clock : Runtime::Exists() ? &Runtime::Current().DeviceClock() : nullptr;
        if (!game) return std::chrono::system_clock::now();
        return std::chrono::time_point_cast<std::chrono::system_clock::duration>(game->UtcNow());
    });
    // merge keeps the entry already in the map: with 3 set before opening and 5 on the disk, 3
    // stays, and its noted key makes the Commit below write it.
    store.values.merge(database->Load());
    store.database = std::move(database);
    Commit();
    CommitWithFrames();
}

bool Preferences::Commit() {
    Store& store = TheStore();
    if (!store.database) return true;
    try {
        if (!store.changed.empty() || store.database->NeedsRebuild())
            store.database->Store(store.values, store.changed);
        // Reached only once the changes are stored. If Sync then throws, `syncWanted` stays set
        // and the next commit has just the sync to repeat.
        store.changed.clear();
        if (store.syncWanted) store.database->Sync();
        store.syncWanted = false;
    } catch (const FileError& error) {
        if (!std::exchange(store.failing, true)) Log::Error("Preferences | {}; will try again", error.what());
        return false;
    }
    // The request is dropped before the attempt, so a failed backup waits for the next BackUp
    // call. A failed commit returns earlier and keeps the request.
    if (std::exchange(store.backupWanted, false)) {
        try {
            store.database->BackUp(store.values);
        } catch (const FileError& error) {
            // The older backup stays whole, and the store itself is in.
            Log::Warning("Preferences | No new backup: {}", error.what());
        }
    }
    if (std::exchange(store.failing, false)) Log::Info("Preferences | Saved again");
    return true;
}

std::optional<std::chrono::system_clock::time_point> Preferences::RestoredFromBackup() {
    const Store& store = TheStore();
    return store.database ? store.database->RestoredFrom() : std::nullopt;
}

std::optional<std::filesystem::path> Preferences::UnreadableSave() {
    const Store& store = TheStore();
    if (!store.database || !store.database->IsUnopened()) return std::nullopt;
    return store.database->File();
}

// A failed backup does not count: only an error while storing or syncing sets the flag.
bool Preferences::IsRefused() {
    return TheStore().failing;
}

void Preferences::Close() {
    BackUp();
    if (!Commit()) Log::Error("Preferences | Closing with changes that the disk did not take");
    TheStore() = {};
}

}  // namespace glimmer::inline platform
