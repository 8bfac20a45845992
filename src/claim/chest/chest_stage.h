#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/widgets/widget.h"

namespace glimmer::claim {

/// A chest that shakes and bursts open, with room above it for its gifts: 900 x 1150, for a dimmed screen with no
/// panel. `chest` is "wood", "silver", "gold" or "royal".
///
///     Column({Ribbon(Phrase("CHEST")), ChestStage("gold").Bind(&chestOpen), MainButton(Phrase("OPEN"))})
Widget ChestStage(const std::string& chest = "wood");

/// The same around something else that holds gifts, such as a piggy bank: `whole` shakes, and bursts into `shard`s.
Widget BreakingStage(Art whole, Art shard, Color shardColor);

/// Passes the opening clip's event on to the `GenericChestOpen` above it.
class ChestEventListener final : public Component {
public:
    void SpawnGenericGiftObject();

    void OnCreate() override;
};

}  // namespace glimmer::claim
