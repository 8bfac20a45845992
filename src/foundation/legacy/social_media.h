#pragma once

#include <functional>
#include <string>

#include "platform/widgets/pointer.h"

namespace glimmer::inline foundation {

/// Shows the map's three social buttons once the camera has climbed to `hideVar`.
class SocialMedia : public Component {
public:
    int hideVar = 0;
    Ref<SceneObject> twitter, facebook, instagram;

    void Update() override;
};

struct SocialMediaLinks {
    std::string URI;

    void OpenURI() const;
};

/// Opens one of the game's pages when its object's `HitArea` is pressed.
class SocialButton : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override;

protected:
    explicit SocialButton(std::string_view linkSetting) : linkSetting(linkSetting) {}
    /// By default, only high up on the map.
    virtual bool CanOpen() const;

private:
    std::string_view linkSetting;
};

class LikeButton : public SocialButton {
public:
    LikeButton() : SocialButton("links.facebook") {}
};

class LikeButtonIns : public SocialButton {
public:
    LikeButtonIns() : SocialButton("links.instagram") {}

    std::function<bool()> isLivesShopOnTop;

private:
    bool CanOpen() const override;
};

class LikeButtonTwitter : public SocialButton {
public:
    LikeButtonTwitter() : SocialButton("links.twitter") {}

private:
    bool CanOpen() const override;
};

class TwiMedia : public SocialButton {
public:
    TwiMedia() : SocialButton("links.twitter") {}

private:
    bool CanOpen() const override { return true; }
};

}  // namespace glimmer::inline foundation
