#pragma once

namespace glimmer::qa {

/// The feature testers and the purchase tester, in every scene the panel can stand in.
void RegisterTesterPopups();

}  // namespace glimmer::qa
