/*
 * Writes a picture of each popup in the catalogue, prints what is wrong with it and sums that up
 * in the exit code. The flags settle the folder, the screen and the roles; PictureAll then walks
 * the catalogue with one Gallery for all pictures. The order in main matters: the player's folder
 * is emptied before the Gallery starts the game on it, and the older popups are registered before
 * the catalogue is read.
 */
#include <set>

#include "app/command_line.h"
#include "platform/runtime/log.h"
#include "popups/continue/legacy/bar_play_on_popup.h"
#include "popups/win/legacy/rate_feedback_popup.h"
#include "qa/panel/panel_pages.h"
#include "qa/panel/test_manager.h"
#include "tools/gallery/gallery.h"
#include "ui/popup_stack/popup_catalogue.h"

using namespace glimmer;

namespace {

// An empty `only` stands for all roles. One flawed picture is enough for a failing exit code, but
// the rest are still taken.
int PictureAll(gallery::Gallery& gallery, const std::filesystem::path& folder, const std::set<std::string>& only) {
    // A role may be a different popup in another scene: the second is Quit-2.png.
    std::map<std::string, int> seen;
    int pictures = 0, flawed = 0;
    const auto picture = [&](const ui::Popup& popup, const std::string& name) {
        const std::vector<std::string> problems = gallery.Picture(popup, folder / (name + ".png"));
        for (const std::string& problem : problems) fmt::print(stderr, "{}: {}\n", name, problem);
        ++pictures;
        // Counts pictures, not problems: a popup with three spilling texts adds 1.
        flawed += !problems.empty();
    };
    for (const ui::Popup& popup : ui::PopupCatalogue::All()) {
        if (!only.empty() && !only.contains(popup.name)) continue;
        const int count = ++seen[popup.name];
        picture(popup, count == 1 ? popup.name : fmt::format("{}-{}", popup.name, count));
        // The test panel once more for each of its pages.
        if (popup.name != "TestPanel") continue;
        for (int index = 0; index < qa::PanelPageCount; ++index) {
            const auto page = static_cast<qa::PanelPage>(index);
            // Works on a copy, so that the catalogue's entry keeps its own `previewShown`. The
            // gallery calls the hook after the popup's first frame, so the page is up before the
            // screenshot.
            ui::Popup onPage = popup;
            onPage.previewShown = [page](SceneObject&) { qa::TestManager::Instance->ShowPage(page); };
            picture(onPage, fmt::format("TestPanel-{}", qa::SectionButtonName(page)));
        }
    }
    // Only now is `seen` complete. With one good role and one misspelt, the good one's picture is
    // written before this throws.
    for (const std::string& role : only) {
        if (!seen.contains(role)) throw std::invalid_argument("no popup is registered as " + role);
    }
    fmt::print("{} popups in {}, {} with problems\n", pictures, folder.string(), flawed);
    return flawed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    driver::Driver::Options options;
    std::filesystem::path folder;
    std::string size;
    std::set<std::string> only;
    bool verbose = false;

    CLI::App flags("Writes a PNG of every popup, and fails if a text spills or a button lies off screen.",
                   "glimmerdrop-gallery");
    flags.add_option("OUT_DIR", folder, "Where the pictures go")->required();
    flags.add_option("--locale", options.locale, "The device's locale (default: en_US)");
    flags.add_option("--size", size, "The screen (default: 540x960)")->type_name("WxH");
    flags.add_option("--only", only, "Just these roles")->type_name("ROLE,...")->delimiter(',');
    flags.add_flag("--verbose", verbose, "Copy the log to standard error");

    // The variables above are filled when RunProgram parses the flags, so all that reads them
    // belongs inside this function.
    return app::RunProgram(flags, argc, argv, [&] {
        Log::EchoToConsole(verbose);
        if (!size.empty()) options.size = app::ParseScreenSize(size);
        std::filesystem::create_directories(folder);
        // Lies inside the output folder but is the only part that StartAnew empties, so earlier
        // pictures stay until they are overwritten.
        options.game.userFolder = folder / ".gallery-player";
        gallery::StartAnew(options.game.userFolder);
        gallery::Gallery gallery(options);
        // No flow opens these older popups, so only their tests and this register them.
        popups::RegisterContinueBar();
        popups::RegisterRateFeedback();
        return PictureAll(gallery, folder, only);
    });
}
