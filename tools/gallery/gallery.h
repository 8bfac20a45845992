#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/driver/driver.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::gallery {

/// Pictures popups, each in a fresh copy of its scene, for a player who has come far enough to have every feature.
class Gallery {
public:
    explicit Gallery(driver::Driver::Options options);

    /// Writes the picture and gives whatever is wrong with it.
    std::vector<std::string> Picture(const ui::Popup& popup, const std::filesystem::path& file);
    /// Opens it as `Picture` does and runs its whole entrance, with `eachFrame` after every frame. Before it opens, the
    /// scene runs for `restFrames` frames, with `atRest` after each, as a player would look at it first.
    void Show(const ui::Popup& popup, const std::function<void()>& eachFrame, int restFrames = 0,
              const std::function<void()>& atRest = {});

    driver::Driver& Drive() { return driver; }

private:
    void EnterScene(ui::In scenes);
    void Open(const ui::Popup& popup, const std::function<void()>& eachFrame = {});
    /// Until each clip in the popup shows its first picture.
    void AwaitClips(const ui::Popup& popup);

    driver::Driver driver;
};

/// Empties the player's folder for a new run. Throws FileError, touching nothing, while a running copy holds it.
void StartAnew(const std::filesystem::path& playerFolder);

}  // namespace glimmer::gallery
