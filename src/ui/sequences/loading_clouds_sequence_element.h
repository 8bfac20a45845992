#pragma once

#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {

/// A level's first step: places the camera, opens the curtain and pans over the field.
class LoadingCloudsSequenceElement final : public SequenceElementBase {
public:
    void OnCreate() override;

private:
    Routine OpenClouds();
};

}  // namespace glimmer::ui
