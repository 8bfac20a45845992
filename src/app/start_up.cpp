#include "app/start_up.h"

namespace glimmer::app {

void RunStartUpHooks() {}

}  // namespace glimmer::app
