#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/graphics/art.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"

namespace glimmer::cloud {

/// A Facebook friend who plays too.
struct FriendData {
    std::string userID;  ///< the backend player id
    std::string FacebookID;
    /// None until downloaded.
    Art picture;
    /// The friend's "Level" statistic: the last opened level plus one; 0 until known.
    int level = 0;
    Ref<SceneObject> avatar;
};

class IFriendsManager {
public:
    virtual ~IFriendsManager() = default;
    /// Facebook id to backend player id.
    virtual void GetFriends(std::function<void(std::map<std::string, std::string>)> callback) = 0;
    /// Backend player id to level.
    virtual void PlaceFriendsPositionsOnMap(std::function<void(std::map<std::string, int>)> callback) = 0;
    virtual void Logout() = 0;
};

class PlayFabFriendsManager final : public IFriendsManager {
public:
    void GetFriends(std::function<void(std::map<std::string, std::string>)> callback) override;
    void PlaceFriendsPositionsOnMap(std::function<void(std::map<std::string, int>)> callback) override;
    void Logout() override {}
};

}  // namespace glimmer::cloud
