/*
 * Holds the contents of a leaderboard row for four kinds of entry and passes each to a row view by
 * double dispatch. A caller that has only an ILeaderboardEntry calls Display with a view, and the
 * entry calls back the SetData overload for its own class. The row that the player chose is kept
 * apart, in one static slot.
 */
#pragma once

#include <string>

#include "online/leaderboards/vexor_leaderboard_record.h"
#include "online/startup/user_region_service.h"

// What a leaderboard screen would fill from the rows, and the row that the player chose. No screen shows the boards
// yet.
namespace glimmer::online {

// The view interface names these classes before they are defined; references need no more than the
// declaration.
class LeaderboardEntryPlayer;
class LeaderboardEntryFriend;
class LeaderboardEntryTeam;
class LeaderboardEntryTeamPlayer;

/// A row view: shows whichever entry it is given.
class ILeaderboardRowViewVisitor {
public:
    virtual ~ILeaderboardRowViewVisitor() = default;
    // There is one overload for each entry class. A new kind of entry needs its own here, and each
    // view must then implement it.
    virtual void SetData(const LeaderboardEntryPlayer& entry) = 0;
    virtual void SetData(const LeaderboardEntryFriend& entry) = 0;
    virtual void SetData(const LeaderboardEntryTeam& entry) = 0;
    virtual void SetData(const LeaderboardEntryTeamPlayer& entry) = 0;
};

/// Pictures go by their art names.
class ILeaderboardEntry {
public:
    virtual ~ILeaderboardEntry() = default;
    bool IsOwner = false;
    int Rank = 0;
    std::string Name, Badge;
    // Common names for the two numbers of a row, so that code can read them without knowing
    // whether they are a level and stars or a team's totals.
    virtual int Score() const = 0;
    virtual int SubScore() const = 0;
    virtual void Display(ILeaderboardRowViewVisitor& visitor) const = 0;
};

// Base of the entries that show their owner's team beside the name; team rows and team member rows
// do without it.
class ILeaderboardEntryWithTeam : public ILeaderboardEntry {
public:
    std::string TeamEmblem, TeamName, TeamId;
};

class LeaderboardEntryPlayer final : public ILeaderboardEntryWithTeam {
public:
    int Level = 0, Stars = 0;
    int Score() const override { return Level; }
    int SubScore() const override { return Stars; }
    // The same line stands in each entry class on purpose: the overload is picked by the static
    // type of *this, which a shared base could not supply.
    void Display(ILeaderboardRowViewVisitor& visitor) const override { visitor.SetData(*this); }
};

class LeaderboardEntryFriend final : public ILeaderboardEntryWithTeam {
public:
    int Level = 0, Stars = 0;
    std::string FacebookAvatar;
    int Score() const override { return Level; }
    int SubScore() const override { return Stars; }
    void Display(ILeaderboardRowViewVisitor& visitor) const override { visitor.SetData(*this); }
};

class LeaderboardEntryTeam final : public ILeaderboardEntry {
public:
    int TeamScore = 0, TeamSubScore = 0;
    std::string Emblem;
    int Score() const override { return TeamScore; }
    int SubScore() const override { return TeamSubScore; }
    void Display(ILeaderboardRowViewVisitor& visitor) const override { visitor.SetData(*this); }
};

class LeaderboardEntryTeamPlayer final : public ILeaderboardEntry {
public:
    int Level = 0, Stars = 0;
    TeamUserRole Role = TeamUserRole::None;
    std::string RoleBadge;
    int Score() const override { return Level; }
    int SubScore() const override { return Stars; }
    void Display(ILeaderboardRowViewVisitor& visitor) const override { visitor.SetData(*this); }
};

struct LeaderboardSelection {
    // Holds a copy of the row, shared by the whole program, so it stays valid when the boards
    // replace their rows. Empty until something sets it.
    static inline std::optional<VexorLeaderboardRecord> SelectedRecord;
};

/// Always the same region, for tests of what the region names.
class MockUserRegionService final : public IUserRegionService {
public:
    // LeaderboardIdLocal returns this code unchanged, so a manager given this service has "TR" as
    // its regional player board.
    std::string UserRegionCode() override { return "TR"; }
};

}  // namespace glimmer::online
