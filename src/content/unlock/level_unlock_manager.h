#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/text/date_time.h"
#include "platform/text/json.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::content {

/// One stage of the dated unlock. All text, as the stage files spell it.
struct UnlockDate {
    /// "MM/dd/yyyy hh:mm:ss tt", a 12-hour clock with AM or PM.
    std::string dateValue;
    /// "true" or "false".
    std::string isDateOpen;
    /// The name of the stage's first level object, "Level" and its number.
    std::string levelNo;
    GLIMMER_JSON_FIELDS(dateValue, isDateOpen, levelNo)
};

/// The older unlock by dates: the map is cut into stages, each opened at a date of a list shipped with the game, and
/// the stages' state lives in two text files. Play unlocks weekly; testers reach this through their panel.
class LevelUnlockManager final : public Component {
public:
    /// What the map above provides. Each may be empty.
    struct Links {
        /// The weekly unlock's map buttons are drawn anew.
        std::function<void()> updateMapButtons;
        std::function<void()> openMarket;
        std::function<void()> openNewLevels;
        /// Whether a screen of the interface is open, other than the new-levels popup.
        std::function<bool()> isInterfaceOpen;
        /// The map's camera may not scroll past this height.
        std::function<void(float y)> setCameraBound;
    };
    static inline Links links;

    /// The first one that starts.
    static inline Ref<LevelUnlockManager> instance;
    /// The index of the first closed stage, for the whole run.
    static inline int stageNumber = 0;

    std::string levelunlockDateFilePath = "levelUnlockDate";
    std::string userDataFilePath = "levelUnlockUserData";
    std::string directoryName = "LevelUnlock";

    /// The stage list, and the player's copy.
    std::vector<std::string> unlockDates, unlockIsDateOpen, unlockLevels;
    std::vector<std::string> userUnlockDates, userUnlockIsDateOpen, userUnlockLevels;

    /// The older map's parts, where a scene has them.
    Ref<SceneObject> cloud, lockedLevel, popup, parent;
    Ref<Label> levelText;
    /// The folder that the stage files are under.
    std::filesystem::path path;

    void OnStart() override;

    void LoadUnlockData();
    void CheckStage();
    void FindStage();
    int FindLevels(const std::string& levelNo) const;
    void SaveUnlockData();
    void SaveUnlockDataUser();

    float GetMaxBorder() const;
    int findStage() const { return stageNumber; }
    static int GetTotalLevel();
    static bool isDateReached();
    void activatePopup();
    void updateStage();

    // For testers.
    void UpdateStageTest();
    void DeleteDataTest();
    /// Forgets the stage an older version kept. Nothing calls it.
    static void resetpref();

    // Under `path`.
    bool checkDirectory(const std::string& directory) const;
    void createDirectory(const std::string& directory) const;
    bool checkFile(const std::string& filePath) const;
    void createFile(const std::string& directory, const std::string& filename, const std::string& filetype,
                    const std::string& fileData) const;
    /// "replace" or "append"; any other mode does nothing.
    void updateFile(const std::string& directory, const std::string& filename, const std::string& filetype,
                    const std::string& fileData, const std::string& mode) const;
    std::optional<std::string> readFile(const std::string& directory, const std::string& filename,
                                        const std::string& filetype) const;
    void deleteDirectory(const std::string& directory) const;

    /// The stage file's form of three parallel lists.
    static std::string ToStageFile(const std::vector<std::string>& dates, const std::vector<std::string>& open,
                                   const std::vector<std::string>& levels);
    /// The number in a level object's name; 0 for none.
    static int LevelNumber(const std::string& levelNo);
    /// Empty for a text that is not just in the stage form.
    static std::optional<DateTime> ParseStageDate(std::string_view text);

private:
    /// False for a text that is no stage file, which is logged under `source`, the file it came from.
    static bool Parse(const std::string& text, std::vector<std::string>& dates, std::vector<std::string>& open,
                      std::vector<std::string>& levels, std::string_view source);
    SceneObject* LevelObject(const std::string& levelNo) const;
    SceneObject* LevelObject(int number) const { return LevelObject("Level" + std::to_string(number)); }
    float HeightOf(const std::string& levelNo) const;
    /// Cloud, lock marker and the camera's bound at a stage's level object.
    void MarkStage(const std::string& levelNo, float cloudOffset);
    void ShowLevelsAfter(int number, bool shown) const;
};

}  // namespace glimmer::content
