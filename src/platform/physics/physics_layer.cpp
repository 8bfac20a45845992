/*
 * Gives layer names their indices, in order of first use, from one table that starts with
 * "Default" at 0.
 */
#include "platform/physics/physics_layer.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace glimmer::inline platform {
namespace {

// Being a local static, it is ready for layer constants set up before main. A deque doesn't move
// its strings as it grows, so references from Name() stay valid.
std::deque<std::string>& Names() {
    static std::deque<std::string> names{"Default"};
    return names;
}

}  // namespace

PhysicsLayer::PhysicsLayer(std::string_view name) {
    auto& names = Names();
    index = static_cast<int>(std::ranges::find(names, name) - names.begin());
    if (index == MaxCount) throw std::length_error("no room for the physics layer " + std::string(name));
    if (index == std::ssize(names)) names.emplace_back(name);
}

const std::string& PhysicsLayer::Name() const {
    return Names()[index];
}

}  // namespace glimmer::inline platform
