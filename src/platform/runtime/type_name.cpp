/*
 * Turns a type's mangled name into a short readable one, falling back to the raw name.
 */
#include "platform/runtime/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace glimmer::inline platform {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // Searches backwards from any `<`, so `a::Box<b::C>` gives `Box<b::C>`, not `C>`.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace glimmer::inline platform
