#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/type_name.h"

namespace glimmer::ui {

/// How the log names a component: "Opening (InGameSequenceManager)".
inline std::string TextForm(const Component& component) {
    return component.Object().name + " (" + TypeName(typeid(component)) + ")";
}

}  // namespace glimmer::ui
