#include "platform/services/content_client.h"

#include "platform/net/network.h"
#include "platform/services/content_store.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using standins::Reply;

std::string Zip(std::vector<ZipEntry> entries) {
    return WriteZip(entries);
}

class ContentClientTest : public RuntimeTest {
protected:
    ContentClientTest() {
        // The location has no extension: the store holds catalog.txt and catalog.hash under that
        // name.
        ContentClient::SetCatalogLocation(url + "/catalog");
        Publish(Zip({{"Levels/1", "one"}, {"Levels/2", "two"}}));
    }

    /// With `levels` as the bundle of levels 1 to 15.
    void Publish(const std::string& levels, const std::string& file = "levels.zip") {
        const std::string atlas = Zip({{"Atlas/7", "seven"}});
        // Described from the same bytes that are stored below, so that size and hash agree until a
        // test replaces a file.
        const ContentCatalog catalog{{ContentBundle::Describe(file, "Levels/1..15", levels),
                                      ContentBundle::Describe("map/atlas.zip", "Atlas", atlas)}};
        Put(file, levels);
        Put("map/atlas.zip", atlas);
        PutCatalog(catalog.ToString());
    }
    void PutCatalog(const std::string& text) {
        Put("catalog.txt", text);
        // The hash always fits the text, so a catalogue put here can be refused only for what it
        // says. To get a wrong hash, a test replaces catalog.txt alone through Put.
        Put("catalog.hash", Sha256Hex(text) + "\n");
    }
    void Put(const std::string& name, const std::string& bytes) {
        // The server's handler reads the map under the same lock.
        const std::lock_guard lock(mutex);
        files["/" + name] = bytes;
    }

    ContentHandle Finish(ContentHandle operation) {
        // The operation must still be running when it is passed in, so this doesn't suit one that
        // is complete at once.
        EXPECT_FALSE(operation.IsDone());
        EXPECT_TRUE(RunUntil([&] { return operation.IsDone(); }));
        return operation;
    }
    /// Drops all that the client holds in memory.
    static void Relaunch() {
        // Only memory is cleared; the files on disk stay, and the next call has to read them.
        Runtime::Get<ContentStore>().ForgetCatalog();
        Runtime::Get<ContentStore>().ForgetBundles();
    }
    // Blocks until the content is there, and gives an empty string when it can't be had.
    static std::string Level(int number) { return ContentClient::Load(fmt::format("Levels/{}", number)).Bytes(); }

    // The lock and the map stand before the server so that they are destroyed after it, since its
    // handler uses both.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    standins::Server server{{.recordRequests = true}};
    const std::string url = server.ServeHttp("store", [this](const standins::Request& request) {
        const std::lock_guard lock(mutex);
        return files.contains(request.path) ? Reply{200, files[request.path]} : Reply::NotFound();
    });
};

TEST_F(ContentClientTest, FetchesEachBundleOnceAndThenWorksOffline) {
    EXPECT_GT(ContentClient::GetDownloadSize("Levels/15"), 0);
    EXPECT_EQ(ContentClient::GetDownloadSize("Levels/16"), std::nullopt);
    // Asking for the size has already fetched the catalogue; dropping those requests leaves only
    // the bundle's to be counted.
    server.TakeRequests();

    const ContentHandle other = ContentClient::DownloadDependencies({"Levels/3"});
    // This needs the same bundle as the download above, so both share one request. Levels/16 lies
    // outside 1..15 and belongs to no bundle, which does not make the download fail.
    const ContentHandle download = ContentClient::DownloadDependencies({"Levels/1", "Levels/2", "Levels/16"});
    EXPECT_EQ(download.DownloadFraction(), 0);
    EXPECT_TRUE(Finish(download).Succeeded());
    EXPECT_TRUE(other.Succeeded());
    EXPECT_EQ(server.TakeRequests().size(), 1);

    Relaunch();
    Network::SetStatus(Reachability::NotReachable);
    // Zero means nothing is left to fetch, and here that is answered offline from the disk.
    EXPECT_EQ(ContentClient::GetDownloadSize("Levels/2"), 0);
    EXPECT_EQ(Level(2), "two");
    // The atlas was never downloaded, so offline it can't be had, unlike the levels.
    EXPECT_EQ(Finish(ContentClient::LoadAsync("Atlas", "7")).Status(), ContentStatus::Failed);

    Network::SetStatus(Reachability::ViaLocalNetwork);
    EXPECT_EQ(Finish(ContentClient::LoadAsync("Atlas", "7")).Bytes(), "seven");
    // The catalogue assigns this to the atlas bundle, but the bundle has no such entry.
    EXPECT_EQ(Finish(ContentClient::LoadAsync("Atlas", "8")).Status(), ContentStatus::Failed);
}

TEST_F(ContentClientTest, AnUpdatedCatalogueBringsTheNewBundle) {
    // Gives an empty list when nothing is new and nullopt when the store could not be asked;
    // callers must tell the two apart.
    const auto outdated = [&] {
        const auto check = ContentClient::CheckForCatalogUpdates();
        EXPECT_TRUE(RunUntil([&] { return check.IsDone(); }));
        return check.Result();
    };
    EXPECT_EQ(Level(1), "one");
    EXPECT_EQ(outdated(), std::vector<std::string>{});
    server.SetMode("store", "fail");
    EXPECT_EQ(outdated(), std::nullopt) << "a store that can't be asked is not one with nothing new";
    server.SetMode("store", "ok");

    // The file name stays levels.zip, so the change has to be noticed by content and not by name.
    Publish(Zip({{"Levels/1", "new"}}));
    EXPECT_EQ(outdated(), std::vector<std::string>{"catalog"});
    EXPECT_TRUE(Finish(ContentClient::UpdateCatalogs()).Succeeded());
    EXPECT_EQ(Level(1), "new");

    Publish(Zip({{"Levels/1", "moved"}}), "moved.zip");
    Finish(ContentClient::UpdateCatalogs());
    EXPECT_EQ(Level(1), "moved");
    // Drops the bundle that the current catalogue no longer names and keeps moved.zip, whose
    // download size is still 0 afterwards.
    ContentClient::CleanBundleCache();
    EXPECT_FALSE(Files::Exists(ContentStore::BundleFolder() / "levels.zip"));
    EXPECT_EQ(ContentClient::GetDownloadSize("Levels/1"), 0);
}

TEST_F(ContentClientTest, ABadBundleIsRefusedAndTheCachedOneStaysInUse) {
    ASSERT_EQ(Level(1), "one");
    const std::string good = Zip({{"Levels/1", "new"}});
    // A run of 65 MiB of one character packs very small, so it is the unpacked size that gets it
    // refused.
    const std::string bomb = Zip({{"Levels/1", std::string(65 << 20, 'x')}});
    const std::string escaping = Zip({{"Levels/1", "new"}, {"../outside", "x"}});
    // The catalogue describes `listed`, while the store sends `served`. Where they differ, the
    // download itself is refused; where they are equal, size and hash fit and the contents are at
    // fault.
    const struct {
        std::string listed, served, reason;
    } cases[] = {
        {good, good.substr(0, good.size() / 2), "cut short"},
        {good, Zip({{"Levels/1", "bad"}}), "wrong hash"},
        {good, good + "tail", "too large"},
        {bomb, bomb, "unpacks to too much"},
        {escaping, escaping, "outside itself"},
        {"no zip", "no zip", "is damaged"},
    };
    for (const auto& [listed, served, reason] : cases) {
        SCOPED_TRACE(reason);
        Publish(listed);
        // Must follow Publish, which stores the listed bytes under this same name.
        Put("levels.zip", served);
        ASSERT_TRUE(Finish(ContentClient::UpdateCatalogs()).Succeeded());
        EXPECT_FALSE(Finish(ContentClient::DownloadDependencies({"Levels/1", "Atlas"})).Succeeded());
        EXPECT_EQ(Logged(reason), 1);
        // The atlas asked for in the same download was kept, although the download as a whole
        // failed.
        EXPECT_EQ(ContentClient::GetDownloadSize("Atlas"), 0);
        Relaunch();
        // After the relaunch this can come only from disk, so the refused bundle has not displaced
        // the cached one.
        EXPECT_EQ(Level(1), "one");
    }
}

TEST_F(ContentClientTest, ABadCatalogueIsRefusedAndTheCachedOneStaysInUse) {
    ASSERT_EQ(Level(1), "one");
    // Has the length of a SHA-256 in hex, so the entries below fail for their other fields.
    const std::string hash(64, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"", "cut short"},
        {"a.zip " + hash + " 10 Lev", "cut short"},
        {"<html>\n", "unreadable"},
        {"../a.zip " + hash + " 10 Levels/1\n", "outside the cache"},
        {"/tmp/a.zip " + hash + " 10 Levels/1\n", "outside the cache"},
        {"a.zip " + hash + " 99999999999 Levels/1\n", "too large"},
    };
    for (const auto& [text, reason] : cases) {
        PutCatalog(text);
        EXPECT_TRUE(Contains(Finish(ContentClient::UpdateCatalogs()).Error(), reason)) << text;
    }
    // Only the text is replaced: catalog.hash still belongs to the last case above.
    Put("catalog.txt", "a.zip " + hash + " 10 Levels/1\n");
    Finish(ContentClient::UpdateCatalogs());
    EXPECT_EQ(Logged("wrong hash"), 1);

    EXPECT_EQ(Level(1), "one");
    Relaunch();
    EXPECT_EQ(Level(1), "one");
}

TEST_F(ContentClientTest, DamagedCopiesAreFetchedAgain) {
    ASSERT_EQ(Level(1), "one");
    Files::Write(ContentStore::BundleFolder() / "levels.zip", "PK");
    // Bundle and catalogue are both damaged, so neither can help to restore the other and both
    // have to come from the store.
    Files::Write(ContentStore::CatalogFolder() / "catalog", "levels.z");
    Relaunch();
    EXPECT_EQ(Level(1), "one");
}

TEST_F(ContentClientTest, TheCatalogueIsKeptInTheCacheWhereOneLeftAmongTheSavesGoesToo) {
    ASSERT_EQ(Level(1), "one");
    const std::filesystem::path cached = Paths::Cache() / "catalogs", older = Paths::UserData() / "catalogs";
    EXPECT_TRUE(Files::Exists(cached / "catalog"));
    EXPECT_FALSE(Files::Exists(older));
    // As an older version left it.
    std::filesystem::rename(cached, older);
    Relaunch();
    // Offline, the catalogue can be found only in the folder that was just moved.
    Network::SetStatus(Reachability::NotReachable);
    EXPECT_EQ(Level(1), "one") << "it serves offline from its new place";
    EXPECT_FALSE(Files::Exists(older));
    EXPECT_TRUE(Files::Exists(cached / "catalog"));
}

TEST_F(ContentClientTest, AfterOneTimeOutBlockingCallsLeaveTheStoreAloneForAWhile) {
    // Brings in the catalogue but not the bundle, so the loads below need just the bundle.
    ASSERT_GT(ContentClient::GetDownloadSize("Levels/1"), 0);
    server.SetMode("store", "hang");
    server.TakeRequests();
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(Level(level), "");
    // The first load runs into the time-out; the other three give up without a request, so a
    // silent store costs the caller one wait and not four.
    EXPECT_EQ(server.TakeRequests().size(), 1);

    server.SetMode("store", "ok");
    RunFor(0.2);
    EXPECT_EQ(ContentClient::GetDownloadSize("Levels/1"), 0) << "the bundle was tried again in the background";
    EXPECT_EQ(Level(1), "one");
}

}  // namespace
}  // namespace glimmer
