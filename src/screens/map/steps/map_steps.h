#pragma once

#include "platform/runtime/routine.h"
#include "ui/sequences/sequence_element_base.h"

// The map's steps that show no popup.
namespace glimmer::ui {

class SlideMapSequenceController final : public AbstractSequenceController {
public:
    Routine SlideToCurrentLevel();
};

class ToggleMapSlideSequenceController final : public AbstractSequenceController {
public:
    void ToggleMapSliding(bool allowSliding);
};

/// Lets the piggy bank, then the battle pass, fly what the level gained to their buttons.
class MapFlyersManager final : public AbstractSequenceController {
public:
    Routine MapFlyerSequenceStart();
};

/// Frees the pictures that the level left behind.
class GarbageCollectionSequenceController final : public AbstractSequenceController {
public:
    void CollectGarbage();
};

}  // namespace glimmer::ui
