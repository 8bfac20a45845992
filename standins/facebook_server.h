#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmer::standins {

class StandIns;

struct FacebookUser {
    std::string id, name, email;
    /// Drawn from assets/art/balls/freed_*.svg, on a background of `background`.
    std::string figure, background;
};

/// The player on this computer, who logs in through the login page, and the friends who play the game too.
const FacebookUser& FacebookOwner();
std::span<const FacebookUser> FacebookFriends();

/// The tokens that the login page has handed out, kept on disk so that a login outlives a restart. Used only on the
/// stand-ins' thread.
class FacebookTokens {
public:
    FacebookTokens(const StandIns& standIns);
    ~FacebookTokens();

    /// Whose token it is, as Graph's /me tells: also for the other stand-ins, which check a token as their real
    /// services do. Nothing for a token that is unknown, expired or revoked.
    std::optional<FacebookUser> UserOf(std::string_view token);
    std::string Issue(const FacebookUser& user, std::string_view app, std::string_view scopes);
    /// Ends the app's access: that token and every other of its user for its app.
    void Revoke(std::string_view token);

    static constexpr int LifetimeDays = 60;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

/// The header in which the login page wants the secret of the setting "facebook.loginSecret", without which it refuses.
/// Lower case, as the server hands headers to the services.
inline constexpr std::string_view FacebookLoginSecretHeader = "x-login-secret";

/// The service "facebook": the login page that the game's login screen stands for, and the Graph calls for the
/// player, the friends and their pictures. Any version prefix such as "/v13.0" is taken, or none.
void ServeFacebook(StandIns& standIns);

}  // namespace glimmer::standins
