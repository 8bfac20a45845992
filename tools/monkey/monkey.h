#pragma once

#include <optional>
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
        /// Off, no run is a tester's, whose panel completes and resets levels at a tap.
        bool mayBeTester = true;
    };

    Monkey(driver::Driver& driver, std::uint64_t seed) : Monkey(driver, seed, Options{}) {}
    Monkey(driver::Driver& driver, std::uint64_t seed, Options options)
        : driver(driver), seed(seed), chance(seed), options(options) {}

    /// A new profile somewhere on the map, the start, `gameSeconds` of abuse, then the way back to a free screen.
    /// Throws on a fault, a negative count, a game that quits early, or a screen that can't be left.
    void Run(double gameSeconds);

    /// Sets how far the player has come, and now and then what a popup waits for (a tester's device, no lives, a
    /// tutorial's level, an update, an old player, a login reminder's session, an open reward map), before the start.
    void ChooseProfile();
    /// Starts the game and waits for it to want the player.
    void Start();
    /// One random deed, then a random wait.
    void Act();
    /// Heals the services and finds a screen with no popup over it.
    void Finish();

    /// Taps the button so named, if it can be reached.
    bool Tap(std::string_view name);
    /// From the menu, past what it shows first. Whether the map is there.
    bool GoToTheMap();
    /// From the menu or the map, past what the map shows on arrival.
    bool TapOnTheMap(std::string_view name);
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
    /// Away from a level: towards the next one, as a player mostly goes. Whether a tap landed.
    bool GoOn();
    /// From wherever the start left the player into the next level, as one who came for it does.
    void PlayTheNextLevel();
    /// With `within`, only those whose path has one of them, if any.
    void TapAnyButton(std::string_view within = {});
    void TapAnyButton(std::initializer_list<std::string_view> within);
    void Drag();
    /// Something a player or a tester sets out to do, which chance alone would seldom get through.
    void Errand();
    /// What the profile's player came for, from wherever the player stands.
    void OwnErrand();
    void ReportAProblem();
    /// From the settings, with the warning agreed to.
    void DeleteTheAccount();
    /// And into one of its levels, played to the end.
    void GoToTheRewardMap();
    /// A player standing on a reward map opened two days ahead of the device's first clock, its own errand to play it.
    void OpenARewardMap(int progress, bool winsItsLevels);
    void UseTestPanel();
    /// A button on the screen that no tap of this run has pressed yet.
    void TapSomethingNew();
    /// Shoots until the level ends, `toWin` as the bot aims, else anywhere, then answers what the end offers.
    void PlayToTheEnd(bool toWin);
    void PlayToWin() { PlayToTheEnd(true); }
    void PlayToLose() { PlayToTheEnd(false); }
    /// The pass's track, scrolled down to its chest, and whatever it offers to claim.
    void OpenThePass();
    /// The rewarded campaign's ad, which may be the one that completes it.
    void WatchTheCampaignsAd();
    void BreakService();
    void MendServices();
    std::string AnyPoint();

    driver::Driver& driver;
    std::uint64_t seed;
    RandomStream chance;
    Options options;
    std::string script;
    bool playerQuit = false;
    bool isTester = false;
    /// What the profile's player came to do, as every other errand; none for most profiles.
    void (Monkey::*ownErrand)() = nullptr;
    bool headsForNextLevel = false;
    /// Half the deeds go into the next level or play the level to its end.
    bool playsOn = false;
    /// Whether the reward map's levels are played to win; by chance if the profile doesn't say.
    std::optional<bool> winsRewardLevels;
    std::set<std::string> places;
    /// The buttons that taps of this run have pressed, as the tap named them.
    std::set<std::string> pressed;
};

}  // namespace glimmer::monkey
