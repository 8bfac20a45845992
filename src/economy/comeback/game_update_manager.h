#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::economy {

/// Thanks a player who left through the update prompt and has come back with another version.
class GameUpdateManager final : public Component, public ui::ISequenceElementOnFinish {
public:
    static inline Ref<GameUpdateManager> Instance;

    /// As they were when the game started.
    std::string PreviousVersion, CurrentVersion;

    /// The version that was left for the store, or on which the gift was last claimed.
    static std::string LastAppVersion();
    static void SetLastAppVersion(std::string_view version);
    /// Records the claim.
    static void SetCurrentVersions();

    void UpdateGiftSequenceStart();

    void OnCreate() override;
};

}  // namespace glimmer::economy
