#include "tools/gallery/gallery.h"

#include <gmock/gmock.h>

#include "platform/storage/files.h"
#include "platform/storage/folder_lock.h"
#include "tests/support/runtime_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::gallery {
namespace {

using namespace ui;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Gallery, PassesASoundLayoutAndNamesWhatIsWrongWithOthers) {
    const TempFolder folder;
    driver::Driver::Options options;
    options.game.userFolder = folder.Path() / "player";
    options.size = {270, 480};
    Gallery gallery(options);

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
