#pragma once

#include "platform/runtime/event.h"
#include "platform/runtime/routine.h"

namespace glimmer::ui {

/// A feature with a button on the map.
class IObjectCanOpen {
public:
    /// Whether the button may show.
    virtual bool ObjectCanOpen() = 0;

protected:
    ~IObjectCanOpen() = default;
};

/// A feature whose map button shows what the last level gained.
class IPlayMapButtonInOut {
public:
    Event<> UpdateUI;

    virtual Routine PlayMapButtonInout() = 0;

protected:
    ~IPlayMapButtonInOut() = default;
};

}  // namespace glimmer::ui
