#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/runtime/task.h"
#include "platform/text/json_value.h"

namespace glimmer::inline platform {

/// How a login ended. `rawResult` never holds the access token.
struct FacebookLoginResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;
};

/// A Graph answer: `json` for data, `texture` for a picture; `error` when neither came.
struct GraphResult {
    std::string error;
    std::string rawResult;
    Json json;
    Art texture;
};

/// The Facebook login and Graph calls, at "facebook.loginUrl" and "facebook.graphUrl" for the app "social.appId". The
/// login page is `SignInPage`. The access token and the user id are kept in the secret store, so a login lasts until a
/// logout or a refused token.
class FacebookClient {
public:
    static constexpr double TimeoutSeconds = 15;
    static constexpr size_t MaxPictureBytes = size_t{2} << 20;

    static bool IsInitialized();
    /// `onHideUnity` hears whether the game is showing, as a dialog comes and goes.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static void ActivateApp();

    static bool IsLoggedIn();
    static std::string UserId();
    /// Empty when not logged in.
    static std::string AccessToken();

    static Task<FacebookLoginResult> LogInWithReadPermissions(std::vector<std::string> permissions);
    static void LogOut();

    /// `path` relative to the Graph host, such as "me/friends?fields=id". A picture's address is followed to the
    /// image, which may only be http(s) and at most MaxPictureBytes.
    static Task<GraphResult> Get(std::string path);
    /// A picture at an address that a Graph answer handed out, with the same limits.
    static Task<GraphResult> DownloadPicture(std::string url);

    /// The app-request dialog, which asks friends to play; it is kept in the local service record.
    static void AppRequest(std::string message, std::string title);

private:
    static inline std::function<void(bool)> hideListener;
};

}  // namespace glimmer::inline platform
