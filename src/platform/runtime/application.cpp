/*
 * Answers with the build's version macro and hands quit requests to the current runtime.
 */
#include "platform/runtime/application.h"

#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {

std::string Application::Version() {
    return GLIMMER_VERSION;
}

void Application::Quit() {
    Runtime::Current().RequestQuit();
}

}  // namespace glimmer::inline platform
