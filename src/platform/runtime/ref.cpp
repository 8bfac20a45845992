/*
 * Gives each tracked object a numbered life record, marks it dead on destruction, and reports the
 * use of empty refs.
 */
#include "platform/runtime/ref.h"

#include <atomic>
#include <stdexcept>

#include "platform/runtime/type_name.h"

namespace glimmer::inline platform {
namespace {

std::atomic<std::uint64_t> lastSerial = 0;

}  // namespace

// Incremented before use, so the first serial is 1.
Tracked::Tracked() : life(std::make_shared<Life>(Life{++lastSerial})) {}

Tracked::~Tracked() {
    EndLife();
}

void ThrowEmptyRef(const std::type_info& pointerType) {
    throw std::logic_error("used an empty or destroyed " + TypeName(pointerType));
}

}  // namespace glimmer::inline platform
