#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/services/content_client.h"

namespace glimmer::inline platform {
class Image;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::ui {

/// Fetches pictures of the store's atlases by name, and keeps them for the whole run.
class MapBundleManager final : public Component {
public:
    using Receiver = std::function<void(const ContentHandle&)>;

    static inline Ref<MapBundleManager> Instance;

    /// `receive` is called in a later frame, and only on success.
    void RequestAtlas(std::string atlas, std::string picture, Receiver receive);

    void OnCreate() override;

private:
    Routine Load(std::string atlas, std::string picture, Receiver receive);

    std::map<std::pair<std::string, std::string>, ContentHandle> loaded;
};

/// Shows a hard level's multiplier anew with every star that lands.
class StarText final : public Component {
public:
    Ref<Label> starText;

    void OnEnable() override;
    void OnDisable() override;
};

enum class InfoLevelState { Completed, InProgress, Failed };

/// One level of the reward map's progress strip.
class InfoLevelButton final : public Component {
public:
    Color inProgressColor{0, 1, 0, 1}, failedColor{1, 0, 0, 1};
    Ref<Image> background;
    Ref<SceneObject> completedIcon, failedIcon;

    void Show(InfoLevelState state);
};

class InfoLevel final : public Component {
public:
    /// How the level after the completed ones stands.
    InfoLevelState popupType = InfoLevelState::Completed;
    std::vector<Ref<InfoLevelButton>> buttons;

    void OnStart() override;
};

}  // namespace glimmer::ui
