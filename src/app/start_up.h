#pragma once

namespace glimmer::app {

/// All that must be in place before the first scene: stored state brought up to date, catalogues filled, and the
/// lower layers handed what they need of the higher.
void RunStartUpHooks();

}  // namespace glimmer::app
