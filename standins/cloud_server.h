#pragma once

namespace glimmer::standins {

class StandIns;

/// The service "cloud", with the further mode "nostatistics", in which the title lets no client post statistics.
/// It speaks the cloud backend's public protocol for the calls the game makes: the logins with a Facebook token of the
/// Facebook stand-in or an Apple identity token, user data, statistics, friends and their leaderboard, the title's
/// script "deletePlayer", and the entity files, whose uploads and downloads go to addresses on itself. Over TLS and
/// plain HTTP on two ports, with its state in an SQLite file of the user folder.
void ServeCloud(StandIns& standIns);

}  // namespace glimmer::standins
