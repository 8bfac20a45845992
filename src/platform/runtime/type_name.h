#pragma once

#include <string>
#include <typeinfo>

namespace glimmer::inline platform {

/// A class's name without its namespaces, for messages.
std::string TypeName(const std::type_info& type);

}  // namespace glimmer::inline platform
