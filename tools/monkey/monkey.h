#pragma once

#include <string>
#include <vector>

#include "platform/runtime/random.h"
#include "tools/driver/driver.h"

namespace glimmer::monkey {

/// Plays at random and abuses the device, by driver commands alone, so that its script repeats the run.
class Monkey {
public:
    Monkey(driver::Driver& driver, std::uint64_t seed) : driver(driver), chance(seed) {}

    /// Throws on a fault, a negative count in the wallet, or a screen that can't be left.
    void Run(double gameSeconds);
    const std::string& Script() const { return script; }

private:
    Json Do(const std::string& command);
    void ChooseProfile();
    void Act();
    void TapAnyButton();
    void Drag();
    void BreakService();
    void MendServices();
    void FindWayOut();
    std::string AnyPoint();

    driver::Driver& driver;
    RandomStream chance;
    std::string script;
};

}  // namespace glimmer::monkey
