#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glimmer::standins::game_server {

struct FacebookProfile {
    std::string id, name, pictureUrl;
};

/// Asks the Graph API at `graphUrl` (plain HTTP, such as a stand-in's on loopback) whose token this is, as the real
/// server does. Nothing when the token is refused, the answer makes no sense, or nobody answers within seconds.
std::optional<FacebookProfile> AskFacebookWhoseToken(const std::string& graphUrl, const std::string& token);
/// The Facebook ids of the token holder's friends who use the game: the first page.
std::vector<std::string> AskFacebookForFriends(const std::string& graphUrl, const std::string& token);

}  // namespace glimmer::standins::game_server
