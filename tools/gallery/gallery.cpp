#include "tools/gallery/gallery.h"

#include <thread>

#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "platform/storage/folder_lock.h"
#include "platform/video/video_player.h"
#include "platform/widgets/inspection.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "store/consent/gdpr.h"
#include "tools/driver/game_view.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::gallery {
namespace {

using namespace ui;

constexpr int CompletedLevels = 43;
constexpr double Patience = 15;
/// Longer than any popup's entrance.
constexpr int MostEntranceFrames = 180;

const char* FirstSceneOf(In scenes) {
    if (Includes(scenes, In::Menu)) return SceneNames::Menu;
    if (Includes(scenes, In::Map)) return SceneNames::Map;
    return Includes(scenes, In::Game) ? SceneNames::Game : SceneNames::RewardMap;
}

}  // namespace

Gallery::Gallery(driver::Driver::Options options) : driver(std::move(options)) {
    StaticPlayerPref::SetLastOpenedLevel(CompletedLevels);
    store::GDPR::AcceptConditions();
    driver.Start();
    // Without a repeatable runtime, loads run on worker threads, which take real time however fast frames are stepped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Patience);
    while (!driver.RunUntil(driver::IsWaitingForPlayer, Patience / 60)) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the menu never became ready");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Gallery::EnterScene(In scenes) {
    StaticPlayerPref::SetOpenLevel(CompletedLevels + 1);
    SequenceManagerBase::isSequencePlaying = false;
    // Not through the scene controller, whose event would start the map's own round of popups.
    Scenes::LoadNow(FirstSceneOf(scenes));
    driver.Step();

    // The scene is only the backdrop here, so one that never settles will do as it is.
    std::ignore = driver.RunUntil(
        [] {
            if (popups::PreTutorial::Instance) popups::PreTutorial::Instance->ClosePopup();
            if (!driver::IsWaitingForPlayer()) return false;
            if (!PopupManager::Instance->ActivePopup()) return true;
            PopupManager::Instance->CloseAllPopups();
            return false;
        },
        Patience);
}

void Gallery::Open(const Popup& popup, const std::function<void()>& eachFrame) {
    if (popup.preview) popup.preview();
    if (popup.previewReady) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Patience);
        while (!popup.previewReady() && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (!popup.ObjectInScene) PopupManager::Instance->OpenPopup(&popup);
    const auto frame = [&] {
        driver.Step();
        if (eachFrame) eachFrame();
    };
    frame();
    if (popup.previewShown && popup.ObjectInScene) popup.previewShown(*popup.ObjectInScene->Children().back());
    if (!eachFrame) return driver.RunFor(popup.previewSeconds);
    const double previewEnd = Time::Unscaled() + popup.previewSeconds;
    for (int frames = 1;
         frames < MostEntranceFrames && (Time::Unscaled() < previewEnd || PopupManager::Instance->IsMoving());
         ++frames) {
        frame();
    }
}

void Gallery::AwaitClips(const Popup& popup) {
    // A clip is decoded on a thread of its own, in real time, while the gallery's frames race ahead: two seconds of the
    // popup's time pass in a few milliseconds, before the decoder has its first picture.
    const auto isDecoding = [&popup] {
        if (!popup.ObjectInScene) return false;
        return std::ranges::any_of(popup.ObjectInScene->GetAllInChildren<VideoPlayer>(), [](const VideoPlayer* player) {
            return !player->Url().empty() && !player->HasFailed() && player->FramesShown() == 0;
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Patience);
    while (isDecoding() && std::chrono::steady_clock::now() < deadline) {
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Gallery::Show(const Popup& popup, const std::function<void()>& eachFrame, int restFrames,
                   const std::function<void()>& atRest) {
    EnterScene(popup.scenes);
    for (int frame = 0; frame < restFrames; ++frame) {
        driver.Step();
        if (atRest) atRest();
    }
    Open(popup, eachFrame);
}

std::vector<std::string> Gallery::Picture(const Popup& popup, const std::filesystem::path& file) {
    std::vector<std::string> problems;
    const int faultsBefore = Faults::Count();
    Faults::Contain("the gallery", [&] {
        EnterScene(popup.scenes);
        Open(popup);
        AwaitClips(popup);
        driver.offscreen.Screenshot(file);
    });

    if (!popup.ObjectInScene || !popup.ObjectInScene->IsActive()) problems.emplace_back("it is not on screen");
    for (const SeenText& text : Inspection::SpillingTexts()) {
        problems.push_back(fmt::format("\"{}\" spills from {}", text.text, text.path));
    }
    for (const SeenButton& button : Inspection::ButtonsOffScreen()) {
        // The map's own buttons scroll off screen by design.
        if (PopupManager::PopupOf(*button.object)) problems.push_back(button.path + " lies off screen");
    }
    if (Faults::Count() > faultsBefore) problems.emplace_back("it caused a fault; --verbose shows the log");
    return problems;
}

void StartAnew(const std::filesystem::path& playerFolder) {
    std::filesystem::create_directories(playerFolder);
    // Only what is inside goes: a folder made anew would be one that no running copy has locked.
    const FolderLock lock(playerFolder);
    for (const auto& entry : std::filesystem::directory_iterator(playerFolder)) std::filesystem::remove_all(entry);
}

}  // namespace glimmer::gallery
