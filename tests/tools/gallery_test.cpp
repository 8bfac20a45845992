#include "tools/gallery/gallery.h"

#include <gmock/gmock.h>

#include "platform/storage/files.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/paths.h"
#include "platform/video/video_player.h"
#include "tests/support/runtime_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::gallery {
namespace {

using namespace ui;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

driver::Driver::Options SmallGallery(const TempFolder& folder) {
    driver::Driver::Options options;
    options.game.userFolder = folder.Path() / "player";
    options.size = {270, 480};
    return options;
}

TEST(Gallery, PassesASoundLayoutAndNamesWhatIsWrongWithOthers) {
    const TempFolder folder;
    Gallery gallery(SmallGallery(folder));

    const auto problemsOf = [&](PopupRole unusedInTheMenu, std::function<Widget()> layout) {
        const Popup* popup =
            PopupCatalogue::Add(unusedInTheMenu, In::Menu, {}, [=](SceneObject& object) { layout().AddTo(object); });
        return gallery.Picture(*popup, folder.Path() / "popup.png");
    };

    EXPECT_THAT(problemsOf(PopupRole::Crown, [] { return MainButton(Phrase("OK")); }), ElementsAre());
    EXPECT_THAT(problemsOf(PopupRole::RateUs, [] { return Text("Far too long for its box", {}).Size(60, 20); }),
                ElementsAre(HasSubstr("\"Far too long for its box\" spills")));
    EXPECT_THAT(problemsOf(PopupRole::Quit, [] { return MainButton(Phrase("OK")).At(Anchor::Center, {500, 0}); }),
                ElementsAre(HasSubstr("lies off screen")));
    EXPECT_THAT(problemsOf(PopupRole::GameOver, []() -> Widget { throw std::runtime_error("no layout"); }),
                Contains(HasSubstr("fault")));
}

// A clip is decoded in real time while the gallery's frames race ahead: its popup was pictured with the sign that
// stands in for the clip until its first picture.
TEST(Gallery, PicturesAClipOnceItsFirstPictureHasCome) {
    const TempFolder folder;
    Gallery gallery(SmallGallery(folder));

    const std::string clip = (Paths::Built() / "store" / "promo" / "frog_pond.mp4").string();
    // As the game's clips do, it starts once the popup is shown.
    const auto play = [clip](SceneObject& content) {
        VideoPlayer& player = *content.GetInChildren<VideoPlayer>();
        player.SetUrl(clip);
        player.Play();
    };
    const Popup* popup = PopupCatalogue::Add(
        PopupRole::FollowUs, In::Menu, {.previewShown = play, .previewSeconds = 0}, [](SceneObject& object) {
            Ref<Image> picture;
            Box({Icon({}).Size(120, 200).Bind(&picture).Hidden()}).AddTo(object).Add<VideoPlayer>().target = picture;
        });
    EXPECT_THAT(gallery.Picture(*popup, folder.Path() / "clip.png"), ElementsAre());
    const VideoPlayer* player = popup->ObjectInScene->GetInChildren<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->HasFailed());
    EXPECT_GT(player->FramesShown(), 0u) << "pictured before the clip's first picture";
}

// The promo popup opens only once the list of promoted games has come, a moment after the start: pictured first, it
// was refused and reported as not on screen.
TEST(Gallery, PicturesAPopupOfTheServicesOnceWhatItShowsHasCome) {
    const TempFolder folder;
    Gallery gallery(SmallGallery(folder));

    const Popup* promo = FindPopup(PopupRole::CrossPromo, In::Map);
    ASSERT_NE(promo, nullptr);
    EXPECT_THAT(gallery.Picture(*promo, folder.Path() / "promo.png"), ElementsAre());
    const VideoPlayer* player = promo->ObjectInScene->GetInChildren<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->FramesShown(), 0u) << "pictured before its clip had come";
}

// A second gallery on the same folder once emptied it under the first, whose databases then failed with I/O errors.
TEST(Gallery, EmptiesNoPlayerFolderThatAGameHolds) {
    const TempFolder folder;
    const std::filesystem::path player = folder.Path() / "player";
    Files::Write(player / "stand_in_gameserver_test.db", "kept");
    {
        const FolderLock running(player);
        EXPECT_THROW(StartAnew(player), FileError);
        EXPECT_EQ(Files::Read(player / "stand_in_gameserver_test.db"), "kept");
    }
    StartAnew(player);
    EXPECT_TRUE(std::filesystem::is_empty(player));
}

}  // namespace
}  // namespace glimmer::gallery
