#pragma once

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {
class MapLevel;
struct PatternInfo;
}  // namespace glimmer::ui

namespace glimmer::economy {

/// The map's next chest. It is earned by completing its level, and until it is claimed it stands on the button of the
/// level after, which it locks.
class ChestManager final : public Component, public ui::ISequenceElementOnFinish {
public:
    static inline Ref<ChestManager> Instance;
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

    void OnCreate() override;
    void OnEnable() override;

private:
    void OnCellConfigured(const ui::PatternInfo& pattern);
    Routine PlaceChest();
    Routine OfferOncePlaced();
    int ChooseGiftSet() const;

    int chestIndex = 0;
    Ref<SceneObject> ChestObject;
    Ref<ui::MapLevel> currentChestButton;
    RoutineHandle placing;
};

}  // namespace glimmer::economy
