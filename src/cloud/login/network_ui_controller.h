#pragma once

#include <vector>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::cloud {

class NetworkButtonsPlaceholder;

/// The login's glue to the screens: the loading screen, the buttons of the current scene and the profile picture.
class NetworkUIController : public Component {
public:
    static inline Ref<NetworkUIController> Instance;
    static inline Art ProfilePic;
    static inline bool ProfilePicLoaded = false;
    static inline bool loadingInProgress = false;
    static inline Ref<NetworkButtonsPlaceholder> currentScenePlaceholder;

    bool eventRegistered = false;

    void OnStart() override;
    void OnDestroy() override;

    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    virtual void OnLoginFailed();
    virtual void CloseLoadingScreen() = 0;
    virtual void OnLogout();
    virtual void SetProfilePicture(Art sprite);
    virtual void OnAuthenticationCompleted();
    virtual void SetCurrentButtonPlaceholder(NetworkButtonsPlaceholder& placeholder);
    virtual void AddFacebookGiftToNewUser() = 0;
    virtual void SetLoginButtons();
    virtual bool AppleSignInAvailable() { return false; }
    virtual void ActivateLoadingScreen() = 0;
    virtual void OnLoadingFinished() = 0;
};

/// The game's login glue.
class NetworkUIManager final : public NetworkUIController {
public:
    /// The loading indicator listens to these.
    static inline Event<> OnLoadingStart;
    static inline Event<> OnLoadingFinish;

    void OnCreate() override;
    void OnLoginFailed() override;
    void CloseLoadingScreen() override;
    void AddFacebookGiftToNewUser() override;
    void ActivateLoadingScreen() override;
    void OnLoadingFinished() override;
};

/// The login buttons of one scene or popup, found by their roles among its children.
class NetworkButtonsPlaceholder final : public Component {
public:
    std::vector<Ref<SceneObject>> facebookLogin, facebookLogout, appleLogin, appleLogout, appleDelete;
    /// Where Sign in with Apple is not offered, a Facebook account must be deletable too.
    bool deleteWithFacebook = true;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace glimmer::cloud
