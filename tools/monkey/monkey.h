#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/runtime/random.h"
#include "tools/driver/driver.h"

namespace glimmer::monkey {

/// Plays at random and abuses the device, by driver commands alone, so that its script repeats the run.
class Monkey {
public:
    struct Options {
        /// Off, the services and the network are left as they are, for a caller that sets them itself.
        bool breaksServices = true;
        /// Off, the finger goes only to buttons, never to any point of the screen, so that the player never leaves.
        bool pressesAnywhere = true;
    };

    Monkey(driver::Driver& driver, std::uint64_t seed) : Monkey(driver, seed, Options{}) {}
    Monkey(driver::Driver& driver, std::uint64_t seed, Options options)
        : driver(driver), chance(seed), options(options) {}

    /// A new profile somewhere on the map, the start, `gameSeconds` of abuse, then the way back to a free screen.
    /// Throws on a fault, a negative count, a game that quits early, or a screen that can't be left.
    void Run(double gameSeconds);

    /// Sets how far the player has come, before the start.
    void ChooseProfile();
    /// Starts the game and waits for it to want the player.
    void Start();
    /// One random deed, then a random wait.
    void Act();
    /// Heals the services and finds a screen with no popup over it.
    void Finish();

    /// Taps the button so named, if it can be reached.
    bool Tap(std::string_view name);
    /// From the menu to the map, then at the features' buttons and whatever they offer to claim.
    void GoToClaims();

    const std::string& Script() const { return script; }
    /// Whether the game ended because the player chose to leave it from the exit popup.
    bool HasPlayerQuit() const { return playerQuit; }
    /// The scenes and popups shown after any command, by name.
    const std::set<std::string>& Places() const { return places; }

private:
    Json Do(const std::string& command);
    void CheckCounts() const;
    /// Away from a level: towards the next one, as a player mostly goes.
    void GoOn();
    /// With `within`, only those whose path has one of them, if any.
    void TapAnyButton(std::string_view within = {});
    void TapAnyButton(std::initializer_list<std::string_view> within);
    void Drag();
    void BreakService();
    void MendServices();
    std::string AnyPoint();

    driver::Driver& driver;
    RandomStream chance;
    Options options;
    std::string script;
    bool playerQuit = false;
    std::set<std::string> places;
};

}  // namespace glimmer::monkey
