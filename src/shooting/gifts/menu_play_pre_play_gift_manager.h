#pragma once

#include "ui/sequences/sequence_element_base.h"

namespace glimmer::shooting {

/// The opening step that hands over the boosters chosen before the level.
class MenuPlayPrePlayGiftManager final : public ui::AbstractSequenceController {
public:
    Routine MenuPlayPrePlayGiftSequenceStart();
};

}  // namespace glimmer::shooting
