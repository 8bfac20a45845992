/*
 * Opens the map's stages one after another as their dates pass, and keeps the result on disk. A
 * stage is one index across three parallel lists: its date, its open flag and its first level.
 * Start-up fills the lists from shipped assets or saved files, sets `stageNumber` to the first
 * closed stage and lets `CheckStage` open what is due, mark the map and save. A second set of
 * lists holds the player's own copy, which is merged in after a version change so that opened
 * stages stay open.
 */
#include "content/unlock/level_unlock_manager.h"

#include <regex>

#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "platform/widgets/label.h"

namespace glimmer::content {

namespace {

// Flags are compared as exact text. Whatever is not "false" passes for open in `FindStage` and
// `CheckStage`, but the merge of the player's copy takes only "true".
constexpr const char* True = "true";
constexpr const char* False = "false";
constexpr float CloudAbove = 24.1F, CloudAboveByHand = 23.24F;
/// The levels that stand between two stages' first ones.
constexpr int LevelsPerStage = 11;

struct StageFile {
    std::vector<UnlockDate> UnlockDate;
    GLIMMER_JSON_FIELDS(UnlockDate)
};

std::string FileName(const std::string& filename, const std::string& filetype) {
    return filename + "." + filetype;
}

/// Loaded twice, as a first read of an asset may fail while the disk wakes.
std::optional<std::string> LoadShipped(const std::string& name) {
    if (auto text = Resources::TryLoadText(name)) return text;
    return Resources::TryLoadText(name);
}

}  // namespace

void LevelUnlockManager::OnStart() {
    // The file methods below join their names to this path, so it must be set before loading.
    path = Paths::UserData();
    ClaimSlot(instance, Duplicate::StandsAside);
    LoadUnlockData();
}

// "Level12" gives 12. A name without the prefix, or with no number after it, gives 0.
int LevelUnlockManager::LevelNumber(const std::string& levelNo) {
    constexpr std::string_view prefix = "Level";
    if (!levelNo.starts_with(prefix)) return 0;
    return TryParse<int>(std::string_view(levelNo).substr(prefix.size())).value_or(0);
}

std::optional<DateTime> LevelUnlockManager::ParseStageDate(std::string_view text) {
    // Month first, with a twelve-hour clock. The whole text must match, so single digits need a
    // leading zero. Being static, the pattern is compiled once.
    static const std::regex form(R"((\d{2})/(\d{2})/(\d{4}) (\d{2}):(\d{2}):(\d{2}) (AM|PM))");
    std::match_results<std::string_view::const_iterator> parts;
    if (!std::regex_match(text.begin(), text.end(), parts, form)) return std::nullopt;
    const auto number = [&parts](int index) { return std::stoi(parts[index].str()); };
    const int month = number(1), day = number(2), year = number(3), hour = number(4), minute = number(5),
              second = number(6);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
    const int hour24 = hour % 12 + (parts[7].str() == "PM" ? 12 : 0);
    // The range check lets a day such as 31 April through. An exception from the constructor
    // becomes an empty result instead of reaching the caller.
    try {
        return DateTime(year, month, day, hour24, minute, second, DateTimeKind::Local);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string LevelUnlockManager::ToStageFile(const std::vector<std::string>& dates, const std::vector<std::string>& open,
                                            const std::vector<std::string>& levels) {
    StageFile file;
    // Stops at the shortest list, so a stage is written with all three values or not at all: 5
    // dates and 4 flags give at most 4 stages.
    for (size_t i = 0; i < dates.size() && i < open.size() && i < levels.size(); ++i) {
        file.UnlockDate.push_back({dates[i], open[i], levels[i]});
    }
    return ToJson(file, JsonStyle::Indented);
}

// Adds to the lists without clearing them, so filled ones would end up with doubled stages. Text
// that cannot be read leaves them untouched.
bool LevelUnlockManager::Parse(const std::string& text, std::vector<std::string>& dates, std::vector<std::string>& open,
                               std::vector<std::string>& levels, std::string_view source) {
    const auto file = TryFromJson<StageFile>(text);
    if (!file) {
        Log::Error("LevelUnlockManager | a stage file cannot be read ({}), so its stages are left out", source);
        return false;
    }
    for (const UnlockDate& stage : file->UnlockDate) {
        dates.push_back(stage.dateValue);
        open.push_back(stage.isDateOpen);
        levels.push_back(stage.levelNo);
    }
    return true;
}

void LevelUnlockManager::LoadUnlockData() {
    const std::string version = Application::Version();
    const bool newVersion = Preferences::GetString("AppVersion") != version;
    const std::string stageFile = FileName(levelunlockDateFilePath, "txt");
    const std::string userFile = FileName(userDataFilePath, "txt");

    if (newVersion) {
        if (const auto shipped = LoadShipped(levelunlockDateFilePath); !shipped) {
            Log::Error("LevelUnlockDateFile MapText NULL");
        } else {
            Parse(*shipped, unlockDates, unlockIsDateOpen, unlockLevels, "the shipped " + stageFile);
            if (!checkDirectory(directoryName)) createDirectory(directoryName);
            // `updateFile` refuses a missing file and `createFile` an existing one, so the right
            // one has to be chosen here.
            if (checkFile(directoryName + "/" + stageFile)) {
                updateFile(directoryName, levelunlockDateFilePath, "txt", *shipped, "replace");
            } else {
                createFile(directoryName, levelunlockDateFilePath, "txt", *shipped);
            }
        }
        // The shipped file serves only when the player has no copy yet. An existing copy holds
        // their progress and must not be overwritten here.
        if (const auto shipped = LoadShipped(userDataFilePath); !shipped) {
            Log::Error("UserUnlockLevelDate MapText NULL");
        } else if (!checkFile(directoryName + "/" + userFile)) {
            Parse(*shipped, userUnlockDates, userUnlockIsDateOpen, userUnlockLevels, "the shipped " + userFile);
            if (!checkDirectory(directoryName)) createDirectory(directoryName);
            createFile(directoryName, userDataFilePath, "txt", *shipped);
        } else if (const auto stored = readFile(directoryName, userDataFilePath, "txt")) {
            Parse(*stored, userUnlockDates, userUnlockIsDateOpen, userUnlockLevels, userFile);
        }
    } else if (checkDirectory(directoryName)) {
        if (checkFile(directoryName + "/" + stageFile)) {
            if (const auto text = readFile(directoryName, levelunlockDateFilePath, "txt")) {
                Parse(*text, unlockDates, unlockIsDateOpen, unlockLevels, stageFile);
            }
        }
        if (checkFile(directoryName + "/" + userFile)) {
            if (const auto text = readFile(directoryName, userDataFilePath, "txt")) {
                Parse(*text, userUnlockDates, userUnlockIsDateOpen, userUnlockLevels, userFile);
            }
        }
    }

    // 0 until a first load has run to its end. From then on progress comes from the flags, not
    // from the last opened level.
    if (Preferences::GetInt("OldUserUnlockLevel") != 0) {
        if (newVersion) {
            // The player keeps every stage that their own copy had open, and all before it.
            for (size_t i = 0; i < userUnlockLevels.size() && i < userUnlockIsDateOpen.size(); ++i) {
                if (userUnlockIsDateOpen[i] != True) continue;
                const auto found = std::ranges::find(unlockLevels, userUnlockLevels[i]);
                if (found == unlockLevels.end()) continue;
                const auto last = static_cast<size_t>(found - unlockLevels.begin());
                // If the copy has "Level24" open and the shipped list holds it at index 2, flags 0
                // to 2 are set. Gaps would mislead `FindStage`, which stops at the first closed
                // stage.
                for (size_t j = 0; j <= last && j < unlockIsDateOpen.size(); ++j) unlockIsDateOpen[j] = True;
            }
            FindStage();
            // Stored on this path and not on the first run, so the start after a first run loads
            // the shipped stages again and merges the player's copy into them.
            Preferences::SetString("AppVersion", version);
        } else {
            FindStage();
        }
    } else {
        // With no progress marked yet, it is derived from play. Given stages at levels 1, 12 and
        // 24 and last opened level 15, the one at 24 is the first beyond it, so those at 1 and 12
        // are opened.
        const int lastOpened = StaticPlayerPref::LastOpenedLevel();
        for (size_t i = 0; i < unlockLevels.size(); ++i) {
            if (LevelNumber(unlockLevels[i]) <= lastOpened) continue;
            for (size_t j = 0; j < i && j < unlockIsDateOpen.size(); ++j) unlockIsDateOpen[j] = True;
            break;
        }
        SaveUnlockData();
        FindStage();
        Preferences::SetInt("OldUserUnlockLevel", 1);
    }
    CheckStage();
}

// When no stage is closed, `stageNumber` keeps its value. Otherwise it equals the number of stages
// before the first closed one.
void LevelUnlockManager::FindStage() {
    const auto closed = std::ranges::find(unlockIsDateOpen, False);
    if (closed != unlockIsDateOpen.end()) stageNumber = static_cast<int>(closed - unlockIsDateOpen.begin());
}

int LevelUnlockManager::FindLevels(const std::string& levelNo) const {
    const auto found = std::ranges::find(unlockLevels, levelNo);
    return found == unlockLevels.end() ? 0 : static_cast<int>(found - unlockLevels.begin());
}

SceneObject* LevelUnlockManager::LevelObject(const std::string& levelNo) const {
    return parent ? parent->Find(levelNo) : nullptr;
}

float LevelUnlockManager::HeightOf(const std::string& levelNo) const {
    const SceneObject* level = LevelObject(levelNo);
    return level ? level->Position().y : 0;
}

// Brings the cloud, the lock and the camera bound to one level; each may be absent. For a level
// that is not in the scene the height is 0 and the lock keeps its place, though it is still shown.
void LevelUnlockManager::MarkStage(const std::string& levelNo, float cloudOffset) {
    const float y = HeightOf(levelNo);
    if (cloud) cloud->SetPosition({0, y + cloudOffset});
    if (lockedLevel) {
        if (const SceneObject* level = LevelObject(levelNo)) lockedLevel->SetPosition(level->Position());
        lockedLevel->SetActive(true);
    }
    if (links.setCameraBound) links.setCameraBound(y);
}

// After level 12 this covers 13 to 23 and leaves 12 itself alone. Levels that are not in the scene
// are skipped.
void LevelUnlockManager::ShowLevelsAfter(int number, bool shown) const {
    for (int n = number + 1; n <= number + LevelsPerStage; ++n) {
        if (SceneObject* level = LevelObject(n)) level->SetActive(shown);
    }
}

float LevelUnlockManager::GetMaxBorder() const {
    // Also guards the clamp below, whose upper bound would be -1 and thus under its lower one.
    if (unlockLevels.empty()) return 0;
    return HeightOf(unlockLevels[std::clamp(stageNumber, 0, static_cast<int>(unlockLevels.size()) - 1)]);
}

int LevelUnlockManager::GetTotalLevel() {
    return LevelUnlockManager2::Instance ? LevelUnlockManager2::Instance->UnlockedLevel() : 0;
}

bool LevelUnlockManager::isDateReached() {
    return LevelUnlockManager2::Instance && LevelUnlockManager2::Instance->CanUnlockNewLevels();
}

// Walks the stages in order, opening those whose date has passed and stopping at the first that
// stays closed. An unreadable date ends the walk before the saves below.
void LevelUnlockManager::CheckStage() {
    const DateTime now = DefaultDateTimeNowProvider::Instance().Now();
    const int count = static_cast<int>(std::min({unlockDates.size(), unlockIsDateOpen.size(), unlockLevels.size()}));
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const auto date = ParseStageDate(unlockDates[i]);
        if (!date) {
            return Log::Error("LevelUnlockManager | the date \"{}\" of stage {} is not in the stage form",
                              unlockDates[i], i);
        }
        if (levelText) levelText->SetNumber(LevelNumber(unlockLevels[i]));
        const bool closed = unlockIsDateOpen[i] == False;
        // The last stage is not opened by date once `stageNumber` points at it. With 3 stages, the
        // second closed and `stageNumber` 1, a passed date opens the second and raises the number
        // to 2; the third then fails 3 != 2 + 1 and stays closed.
        if (now > *date && closed && count != stageNumber + 1) {
            unlockIsDateOpen[i] = True;
            if (i + 1 < count) {
                MarkStage(unlockLevels[i + 1], CloudAbove);
                // Shown for now: if the next stage stays closed, the next round can hide these
                // levels again.
                if (i + 1 != count - 1) ShowLevelsAfter(LevelNumber(unlockLevels[i + 1]), true);
            }
            stageNumber += 1;
            changed = true;
            continue;
        }
        if (closed) {
            MarkStage(unlockLevels[i], CloudAbove);
            if (i != count - 1 && count != stageNumber + 1) ShowLevelsAfter(LevelNumber(unlockLevels[i]), false);
            SaveUnlockData();
            SaveUnlockDataUser();
            return;
        }
        if (i == count - 1) {
            MarkStage(unlockLevels[i], 0);
            break;
        }
    }
    // Reached only when no stage stayed closed; a closed one has already saved and returned.
    if (changed) {
        SaveUnlockData();
        SaveUnlockDataUser();
    }
}

void LevelUnlockManager::SaveUnlockData() {
    updateFile(directoryName, levelunlockDateFilePath, "txt", ToStageFile(unlockDates, unlockIsDateOpen, unlockLevels),
               "replace");
}

// Writes the same lists as `SaveUnlockData`, not the `userUnlock` ones, which are input to the
// merge. This file is what a later version takes the player's open stages from.
void LevelUnlockManager::SaveUnlockDataUser() {
    updateFile(directoryName, userDataFilePath, "txt", ToStageFile(unlockDates, unlockIsDateOpen, unlockLevels),
               "replace");
}

void LevelUnlockManager::activatePopup() {
    if (links.isInterfaceOpen && links.isInterfaceOpen()) return;
    if (stageNumber < static_cast<int>(unlockLevels.size()) - 1) {
        if (popup) popup->SetActive(true);
    } else if (LevelUnlockManager2::Instance && LevelUnlockManager2::Instance->AreAllLevelsUnlocked()) {
        if (links.openMarket) links.openMarket();
    } else if (links.openNewLevels) {
        links.openNewLevels();
    }
}

void LevelUnlockManager::updateStage() {
    if (links.updateMapButtons) links.updateMapButtons();
}

// Opens the current stage without looking at its date, but never the last one. With 4 stages and
// `stageNumber` 1, flag 1 is set, the levels of stage 1 appear, those of stage 2 are hidden and
// the number becomes 2.
void LevelUnlockManager::UpdateStageTest() {
    const int count = static_cast<int>(std::min(unlockLevels.size(), unlockIsDateOpen.size()));
    const int stage = stageNumber;
    Log::Info("unlockLevels.Count: {}currentStage: {}stageNumber: {}", count, stage, stage);
    if (stage < 0 || stage >= count - 1) return;
    unlockIsDateOpen[stage] = True;
    MarkStage(unlockLevels[stage + 1], CloudAboveByHand);
    if (count != stage + 1) ShowLevelsAfter(LevelNumber(unlockLevels[stage]), true);
    stageNumber += 1;
    if (count != stage + 2) ShowLevelsAfter(LevelNumber(unlockLevels[stage + 1]), false);
    SaveUnlockData();
    SaveUnlockDataUser();
}

// Puts the next load back to a first run: the stored version no longer matches, progress is
// derived from play again and the files are deleted. The lists in memory stay as they are.
void LevelUnlockManager::DeleteDataTest() {
    Preferences::SetString("AppVersion", "ResetLevelUnlock");
    Preferences::SetInt("OldUserUnlockLevel", 0);
    deleteDirectory(directoryName);
}

void LevelUnlockManager::resetpref() {
    Preferences::DeleteKey("UnlockLevelStage");
}

// The files. Their lines are in Turkish, as the testers read them.

bool LevelUnlockManager::checkDirectory(const std::string& directory) const {
    std::error_code error;
    return std::filesystem::is_directory(path / directory, error);
}

void LevelUnlockManager::createDirectory(const std::string& directory) const {
    std::error_code error;
    std::filesystem::create_directories(path / directory, error);
    if (error) Log::Error("LevelUnlockManager | {} cannot be made: {}", directory, error.message());
}

bool LevelUnlockManager::checkFile(const std::string& filePath) const {
    return Files::Exists(path / filePath);
}

void LevelUnlockManager::createFile(const std::string& directory, const std::string& filename,
                                    const std::string& filetype, const std::string& fileData) const {
    const std::string file = directory + "/" + FileName(filename, filetype);
    if (!checkDirectory(directory)) return Log::Info("{} konumu var olmadığından dosya oluşturulamıyor", directory);
    if (checkFile(file)) {
        return Log::Info("{} dosyası {} konumunda zaten var!", FileName(filename, filetype), directory);
    }
    Log::Info("Oluşturuluyor: {}", file);
    Files::Save(path / file, fileData);
}

// Never creates a file: when the directory or file is missing, that is logged and nothing is
// written. A mode other than "replace" or "append" does nothing.
void LevelUnlockManager::updateFile(const std::string& directory, const std::string& filename,
                                    const std::string& filetype, const std::string& fileData,
                                    const std::string& mode) const {
    const std::string file = directory + "/" + FileName(filename, filetype);
    if (!checkDirectory(directory)) return Log::Info("{} konumu var olmadığından dosya güncellenemiyor", directory);
    if (!checkFile(file)) {
        return Log::Info("{} konumunda {} diye bir dosya yok!", directory, FileName(filename, filetype));
    }
    if (mode == "replace") {
        Log::Info("Güncelleniyor: {}", file);
        Files::Save(path / file, fileData);
    } else if (mode == "append") {
        Log::Info("Güncelleniyor: {}", file);
        // Appending rewrites the whole file, and one that cannot be read counts as empty.
        Files::Save(path / file, Files::TryRead(path / file).value_or("") + fileData);
    }
}

std::optional<std::string> LevelUnlockManager::readFile(const std::string& directory, const std::string& filename,
                                                        const std::string& filetype) const {
    const std::string file = directory + "/" + FileName(filename, filetype);
    if (!checkDirectory(directory)) {
        Log::Info("{} konumu var olmadığından dosya okunamıyor", directory);
        return std::nullopt;
    }
    if (!checkFile(file)) {
        Log::Info("{} konumunda {} diye bir dosya yok!", directory, FileName(filename, filetype));
        return std::nullopt;
    }
    return Files::TryRead(path / file);
}

void LevelUnlockManager::deleteDirectory(const std::string& directory) const {
    if (!checkDirectory(directory)) return Log::Error("{} klasörü bulunamadı.Daha önce silinmiş olabilir!", directory);
    std::error_code error;
    std::filesystem::remove_all(path / directory, error);
    if (error) return Log::Error("LevelUnlockManager | {} cannot be deleted: {}", directory, error.message());
    Log::Error("{} klasörü silindi!", directory);
}

}  // namespace glimmer::content
