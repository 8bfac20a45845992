#include <unistd.h>

#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/screen.h"
#include "platform/net/trust.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/preference_database.h"
#include "platform/storage/preferences.h"
#include "platform/storage/sql_database.h"
#include "platform/text/json.h"
#include "platform/text/strings.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/rect_transform.h"
#include "tests/support/game_test.h"
#include "tests/support/refusing_disk.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

/// The last three are of the disk, not the bytes: a folder in the file's place, a file that the player may not read or
/// write, and one that none may change.
enum class Damage { Emptied, CutShort, Noise, Folder, Unreadable, Immutable };
constexpr std::array EveryDamage{Damage::Emptied, Damage::CutShort,   Damage::Noise,
                                 Damage::Folder,  Damage::Unreadable, Damage::Immutable};

/// Each file that a player's folder holds, and what the log must say when it is found damaged. A file that the game
/// only appends to need not be mentioned.
struct Kept {
    const char* file;
    const char* logged;
};
constexpr std::array Files{
    Kept{"preferences.db", "Going on from the backup"},
    Kept{"preferences.backup.db", ""},
    Kept{"preferences.db-wal", ""},
    Kept{"preferences.db-shm", ""},
    Kept{"notifications.json", "notifications.json"},
    Kept{"HardTutorialData", "HardTutorialData"},
    Kept{"stand_in_store.json", "stand_in_store.json"},
    Kept{"secrets", "is damaged and is set aside"},
    Kept{"lb-players-global", "Leaderboard not found at"},
    Kept{"lb-players-local", "Leaderboard not found at"},
    Kept{"lb-teams-global", "Leaderboard not found at"},
    Kept{"lb-teams-local", "Leaderboard not found at"},
    Kept{"stand_in_gameserver.db", "stand_in_gameserver.db"},
    Kept{"stand_in_gameserver.db-wal", ""},
    Kept{"stand_in_gameserver.db-shm", ""},
    Kept{"stand_in_gameserver_test.db", "stand_in_gameserver_test.db"},
    Kept{"stand_in_gameserver_test.db-wal", ""},
    Kept{"stand_in_gameserver_test.db-shm", ""},
    Kept{"stand_in_cloud.sqlite", "stand_in_cloud.sqlite"},
    Kept{"stand_in_cloud.sqlite-wal", ""},
    Kept{"stand_in_cloud.sqlite-shm", ""},
    Kept{"stand_in_facebook.sqlite", "stand_in_facebook.sqlite"},
    Kept{"stand_in_facebook.sqlite-wal", ""},
    Kept{"stand_in_facebook.sqlite-shm", ""},
    Kept{"stand_in_user_reports.sqlite", "stand_in_user_reports.sqlite"},
    Kept{"stand_in_user_reports.sqlite-wal", ""},
    Kept{"stand_in_user_reports.sqlite-shm", ""},
    Kept{"cache/stand_in_certificate.pem", ""},
    Kept{"cache/catalogs/catalog", "cached catalogue"},
    Kept{"cache/bundles/map/FullMap.zip", "FullMap.zip"},
    Kept{"cache/bundles/levels/1_15.zip", "1_15.zip"},
    Kept{"logs/services.jsonl", ""},
    Kept{"logs/glimmerdrop.log", ""},
    Kept{"cache/movie0.mp4", "movie0.mp4 is damaged"},
    Kept{"cache/movie1.mp4", "movie1.mp4 is damaged"},
};

/// What only a tester's device holds: the older dated unlock's two stage files and the certificates a tester installed.
constexpr std::array TesterFiles{
    Kept{"LevelUnlock/levelUnlockDate.txt", "levelUnlockDate.txt"},
    Kept{"LevelUnlock/levelUnlockUserData.txt", "levelUnlockUserData.txt"},
    Kept{"trusted_certificates.pem", "trusted_certificates.pem is damaged"},
};

/// Keeps a damage of the disk for as long as it lives, and then undoes it.
class DiskDamage {
public:
    DiskDamage(const fs::path& file, Damage damage) {
        if (damage == Damage::Folder) {
            fs::rename(file, Aside(file));
            fs::create_directory(file);
            folderInPlace = file;
        }
        if (damage == Damage::Unreadable) unreadable.emplace(file);
        if (damage == Damage::Immutable) immutable.emplace(file);
    }
    /// The file comes back, unless the game has set the folder aside and made one anew.
    ~DiskDamage() {
        if (folderInPlace.empty()) return;
        if (fs::is_directory(folderInPlace)) fs::remove_all(folderInPlace);
        if (!fs::exists(folderInPlace)) fs::rename(Aside(folderInPlace), folderInPlace);
    }

    /// Only root, or a user who may set the flag on a file system that has it, can see what an immutable file does.
    bool IsMade() const { return !immutable || immutable->IsMade(); }
    std::string WhyNot() const { return immutable ? immutable->WhyNot() : ""; }

private:
    static fs::path Aside(const fs::path& file) { return file.string() + ".kept-by-the-test"; }

    fs::path folderInPlace;
    std::optional<Unreadable> unreadable;
    std::optional<Immutable> immutable;
};

std::string Damaged(const std::string& bytes, Damage damage) {
    RandomStream noise(bytes.size());
    std::string damaged;
    if (damage == Damage::CutShort) damaged = bytes.substr(0, bytes.size() / 2);
    if (damage == Damage::Noise) {
        for (size_t i = 0; i < bytes.size(); ++i) damaged += static_cast<char>(noise.Range(0, 256));
    }
    return damaged;
}

/// A player on level 12 who has logged in and bought coins, then started again and was killed on the map, so that every
/// kind of file is there.
class DamagedFile : public GameTest {
protected:
    void PlayBefore() {
        EarlierRun(
            "set lastOpenedLevel int 12; start; until button Play; tap FacebookLogin; until button Continue; tap "
            "Continue; "
            "until log \"File upload success: PlayerData\"; until button Play; run 1; tap Play; until scene Map; "
            "until ready; "
            "tap MoreCoins; until ready; tap BuyNormalSmall; until button Confirm; tap Confirm; until button Claim; "
            "until ready; tap Claim; run 8; tap Level13; until ready; tap Play; until scene game; until ready; pause; "
            "resume");
        EarlierRun("start; until button Play; tap Play; until scene Map; until ready", true);
        stored = PreferenceDatabase(folder.Path() / "user").Load();
        ASSERT_GT(StoredInt("Gems"), 0);
        ASSERT_GT(StoredInt("buyer"), 0) << "the purchase did not go through";
    }

    fs::path UserFile(std::string_view name) const { return folder.Path() / "user" / name; }

    /// A disk that takes nothing from the start: play goes on with all that was kept, nothing is set aside, the window
    /// says that nothing is kept, and where, for as long as it lasts, and what play changed is saved once the disk
    /// takes it.
    template <class Refuse>
    void PlayOnADiskThatRefuses(Refuse refuse) {
        PlayBefore();
        {
            const auto refusal = refuse();
            Do("start; until popup UnsavedProgress; until ready");
            EXPECT_TRUE(SeesText(UserFile("").parent_path().string())) << "the popup does not say where";
            Do("tap Ok; until button Play; tap Play; until scene Map; until ready");
            EXPECT_TRUE(SeesText("Progress is not being saved")) << "nothing on the map says so";
            EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12);
            for (const char* key : {"Gems", "Lifes", "buyer"}) {
                EXPECT_EQ(Preferences::GetInt(key, -1), StoredInt(key)) << key;
            }
            Do("tap Level13; until ready; tap Play; until scene game; until ready");
            EXPECT_TRUE(SeesText("Progress is not being saved")) << "nothing in the level says so";
            EXPECT_GT(Logged("Preferences | "), 0) << "the refused saves were not logged";
        }
        Do("run 3");
        EXPECT_EQ(Logged("Preferences | Saved again"), 1);
        EXPECT_FALSE(SeesText("Progress is not being saved")) << "the notice outlasts the refusal";
        EXPECT_EQ(Screen::RoomSize(), Screen::CanvasSize()) << "the strip keeps its room at the foot of the screen";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(UserFile(""))) {
            EXPECT_FALSE(entry.path().string().ends_with(".damaged")) << entry.path() << " was set aside";
        }
    }

    bool SeesText(std::string_view text) {
        const Json ui = Do("ui");
        return std::ranges::any_of(ui["texts"].Items(),
                                   [&](const Json& shown) { return Contains(shown["text"].AsString(), text); });
    }

    int StoredInt(const std::string& key) const {
        const auto found = stored.find(key);
        return found == stored.end() ? -1 : std::get<int>(found->second);
    }

    PreferenceMap stored;
};

using DamagedFileCase = std::tuple<Kept, Damage>;

class EveryDamagedFile : public DamagedFile, public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(EveryDamagedFile, IsLoggedAndAllElseIsKept) {
    const auto& [kept, damage] = GetParam();
    PlayBefore();
    const fs::path file = UserFile(kept.file);
    ASSERT_TRUE(fs::exists(file)) << "the folder lacks " << kept.file;
    const std::string bytes = Files::Read(file);
    const bool isOfTheDisk = damage >= Damage::Folder;
    if (!isOfTheDisk) Files::Write(file, Damaged(bytes, damage));
    std::optional<DiskDamage> disk;
    if (isOfTheDisk && !disk.emplace(file, damage).IsMade()) {
        // Root can always make one, by the flag or else by owners: only a player's own user may not.
        ASSERT_NE(geteuid(), 0u) << "root could not make a file immutable: " << disk->WhyNot();
        GTEST_SKIP() << "a file can't be made immutable here (" << disk->WhyNot()
                     << "): that takes root, or the right to set the flag on a file system that has it";
    }

    const std::string_view name = kept.file;
    // The player's own save is never written over when it cannot be read: play goes on from its backup, and the
    // window says so.
    const bool isSaveUnread =
        (name == "preferences.db" || name == "preferences.db-wal") && isOfTheDisk && damage != Damage::Immutable;
    // A save that is damaged goes on from its backup, and the window says so too. The database's own log mends one that
    // was cut short.
    const bool isRestored = name == "preferences.db" && (damage == Damage::Emptied || damage == Damage::Noise);
    Do(isSaveUnread ? "start; until popup UnreadableSave; tap Ok; until button Play"
       : isRestored ? "start; until popup RestoredSave; tap Ok; until button Play"
                    : "start; until button Play");
    Do("tap Play; until scene Map; until ready");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12);
    // The write-ahead log of the killed run holds whole pages, and so mends the player's database when it is cut
    // short. A stand-in's log holds only the pages that the killed run wrote, so that it may mend its database or not:
    // one that it did not mend is set aside and named.
    const bool isStandInDatabase =
        name.starts_with("stand_in_") && (name.ends_with(".sqlite") || name.ends_with(".db"));
    const bool isMended =
        damage == Damage::CutShort && (name == "preferences.db" || (isStandInDatabase && Logged(kept.logged) == 0));
    // A backend that lost its records meets the player as a new account, whose gift was paid already.
    EXPECT_EQ(Preferences::GetInt("Gems", -1), StoredInt("Gems"));
    for (const char* key : {"Lifes", "buyer"}) EXPECT_EQ(Preferences::GetInt(key, -1), StoredInt(key)) << key;
    Do("tap Level13; until ready; tap Play; until scene game; until ready");
    if (damage == Damage::Immutable) return;
    const std::string named = isOfTheDisk ? fs::path(name).filename().string() : kept.logged;
    if (*kept.logged && !isMended) EXPECT_GT(Logged(named), 0) << "nothing was said of " << kept.file;
    if (isSaveUnread) {
        Do("quit");
        if (damage == Damage::Folder) EXPECT_TRUE(fs::is_empty(file)) << "the folder in place of the save was changed";
        disk.reset();
        EXPECT_EQ(Files::Read(file), bytes) << "the save was written over";
    }
}

std::string CaseName(const testing::TestParamInfo<DamagedFileCase>& info) {
    const auto& [kept, damage] = info.param;
    std::string name = EnumName(damage);
    for (const char letter : std::string_view(kept.file)) {
        if (std::isalnum(static_cast<unsigned char>(letter))) name += letter;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, EveryDamagedFile,
                         testing::Combine(testing::ValuesIn(Files), testing::ValuesIn(EveryDamage)), CaseName);

// Killed on the map after a purchase that went up to the cloud, a logged-in player finds the save damaged: the window
// says that play goes on from the backup, which the purchase refreshed, and the backup never goes up over the newer
// file in the cloud.
TEST_F(DamagedFile, ALoggedInPlayerGoesOnFromABackupThatHoldsThePurchase) {
    EarlierRun(
        "set lastOpenedLevel int 12; start; until button Play; tap FacebookLogin; until button Continue; tap "
        "Continue; until log \"File upload success: PlayerData\"; until button Play; run 1; tap Play; until scene Map; "
        "until ready; log; tap MoreCoins; until ready; tap BuyNormalSmall; until button Confirm; tap Confirm; "
        "until button Claim; until ready; tap Claim; run 8; until log \"File upload success: PlayerData\" 20",
        true);
    // What the killed run committed last, read from a copy, since a load takes a backup of its own.
    const std::filesystem::path copy = folder.Path() / "copy";
    std::filesystem::create_directory(copy);
    for (const char* name : {"preferences.db", "preferences.db-wal"})
        std::filesystem::copy(UserFile(name), copy / name);
    stored = PreferenceDatabase(copy).Load();
    ASSERT_GT(StoredInt("buyer"), 0) << "the purchase did not go through";
    Files::Write(UserFile("preferences.db"), Damaged(Files::Read(UserFile("preferences.db")), Damage::Noise));
    std::filesystem::remove(UserFile("preferences.db-wal"));

    Do("start; until popup RestoredSave; run 1; tap Ok; until log \"Loading 1 files\" 20; run 3; until button Play");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12);
    for (const char* key : {"Gems", "buyer", "PaidPurchases"}) {
        EXPECT_EQ(Preferences::Get(key), stored.at(key)) << key;
    }
    Do("run 3; tap Play; until scene Map; until ready");
    SqlDatabase backend(UserFile("stand_in_cloud.sqlite"));
    const Json file = Json::Parse(backend.Query("SELECT content FROM files WHERE name = 'PlayerData'")[0].Text(0));
    EXPECT_EQ(file["boosterAmounts"]["valueData"][0].AsInt(), StoredInt("Gems"));
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

/// They hold Facebook's tokens, the cloud's tickets and the game server's signing keys.
TEST_F(DamagedFile, OnlyThePlayerMayReadWhatTheStandInsKeep) {
    PlayBefore();
    // As an earlier version left them.
    for (const char* file : {"stand_in_cloud.sqlite", "stand_in_cloud.sqlite-wal", "stand_in_store.json"}) {
        fs::permissions(UserFile(file), fs::perms(0644));
    }
    Do("start; until button Play");
    using enum fs::perms;
    int kept = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(UserFile(""))) {
        if (!entry.path().filename().string().starts_with("stand_in_")) continue;
        ++kept;
        EXPECT_EQ(entry.status().permissions() & (group_all | others_all), none) << entry.path();
        const fs::path folder = entry.path().parent_path();
        EXPECT_EQ(fs::status(folder).permissions() & (group_all | others_all), none) << folder;
    }
    EXPECT_GE(kept, 10) << "the stand-ins' files are not where they were";
}

TEST_F(DamagedFile, PlayGoesOnInAFolderThatNoneMayWrite) {
    PlayOnADiskThatRefuses([&] { return ReadOnlyFolder(UserFile("")); });
}

TEST_F(DamagedFile, PlayGoesOnOnAFullDisk) {
    PlayOnADiskThatRefuses([] { return FullDisk(); });
}

TEST_F(DamagedFile, AFileWhereThePlayersFolderShouldBeIsToldInTheWindow) {
    const fs::path user = folder.Path() / "user";
    Files::Write(user, "not a folder");
    Do("start; until popup UnsavedProgress; until ready; tap Ok; until button Play; tap Play; until ready");
    EXPECT_TRUE(SeesText("Progress is not being saved")) << "nothing in the level says so";
    EXPECT_TRUE(SeesText(user.string()));
    EXPECT_EQ(Files::Read(user), "not a folder");
}

/// A player past the first levels whose folder is a file, in a tall and in a wide window.
class UnsavedProgressStrip : public DamagedFile, public testing::WithParamInterface<Vec2i> {
protected:
    /// In pixels from the bottom left, as `Inspection` has them.
    static Rect StripRect() {
        for (const SceneObject* root : Scenes::Roots()) {
            if (root->name != "UnsavedProgress") continue;
            if (SceneObject* strip = root->Find("UnsavedProgress"); strip && strip->IsActive())
                return RectTransform::Of(*strip).ScreenRect();
        }
        return {};
    }

    void ExpectNothingUnderTheStrip(std::string_view where) {
        Do("run 1");
        const Rect strip = StripRect();
        ASSERT_GT(strip.Size().y, 10) << "no strip on " << where;
        const auto under = [&](const std::string& path, const Rect& rect) {
            return !path.starts_with("UnsavedProgress/") && rect.Overlaps(strip);
        };
        for (const SeenButton& button : Inspection::VisibleButtons()) {
            EXPECT_FALSE(under(button.path, button.rect)) << button.path << " lies under the strip on " << where;
        }
        for (const SeenText& text : Inspection::VisibleTexts()) {
            EXPECT_FALSE(under(text.path, text.rect)) << text.path << " lies under the strip on " << where;
        }
    }
};

TEST_P(UnsavedProgressStrip, CoversNothingOnTheMenuTheMapOrALevel) {
    options.size = GetParam();
    Files::Write(folder.Path() / "user", "not a folder");
    Do("set lastOpenedLevel int 12; start; until popup UnsavedProgress; until ready; tap Ok; until button Play");
    ExpectNothingUnderTheStrip("the menu");
    Do("tap Play; until scene Map; until ready");
    ExpectNothingUnderTheStrip("the map");
    Do("tap Level13; until ready; tap Play; until scene game; until ready");
    ExpectNothingUnderTheStrip("a level");
}

INSTANTIATE_TEST_SUITE_P(Windows, UnsavedProgressStrip, testing::Values(Vec2i(540, 960), Vec2i(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// The name with each digit as '#', so that the cross-promotion's numbered clips are one kind.
std::string Kind(const fs::path& name) {
    std::string kind = name.string();
    for (char& letter : kind) {
        if (std::isdigit(static_cast<unsigned char>(letter))) letter = '#';
    }
    return kind;
}

/// A file at the top of the folder must be listed by its kind of name; one in a folder of the table stands for its
/// kind.
bool IsListed(const fs::path& name) {
    return std::ranges::any_of(Files, [&](const Kept& kept) {
        const fs::path listed(kept.file);
        return Kind(listed) == Kind(name) || (listed.has_parent_path() && listed.parent_path() == name.parent_path());
    });
}

TEST_F(DamagedFile, TheTableHasEveryKindOfFileThatPlayLeaves) {
    EXPECT_FALSE(IsListed("unlisted.json")) << "the check itself passes everything";
    PlayBefore();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path() / "user")) {
        if (!entry.is_regular_file()) continue;
        const fs::path name = fs::relative(entry.path(), folder.Path() / "user");
        EXPECT_TRUE(IsListed(name)) << name.string() << " is not in the table";
    }
}

/// A tester's device at level 12 with the stand-ins' certificate installed, which has been on the map.
class TesterDamagedFile : public DamagedFile, public testing::WithParamInterface<DamagedFileCase> {
protected:
    /// A tester's start opens the ad network's debugger over the menu.
    static constexpr std::string_view ToTheMap =
        "start; until popup MediationDebugger; tap Close; until button Play; tap Play; until scene Map; until ready";

    void PlayAsTester() {
        EarlierRun("set lastOpenedLevel int 12; set testButtons int 1; " + std::string(ToTheMap));
        // As the tester's page installs it: the store holds whole certificates, one after another.
        Files::Write(UserFile("trusted_certificates.pem"), ReadCertificate(UserFile("cache/stand_in_certificate.pem")));
        EarlierRun(ToTheMap, true);
    }
};

TEST_P(TesterDamagedFile, IsLoggedAndAllElseIsKept) {
    const auto& [kept, damage] = GetParam();
    PlayAsTester();
    const fs::path file = UserFile(kept.file);
    ASSERT_TRUE(fs::exists(file)) << "the folder lacks " << kept.file;
    Files::Write(file, Damaged(Files::Read(file), damage));

    Do(ToTheMap);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12);
    EXPECT_GT(Logged(kept.logged), 0) << "nothing was said of " << kept.file;
    Do("tap Level13; until ready; tap Play; until scene game; until ready");
}

INSTANTIATE_TEST_SUITE_P(Files, TesterDamagedFile,
                         testing::Combine(testing::ValuesIn(TesterFiles),
                                          testing::Values(Damage::Emptied, Damage::CutShort, Damage::Noise)),
                         CaseName);

}  // namespace
}  // namespace glimmer
