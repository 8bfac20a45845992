/*
 * Keeps a catalogue and its bundles on the device in step with a remote store. `Read` takes the
 * longest path: it looks among the opened bundles, else has `Fetch` and `Refresh` compare the file
 * with the catalogue's hash and download it if need be, then unpacks it. A download replaces a
 * file only after it has passed its checks. The pace is handed down through these steps: blocking
 * requests share a small time budget per frame, while asynchronous ones are awaited.
 */
#include "platform/services/content_store.h"

#include "platform/net/network.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

/// What all the blocking requests of one frame may take together.
constexpr double FrameBudgetSeconds = 0.8;
/// After a store has let one time out, blocking requests fail at once for this long.
constexpr double RestSeconds = 5;
constexpr double RequestSeconds = 8;
// Stretches a bundle's time limit with its size: 3,000,000 bytes get 8 + 100 = 108 seconds.
constexpr double SlowestBytesPerSecond = 30'000;

constexpr size_t LargestCatalog = 4 << 20;
constexpr ZipLimits BundleLimits{.entries = 1000, .unpackedBytes = 64 << 20};
constexpr size_t BundlesKeptOpen = 4;

std::filesystem::path CatalogFile() {
    return ContentStore::CatalogFolder() / "catalog";
}

// Asynchronous work goes to the background; blocking work runs right here, so the returned task is
// already done. The work may run after the caller has moved on, so it must own what it uses.
template <class Work>
Task<std::invoke_result_t<Work>> RunAt(ContentStore::Pace pace, Work work) {
    if (pace == ContentStore::Pace::Async) return RunInBackground(std::move(work));
    const TaskSource<std::invoke_result_t<Work>> source;
    source.SetFrom(work);
    return source.GetTask();
}

/// A damaged file is deleted, so that it no longer passes for a copy.
bool HasHash(const std::filesystem::path& file, const std::string& sha256) {
    const std::optional<std::string> archive = Files::TryRead(file);
    if (!archive && Files::Exists(file))
        Log::Warning("Content | {} cannot be read, and is fetched again", file.string());
    if (!archive) return false;
    if (Sha256Hex(*archive) == sha256) return true;
    // A readable archive with another hash stays, as `Read` can fall back on it as the older copy.
    // Only one that does not unpack is deleted.
    try {
        ReadZip(*archive, BundleLimits);
    } catch (const FormatError& error) {
        Log::Warning("Content | dropping {}: {}", file.string(), error.what());
        Files::Delete(file);
    }
    return false;
}

void CheckAndKeep(const ContentBundle& bundle, const std::string& archive, const std::filesystem::path& file) {
    try {
        // The hash would catch a cut archive too; testing the size first gives the clearer
        // message.
        if (std::ssize(archive) < bundle.size) throw FormatError("The archive is cut short");
        if (Sha256Hex(archive) != bundle.sha256) throw FormatError("The archive has the wrong hash");
        ReadZip(archive, BundleLimits);
    } catch (const FormatError& error) {
        throw FormatError(fmt::format("{} is refused. {}", bundle.file, error.what()));
    }
    Files::Save(file, archive);
}

}  // namespace

std::filesystem::path ContentStore::CatalogFolder() {
    return Paths::Cache() / "catalogs";
}

std::filesystem::path ContentStore::BundleFolder() {
    return Paths::Cache() / "bundles";
}

Task<> ContentStore::Initialize(Pace pace) {
    if (catalogHash.empty() && !LoadCachedCatalog()) co_await UpdateCatalog(pace);
}

bool ContentStore::LoadCachedCatalog() {
    // Older versions kept it among the saves; it is a download like the bundles.
    if (const std::filesystem::path older = Paths::UserData() / "catalogs"; Files::Exists(older)) {
        // Failures are ignored: if the move does not work, the old folder goes all the same and
        // the catalogue is fetched anew.
        std::error_code failed;
        if (!Files::Exists(CatalogFolder())) std::filesystem::rename(older, CatalogFolder(), failed);
        std::filesystem::remove_all(older, failed);
    }
    const std::optional<std::string> text = Files::TryRead(CatalogFile());
    if (!text && Files::Exists(CatalogFile())) {
        Log::Warning("Content | the cached catalogue {} cannot be read, and is fetched again", CatalogFile().string());
    }
    if (!text) return false;
    try {
        Adopt(*text);
        return true;
    } catch (const FormatError& error) {
        Log::Warning("Content | dropping the cached catalogue: {}", error.what());
        Files::Delete(CatalogFile());
        return false;
    }
}

void ContentStore::Adopt(const std::string& catalogText) {
    // Parsing throws before either field changes, so catalogue and hash stay a pair.
    catalog = ContentCatalog::Parse(catalogText);
    catalogHash = Sha256Hex(catalogText);
}

void ContentStore::ForgetCatalog() {
    catalog = {};
    catalogHash.clear();
}

Task<std::string> ContentStore::FetchHash(Pace pace) {
    const std::string location = catalogLocation + std::string(ContentCatalog::HashExtension);
    // The file may end in a line break, which would spoil the exact comparison.
    co_return Trim(co_await Get(location, {.timeoutSeconds = RequestSeconds, .maxBytes = LargestCatalog}, pace));
}

Task<bool> ContentStore::IsCatalogOutdated() {
    const std::string hash = co_await FetchHash(Pace::Async);
    co_return hash != catalogHash;
}

Task<> ContentStore::UpdateCatalog(Pace pace) {
    const std::string hash = co_await FetchHash(pace);
    const std::string location = catalogLocation + std::string(ContentCatalog::Extension);
    const std::string text =
        co_await Get(location, {.timeoutSeconds = RequestSeconds, .maxBytes = LargestCatalog}, pace);
    if (Sha256Hex(text) != hash) throw FormatError("The catalogue has the wrong hash");
    // Adopted before it is saved, since text that does not parse must not replace the cached file.
    Adopt(text);
    Files::Save(CatalogFile(), text);
}

bool ContentStore::IsCurrent(const ContentBundle& bundle) const {
    const auto found = verified.find(bundle.file);
    return found != verified.end() && found->second == bundle.sha256;
}

Task<> ContentStore::Fetch(ContentBundle bundle, Pace pace) {
    if (IsCurrent(bundle)) co_return;
    if (pace == Pace::Blocking) co_return co_await Refresh(bundle, pace);

    Download& download = downloads[bundle.sha256];
    // Fetches of the same hash share one running task. A finished one is replaced, which lets a
    // failed download be tried again. An entry can also lack a task, as the progress callback in
    // `Refresh` creates entries too.
    if (!download.task || download.task.IsDone()) download = {Refresh(bundle, pace)};
    co_await download.task;
}

// `Read` starts this and does not wait for it, so a failure has nowhere to go but the log.
Task<> ContentStore::FetchQuietly(ContentBundle bundle) {
    try {
        co_await Fetch(bundle, Pace::Async);
    } catch (const std::runtime_error& error) {
        Log::Warning("Content | {}", error.what());
    }
}

Task<> ContentStore::Refresh(ContentBundle bundle, Pace pace) {
    const std::filesystem::path file = BundleFolder() / bundle.file;
    if (!co_await RunAt(pace, [=] { return HasHash(file, bundle.sha256); })) {
        // When blocking, `SendWithinBudget` replaces this time limit with what is left of the
        // frame's budget.
        const HttpRequest request{
            .timeoutSeconds = RequestSeconds + static_cast<double>(bundle.size) / SlowestBytesPerSecond,
            .maxBytes = static_cast<size_t>(bundle.size),
            .onProgress = [this, hash = bundle.sha256](size_t bytes) { downloads[hash].received = bytes; }};
        // Bundles lie beside the catalogue: "store/v1/catalog" gives "store/v1/". Without a slash
        // `rfind` gives `npos`, and adding 1 wraps to 0, an empty folder.
        const std::string folder = catalogLocation.substr(0, catalogLocation.rfind('/') + 1);
        const std::string archive = co_await Get(folder + bundle.file, request, pace);
        co_await RunAt(pace, [=] { CheckAndKeep(bundle, archive, file); });
    }
    verified[bundle.file] = bundle.sha256;
}

std::int64_t ContentStore::BytesAtHand(const ContentBundle& bundle) const {
    if (IsCurrent(bundle)) return bundle.size;
    const auto download = downloads.find(bundle.sha256);
    return download == downloads.end() ? 0 : download->second.received;
}

Task<std::string> ContentStore::Read(ContentBundle bundle, std::string entry, Pace pace) {
    const auto open = std::ranges::find(opened, bundle.sha256, &OpenBundle::sha256);
    auto entries = open == opened.end() ? nullptr : open->entries;
    if (!entries) {
        const std::filesystem::path file = BundleFolder() / bundle.file;
        // The file can vanish while its check is still remembered, and `Fetch` would then return
        // at once without it.
        if (!Files::Exists(file)) verified.erase(bundle.file);
        try {
            co_await Fetch(bundle, pace);
        } catch (const std::runtime_error& error) {
            // A store that is only slow gets the time it needs, and the next try finds the bundle.
            if (pace == Pace::Blocking && Time::Real() < restUntil) FetchQuietly(bundle);
            if (!Files::Exists(file)) throw;
            Log::Error("Content | keeping the older {}: {}", bundle.file, error.what());
        }
        entries = co_await RunAt(pace, [file] {
            return std::make_shared<const std::vector<ZipEntry>>(ReadZip(Files::Read(file), BundleLimits));
        });
        // An older copy must not be kept under the new hash, and another `Read` may have opened
        // the same bundle during the waits.
        if (IsCurrent(bundle) && std::ranges::count(opened, bundle.sha256, &OpenBundle::sha256) == 0) {
            opened.push_front({bundle.sha256, entries});
            // Drops the one opened longest ago; a later use does not move a bundle forward.
            opened.resize(std::min(opened.size(), BundlesKeptOpen));
        }
    }

    const auto found = std::ranges::find(*entries, entry, &ZipEntry::name);
    if (found == entries->end()) throw FormatError(fmt::format("{} has no {}", bundle.file, entry));
    co_return found->bytes;
}

// Running downloads are left alone, and a `Read` in progress keeps its entries through the shared
// pointer.
void ContentStore::ForgetBundles() {
    verified.clear();
    opened.clear();
}

Task<std::string> ContentStore::Get(std::string location, HttpRequest request, Pace pace) {
    request.url = transform ? transform(location) : location;
    HttpResponse response = pace == Pace::Blocking ? SendWithinBudget(request) : co_await Http::Send(request);
    if (!response.IsSuccess()) throw NetworkError(fmt::format("{}: {}", request.url, response.error));
    co_return std::move(response.body);
}

HttpResponse ContentStore::SendWithinBudget(HttpRequest request) {
    if (Time::Real() < restUntil) return {.error = "The store is not answering"};
    // The budget starts afresh with each new frame. After requests of 0.5 seconds, the next one in
    // the same frame gets 0.8 - 0.5 = 0.3.
    if (std::exchange(blockedFrame, Time::Frame()) != Time::Frame()) blockedSeconds = 0;

    // Never 0, which would be no limit.
    request.timeoutSeconds = std::max(FrameBudgetSeconds - blockedSeconds, std::numeric_limits<double>::min());
    const SystemClock stopwatch;
    HttpResponse response = Http::SendBlocking(std::move(request));
    blockedSeconds += stopwatch.RealSeconds();
    // Spares the following frames the same wait, and tells `Read` to turn to a background
    // download.
    if (response.timedOut) restUntil = Time::Real() + RestSeconds;
    return response;
}

}  // namespace glimmer::inline platform
