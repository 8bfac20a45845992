#pragma once

#include <memory>
#include <vector>

#include "cloud/friends/friend_data.h"
#include "platform/runtime/component.h"
#include "platform/services/facebook_client.h"

namespace glimmer::cloud {

/// The player's Facebook friends who play, with their pictures and levels. Fetched after every backend login through
/// Facebook; emptied by a Facebook logout.
class NetworkFriendController : public Component {
public:
    static inline Ref<NetworkFriendController> Instance;

    /// Shared with their avatars.
    std::vector<std::shared_ptr<FriendData>> Friends;
    std::unique_ptr<IFriendsManager> friendsManager;
    bool eventRegistered = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    virtual void GetFriends();

    /// Downloads one picture into the friend with that Facebook id.
    static void GetPictureByURL(std::string url, std::string facebookId);

private:
    void PlaceFriends();
    void OnFriendsPicture(const GraphResult& result);
    Task<> DownloadPicture(std::string url, std::string facebookId);
};

/// The game's friends' controller, for the whole run.
class NetworkFriendManager final : public NetworkFriendController {
public:
    void OnCreate() override;
    void OnStart() override;
    void GetFriends() override;
};

}  // namespace glimmer::cloud
