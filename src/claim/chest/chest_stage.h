#pragma once

#include <functional>
#include <string>

#include "platform/animation/clip.h"
#include "platform/runtime/component.h"
#include "platform/widgets/widget.h"

namespace glimmer::claim {

/// A chest that shakes and bursts open, with room above it for its gifts: 900 x 1150, for a dimmed screen with no
/// panel. `chest` is "wood", "silver", "gold" or "royal".
///
///     Column({Ribbon(Phrase("CHEST")), ChestStage("gold").Bind(&chestOpen), MainButton(Phrase("OPEN"))})
Widget ChestStage(const std::string& chest = "wood");

/// Changes the chest's clips: "Idle" (the first, looping), "TapToOpen" (its lid comes off at the event "Burst") and
/// "CloseChest" (it shuts at "Slam").
using ChestClips = std::function<void(ClipSet&)>;

/// The same chest with clips of the caller's, whose events then make every sound: the stage itself plays none.
Widget ChestStage(const std::string& chest, const ChestClips& clips);

/// The same around something else that holds gifts, such as a piggy bank: `whole` shakes, and bursts into `shard`s.
Widget BreakingStage(Art whole, Art shard, Color shardColor);
/// With a picture of parts for `whole`, 500 wide at most.
Widget BreakingStage(Widget whole, Art shard, Color shardColor);

/// Passes the opening clip's event on to the `GenericChestOpen` above it.
class ChestEventListener final : public Component {
public:
    void SpawnGenericGiftObject();

    void OnCreate() override;
};

}  // namespace glimmer::claim
