#pragma once

#include "ui/sequences/sequence_element_base.h"

namespace glimmer::shooting {

/// A level's first step: places the camera, opens the curtain and pans over the field.
class LoadingCloudsSequenceElement final : public ui::SequenceElementBase {
public:
    void OnCreate() override;

private:
    Routine OpenClouds();
};

}  // namespace glimmer::shooting
