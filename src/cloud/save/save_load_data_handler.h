#pragma once

#include <functional>
#include <string>

#include "cloud/save/data_manager.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace glimmer::cloud {

/// The game's side of the cloud save: what the file holds, which side wins, and how a winning file is applied. The
/// data manager asks; the handler touches no file operation of its own.
class SaveLoadDataHandler : public Component {
public:
    /// What the cloud file is made of, taken from the device as it stands now, and the work that writes its text. The
    /// work touches no game state, so that it can run on a worker thread.
    virtual std::function<std::string()> MakePlayerFile() = 0;
    /// Applies the cloud's file, once the cloud has won.
    virtual Routine ApplyPlayerFile() = 0;
    virtual void DeleteData() = 0;
    virtual int GetLastOpenedLevel() = 0;
    /// True when the cloud wins.
    virtual bool CheckBackendDataUpToDate() = 0;
    /// When the device has won: takes what the cloud's file holds that no device may lose, before the device's state
    /// goes up over it.
    virtual void KeepCloudPurchases() {}
};

class PlayfabSaveLoadDataHandler : public SaveLoadDataHandler {
public:
    Ref<PlayfabDataManager> playfabDataManager;

    void OnCreate() override;
    void DeleteData() override;

    /// The downloaded file, and when it was last changed. Throws `JsonError` for a text that is no such file.
    virtual void WriteJsonData(const std::string& json, DateTime lastModified) = 0;
    virtual Routine ReadPlayerDataAndSetPrefs(Json userData) = 0;

private:
    Task<> RunDeletion();
};

}  // namespace glimmer::cloud
