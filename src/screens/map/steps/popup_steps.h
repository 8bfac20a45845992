#pragma once

#include <functional>

#include "platform/runtime/routine.h"
#include "ui/sequences/sequence_element_base.h"

// The map's steps that open a popup and end as it closes.
namespace glimmer::ui {

struct Popup;

class PopupStep : public AbstractSequenceController {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Reports no action if the scene has no such popup, since no closing would follow.
    void Show(const Popup* popup);
    virtual void OnPopupClosed(const Popup* popup);

private:
    const Popup* sequencePopup = nullptr;
};

/// Offers the open level, or tells of the levels to come.
class MenuPlaySequenceController final : public PopupStep {
public:
    void MenuPlaySequenceStart();

private:
    void OnPopupClosed(const Popup* popup) override;
};

/// Tells a player of the older game, once, what has changed.
class BigUpdateSequenceController final : public PopupStep {
public:
    void CheckFromBigUpdate();
};

/// The two-stage tutorial of the coin shop's rewards.
class ShopRewardsSequenceElement final : public AbstractSequenceController {
public:
    Routine ShopRewardsSequenceStart();

private:
    Routine UntilClosed(const Popup* popup);
};

/// In a few chosen runs, reminds the player that progress can be saved to the cloud.
class FaceBookSequenceController final : public PopupStep {
public:
    static constexpr int FacebookLoginCheckSessions[] = {6, 31, 66, 91, 141, 221};

    void FaceBookSequenceStart(std::function<bool()> isLoggedIn);

private:
    static inline bool connectNowPopupShown = false;
};

}  // namespace glimmer::ui
