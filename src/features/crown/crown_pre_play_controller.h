#pragma once

#include <map>
#include <vector>

#include "platform/graphics/art.h"
#include "shooting/gifts/pre_game_gift.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::shooting {
struct PrePlayGiftSetter;
}

namespace glimmer::features {

/// Opens a level on a running streak: the rooster throws its crown up as a hat, the crown's gifts come out of it, and
/// each then goes into play.
class CrownPrePlayController final : public ui::AbstractSequenceController {
public:
    static inline Ref<CrownPrePlayController> Instance;

    /// The gift lists, by crown number less 2.
    const shooting::PrePlayGiftSetter* firstGiftsSO;
    Ref<SceneObject> crownHatParent, crownHatTopImage, rewardParentObject, rewardPosition;
    /// The hat's picture by crown number less 2.
    std::map<int, Art> crownHatSprites;
    float crownHatWaitCenterOfScreenDuration = 1.2f, crownHatRewardsFlyToTargetDuration = 0.6f;

    CrownPrePlayController();

    /// Builds it, its hat hidden, in the level's scene.
    static CrownPrePlayController& AddTo(SceneObject& root);

    /// Whether any crown has gifts, in which case the rooster leaves its greeting to the crown.
    bool HasGifts() const;
    void PrepareCrownData();
    void SetCrownTexture(int crownNumber);
    void RunSequence();
    void OpenCrownHat();
    void CloseCrownHat();

    int CrownNumber() const { return _crownNumber; }
    const std::vector<shooting::PreGiftEnums>& CrownGiftEnumList() const { return _crownGiftEnumList; }

    void OnCreate() override;
    void OnEnable() override;

private:
    Routine HatRoutine();

    int _crownNumber = 0, _crownGiftCount = 0;
    shooting::PreGameGifts _crownGifts;
    std::vector<shooting::PreGiftEnums> _crownGiftEnumList;
    std::vector<Ref<SceneObject>> inOuts;
};

}  // namespace glimmer::features
