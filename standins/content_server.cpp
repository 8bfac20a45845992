/*
 * Serves files from the built store over HTTP, with chosen levels swapped in without touching the
 * disk. ServeContent first lets the shelf repack bundles and rewrite the catalog and its hash,
 * then freezes it as const and shares it with the request handler. Only once the server has an
 * address can the promo list be built, since its video links point back at this server.
 */
#include "standins/content_server.h"

#include "platform/runtime/application.h"
#include "platform/services/content_catalog.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/zip.h"
#include "platform/text/strings.h"

namespace glimmer::standins {
namespace {

namespace fs = std::filesystem;

/// The store's files, with some replaced in memory.
class Shelf {
public:
    // A replacement wins over the file on disk. The name can come straight from a request path, so
    // it is checked before being joined to root; a refused name gives nullopt.
    std::optional<std::string> Read(const std::string& name) const {
        if (const auto found = replaced.find(name); found != replaced.end()) return found->second;
        return Files::IsSafeRelativePath(name) ? Files::TryRead(root / name) : std::nullopt;
    }

    /// Packs each level into the bundle that holds its number, so that it travels as that level would.
    void ReplaceLevels(const std::map<int, fs::path>& levels) {
        const std::string folder = fmt::format("Tidewhistle/Android/{}/", Application::Version());
        const std::string catalogName = folder + "catalog_tidewhistle";
        const std::string catalogFile = catalogName + std::string(ContentCatalog::Extension);
        ContentCatalog catalog = ContentCatalog::Parse(Files::Read(root / catalogFile));

        for (const auto& [level, file] : levels) {
            const std::string key = fmt::format("Levels/{}", level);
            auto bundle = std::ranges::find_if(catalog.bundles, [&](const auto& other) { return other.Holds(key); });
            std::vector<ZipEntry> entries;
            if (bundle == catalog.bundles.end()) {
                // A level that no bundle holds gets its own: level 7 goes into levels/7.zip with
                // Levels/7 as its key. The iterator must be reassigned, as it is used again below.
                bundle = catalog.bundles.insert(bundle, {.file = fmt::format("levels/{}.zip", level), .keys = key});
            } else {
                // Reading through the shelf keeps earlier replacements: if levels 3 and 4 share a
                // bundle, the pass for 4 starts from the archive that already has the new 3.
                entries = ReadZip(Read(folder + bundle->file).value_or(""));
            }
            std::erase_if(entries, [&](const ZipEntry& entry) { return entry.name == key; });
            entries.push_back({key, Files::Read(file)});

            // The catalog entry is described anew from the same bytes that will be served, so the
            // two agree.
            const std::string& archive = replaced[folder + bundle->file] = WriteZip(entries);
            *bundle = ContentBundle::Describe(bundle->file, bundle->keys, archive);
        }
        // This waits until the loop has updated every affected bundle, because the hash must cover
        // the final catalog text.
        const std::string& text = replaced[catalogFile] = catalog.ToString();
        replaced[catalogName + std::string(ContentCatalog::HashExtension)] = Sha256Hex(text);
    }

private:
    fs::path root = Paths::Built() / "store";
    std::map<std::string, std::string> replaced;
};

/// The promoted games whose clips the build made, as the remote configuration lists them.
std::optional<std::string> PromoList(const Shelf& shelf, const std::string& address) {
    const std::optional<std::string> clips = shelf.Read("promo/clips.json");
    if (!clips) return std::nullopt;
    Json list = Json::Array();
    const Json made = Json::Parse(*clips);
    for (const Json& clip : made.Items()) {
        if (!clip["file"].IsString()) continue;
        list.Add(Json::Object({{"videoUrl", address + "/promo/" + clip["file"].AsString()},
                               {"marketUrl", clip["marketUrl"]},
                               {"title", clip["title"]}}));
    }
    return Json::Object({{"CrossPromo", list}}).ToString();
}

}  // namespace

void ServeContent(StandIns& standIns) {
    Shelf shelf;
    if (!standIns.options.levels.empty()) shelf.ReplaceLevels(standIns.options.levels);

    // The handler outlives this call, so it holds shared ownership of the shelf.
    const auto shared = std::make_shared<const Shelf>(std::move(shelf));
    const auto answer = [shared](const Request& request) {
        // Dropping the leading slash turns "/promo/clips.json" into the shelf name
        // "promo/clips.json".
        std::optional<std::string> bytes = shared->Read(request.path.substr(1));
        if (!bytes) return Reply::NotFound();
        // As a content store does: the tag is the content's, so that a copy fetched under another address is known.
        const std::string tag = fmt::format("\"{}\"", Sha256Hex(*bytes));
        // The header may list several tags, parted by commas. Each is compared with its quotes on,
        // and one match or a "*" is enough for a 304.
        if (const auto asked = request.headers.find("if-none-match"); asked != request.headers.end()) {
            for (const std::string& held : Split(asked->second, ',')) {
                if (Trim(held) == tag || Trim(held) == "*") return Reply{.status = 304, .headers = {{"ETag", tag}}};
            }
        }
        // As a connection that broke off halfway.
        if (request.mode == "short") bytes->resize(bytes->size() / 2);
        // In the mode "short" the tag still belongs to the whole content: 1001 bytes are cut to
        // 500, but the hash was taken before.
        return Reply{.body = std::move(*bytes), .headers = {{"ETag", tag}}};
    };
    const std::string address = standIns.server.ServeHttp("content", answer, {"short"});
    standIns.Publish("content.url", address);
    // Without promo/clips.json no crossPromo value is added.
    if (const std::optional<std::string> promos = PromoList(*shared, address))
        standIns.AddRemoteValue("crossPromo", *promos);
}

}  // namespace glimmer::standins
