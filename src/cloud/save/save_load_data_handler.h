#pragma once

#include "cloud/save/data_manager.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace glimmer::cloud {

/// The game's side of the cloud save: what the file holds, and which side wins.
class SaveLoadDataHandler : public Component {
public:
    /// Builds the file and uploads it.
    virtual Routine SaveData() = 0;
    /// Applies the cloud's file.
    virtual Routine LoadData() = 0;
    virtual void CheckDataAndSetPlayerPrefs() = 0;
    virtual void SaveToBackend() = 0;
    virtual void DeleteData() = 0;
    virtual void LoadFromBackend() = 0;
    virtual int GetLastOpenedLevel() = 0;
    /// True when the cloud wins.
    virtual bool CheckBackendDataUpToDate() = 0;
};

class PlayfabSaveLoadDataHandler : public SaveLoadDataHandler {
public:
    Ref<PlayfabDataManager> playfabDataManager;

    void OnCreate() override;
    void DeleteData() override;

    /// The downloaded file, and when it was last changed. Throws `JsonError` for a text that is no such file.
    virtual void WriteJsonData(const std::string& json, DateTime lastModified) = 0;
    virtual Routine ReadPlayerDataAndSetPrefs(Json userData) = 0;

    Routine LoadFromPlayfabCor();
    Routine SaveToPlayfabCor();

private:
    Task<> RunDeletion();
};

}  // namespace glimmer::cloud
