#pragma once

#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

// Menu parts of an earlier design, which a scene may still carry.
namespace glimmer::ui {

/// The menu's exit and rewarded buttons of old.
class neversleep final : public Component {
public:
    void OnStart() override;
    /// Shows "TestPopup" and hides "Exit", or else "tutofacebok", all under "Canvas".
    void Close();
    void CloseApp();
    /// With no reward attached.
    void ShowRewarded();
};

/// The screen that told of a new booster.
class newBoost final : public Component {
public:
    static constexpr float OffScreenX = 300;
    static constexpr double NextSeconds = 3.1;

    std::vector<Art> icons, images;
    std::vector<std::string> titles, titlesFr, titlesSp, boostnames, boostnamesFr, boostnamesSp;
    Ref<Image> icon, image;
    Ref<Label> description, boostname, congrats;
    int lastOpenedLevel = 0, totalLevel = 0, levllle = 15, SessionCount = 0;
    std::string chestNumber;
    Ref<SceneObject> loadingOpen;

    void OnEnable() override;
    void Next();
    void Ok();

private:
    Routine AfterNext();
};

}  // namespace glimmer::ui
