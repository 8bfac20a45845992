#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/video/video_player.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/popup_stack/popup_enums.h"

// Short videos of other games, for players who have not bought the removal of ads.
namespace glimmer::popups {

struct CrossPromo {
    std::string VideoUrl, MarketUrl, GameTitle;
};

/// Downloads each promoted game's video once for each version of our game, into numbered slots of the cache folder.
/// It stays for the whole run.
class CrossPromoVideoController final : public Component {
public:
    static inline Ref<CrossPromoVideoController> Instance;
    /// Slots beyond this are no slots of ours.
    static constexpr int MostSlots = 64;

    std::vector<CrossPromo> CrossPromoList;
    std::vector<int> safeRemoteUrls, playList;
    Event<> OnMainVideoChanged;
    /// A slot's video has been written to its file.
    static inline Event<int> OnVideoLoaded;

    int RandomPromo() const { return randomPromo; }
    void SetRandomPromo(int slot);

    /// No removal of ads, promos to show and a network.
    static bool CrossPromoCheckCondition();
    /// Only a slot's own file in the data folder is ever played or deleted.
    static std::filesystem::path VideoFile(int slot);
    /// The slot's video is there to play.
    static bool IsLoaded(int slot);
    static std::string MarketLink(int slot);
    /// The promoted game's name, by the video address stored in the slot.
    std::string TitleOf(int slot) const;
    /// The first run of a new version of the game forgets every slot and deletes its video.
    static void ResetCrossPromoForVersion();

    /// Plays a slot's file in `videoPlayer` once it is prepared. Runs on the controller.
    RoutineHandle PlayInVideo(const Ref<VideoPlayer>& videoPlayer, int slot);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine SetUp();
    Routine Download(std::string url, int slot);
    Routine PlayThisUrlInVideo(Ref<VideoPlayer> videoPlayer, std::string url);
    void ReadList(const std::string& text);
    /// Matches the stored slots to the list, lets go of the rest and hands the free ones to the new clips.
    void AssignSlots();
    /// Deletes a slot's file and forgets the slot.
    static void LetGo(int slot);
    /// Clips that an older version kept among the saves go to the cache, where the other downloads are.
    static void MoveOlderVideos();
    /// A downloaded clip that is no whole mp4 file is deleted, so that its slot fetches it again.
    void DropDamagedVideos();
    void DrawPromo();

    int randomPromo = -1;
};

/// The map's own frame: one promo, from level 30.
class CrossPromoMapFrameController final : public Component {
public:
    static constexpr int FirstLevel = 30;

    Ref<Button> crossPromoMapFrameButton;
    Ref<VideoPlayer> crossPromoMapFrameVideo;
    int randomPromoIndex = -1;

    Widget Layout();
    void SetFrameContent();
    void OpenCrossPromoPopup();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// A row of frames, one for each promo, with a button over each.
class CrossPromoFrameController final : public Component {
public:
    std::vector<Ref<VideoPlayer>> crossPromoFrames;

    void OnEnable() override;
};

class CrossPromoButtonController final : public Component {
public:
    std::vector<Ref<Button>> crossPromoFrameButtons;

    void OnEnable() override;
    void OpenCrossPromoPopup(int videoIndex);
};

/// One promo large, with its name and the way to its store page. It pauses no level, and leaves the back key to the
/// popups below it.
class CrossPromoPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetContent();

    Ref<VideoPlayer> mainCrossPromo;
    Ref<Label> titleText;
    Ref<Button> tryButton, mainCrossPromoButton;
    int _index = -1;
};

/// Opens the store page of a slot, if its link is one that may be opened.
void OpenMarketLink(int slot);
/// Whether a link from the remote list may be opened: the web or a store, nothing else.
bool IsSafeMarketLink(std::string_view url);
/// Whether a video address from the remote list may be downloaded.
bool IsSafeVideoUrl(std::string_view url);

/// The popup, in the map and the game.
void RegisterCrossPromo();
/// For the first scene: the controller, which stays.
void AddCrossPromoController(SceneObject& root);
/// The map's frame, to be placed among the map's buttons.
Widget CrossPromoMapFrame();
/// The window of more games; gives back its object, which starts hidden.
SceneObject& AddCrossPromoWindow(SceneObject& canvas);

}  // namespace glimmer::popups
