#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::economy {

/// The chest's claim popup, which the claim flow builds, is told which chest it opens before it can be tapped.
class ChestClaimContent {
public:
    /// `chest` is its place in the series; `randomGiftNumber` is the economy's set.
    virtual void SetMapChestGifts(int chest, int randomGiftNumber) = 0;

protected:
    ~ChestClaimContent() = default;
};

/// The map's next chest. It is earned by completing its level, and until it is claimed it stands on the button of the
/// level after, which it locks.
class ChestManager final : public Component, public ui::ISequenceElementOnFinish {
public:
    static inline Ref<ChestManager> Instance;
    /// What the chest asks of the map's level buttons, which stand above it. The map's scene fills these in.
    struct MapButtons {
        /// The button of that level, if the map shows it now.
        static inline std::function<Ref<Component>(int level)> find = [](int) { return Ref<Component>{}; };
        /// The level that it stands for now, since the map reuses its buttons as it scrolls.
        static inline std::function<int(const Component& button)> levelOf = [](const Component&) { return 0; };
        static inline std::function<void(Component& button, bool interactable)> setInteractable = [](Component&, bool) {
        };
    };
    /// The last opened level when the last chest was claimed.
    static constexpr std::string_view ClaimedLevelKey = "ChestGiftLevel";

    std::vector<int> ChestOpenLevel;
    /// 0 until a chest has been chosen.
    int chestLevel = 0;
    /// Seconds that the map's step waits for the chest to be placed.
    float sequenceTimeout = 3;

    /// The chest's place in the series, from 1.
    int chestNumber() const { return chestIndex; }
    /// Which chest it is, in the names of `claim::ChestStage`.
    std::string Look() const;
    bool IsChestAvailable() const;
    int GetClaimLevel() const;

    void SetChestLevels();
    void CalculateAndSetChestLevel();

    void ChestSequenceStart();
    /// Whether there was a chest to claim. If not, a tap is told which level earns it.
    bool OpenClaimScreenOrPopup(bool onMouseDown);
    /// Stores the claim, and takes the chest off the map.
    void RecordClaim();
    void RemoveChest();
    void NormalLevelButtonLockAndUnlock(bool status);

    /// A cell of the map has taken the buttons of the levels `first` to `last`.
    void OnCellConfigured(int first, int last);

    void OnCreate() override;
    void OnEnable() override;

private:
    Routine PlaceChest();
    Routine OfferOncePlaced();
    int ChooseGiftSet() const;

    int chestIndex = 0;
    Ref<SceneObject> ChestObject;
    /// A `MapButtons` button.
    Ref<Component> currentChestButton;
    RoutineHandle placing;
};

}  // namespace glimmer::economy
