/*
 * Fetches the player's friends after a backend login and fills in their pictures and levels as the
 * answers arrive. GetFriends builds the list first, then starts two separate requests: pictures,
 * matched by Facebook id, and levels, matched by backend player id. Each answer writes its own
 * field of the shared FriendData, so their order does not matter. Answers may outlive the
 * controller, so the code that handles them checks that it still exists.
 */
#include "cloud/friends/network_friend_controller.h"

#include "cloud/friends/avatar_manager.h"
#include "cloud/login/facebook_connection_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "platform/services/cloud_backend.h"

namespace glimmer::cloud {
namespace {

// Turns a missing or non-text value into an empty string, so that callers test for emptiness and
// not for the type.
std::string Text(const Json& value) {
    return value.IsString() ? value.AsString() : "";
}

}  // namespace

void PlayFabFriendsManager::GetFriends(std::function<void(std::map<std::string, std::string>)> callback) {
    // The callback is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while the captures would die with this temporary lambda at the first suspension.
    [](std::function<void(std::map<std::string, std::string>)> hear) -> Task<> {
        const CloudReply reply = co_await CloudBackend::GetFriendsList();
        // After a failure the callback is not called, so the friends' list stays as it was.
        if (!reply.Succeeded()) co_return Log::Error(reply.error->Report());
        std::map<std::string, std::string> friends;
        for (const Json& friendInfo : reply.data["Friends"].Items()) {
            const std::string facebookId = Text(friendInfo["FacebookInfo"]["FacebookId"]);
            const std::string playerId = Text(friendInfo["FriendPlayFabId"]);
            // A friend needs both ids, as each later request matches by one of them. For a
            // repeated Facebook id, emplace keeps the first entry.
            if (!facebookId.empty() && !playerId.empty()) friends.emplace(facebookId, playerId);
        }
        hear(std::move(friends));
    }(std::move(callback));
}

void PlayFabFriendsManager::PlaceFriendsPositionsOnMap(std::function<void(std::map<std::string, int>)> callback) {
    [](std::function<void(std::map<std::string, int>)> hear) -> Task<> {
        const CloudReply reply = co_await CloudBackend::GetFriendLeaderboard("Level");
        if (!reply.Succeeded()) co_return Log::Error(reply.error->Report());
        std::map<std::string, int> levels;
        for (const Json& entry : reply.data["Leaderboard"].Items()) {
            // An entry without a number is left out of the map, so PlaceFriends leaves that
            // friend's level alone.
            if (entry["StatValue"].IsNumber()) levels[Text(entry["PlayFabId"])] = entry["StatValue"].AsInt();
        }
        hear(std::move(levels));
    }(std::move(callback));
}

void NetworkFriendController::OnCreate() {
    friendsManager = std::make_unique<PlayFabFriendsManager>();
}

void NetworkFriendController::OnStart() {
    FacebookConnectionManager* facebook = FacebookConnectionManager::Instance();
    // GetFriends is virtual, so for a NetworkFriendManager a login runs its override, which also
    // updates the avatars.
    facebook->OnDataCarrierConnect.Subscribe(this, [this] { GetFriends(); });
    FacebookConnectionManager::FriendsPictureAnswered.Subscribe(this, &NetworkFriendController::OnFriendsPicture);
    eventRegistered = true;
}

void NetworkFriendController::OnDestroy() {
    // Still false if the component is destroyed before it started; then there is nothing to take
    // back.
    if (!eventRegistered) return;
    if (FacebookConnectionManager::Instance())
        FacebookConnectionManager::Instance()->OnDataCarrierConnect.Unsubscribe(this);
}

void NetworkFriendController::GetFriends() {
    friendsManager->GetFriends([self = Ref(this)](std::map<std::string, std::string> friends) {
        if (!self) return;
        for (const auto& [facebookId, playerId] : friends) {
            auto friendData = std::make_shared<FriendData>();
            friendData->userID = playerId;
            friendData->FacebookID = facebookId;
            Log::Info("<color=#009933>.{} user friend's Id for challange , ={} </color>", "NetworkFriendManager",
                      friendData->userID);
            self->Friends.push_back(std::move(friendData));
        }
        // Both requests come after the list is filled, because their answers look friends up in
        // it.
        FacebookConnectionManager::Instance()->GetFriendsPicture();
        self->PlaceFriends();
    });
}

void NetworkFriendController::PlaceFriends() {
    Log::Info("<color=#33FF99>{}.place friends </color>", "NetworkFriendManager");
    friendsManager->PlaceFriendsPositionsOnMap([self = Ref(this)](std::map<std::string, int> levels) {
        if (!self) return;
        for (const std::shared_ptr<FriendData>& friendData : self->Friends) {
            // A friend missing from the answer keeps the present level. If the answer holds just A
            // with 12, A gets 12 and a new friend B stays at 0.
            if (const auto found = levels.find(friendData->userID); found != levels.end()) {
                friendData->level = found->second;
            }
        }
    });
}

void NetworkFriendController::OnFriendsPicture(const GraphResult& result) {
    // An answer with neither content nor error is dropped silently.
    if (result.rawResult.empty() && result.error.empty()) return;
    if (!result.error.empty()) return Log::Error("inside RequestFriendsCallback error{}", result.error);
    Log::Error("inside RequestFriendsCallback success?");
    const Json& data = result.json["data"];
    if (!data.IsArray() || Friends.empty()) return;
    for (const Json& entry : data.Items()) {
        const Json& url = entry["picture"]["data"]["url"];
        // One entry without an address ends the pass. Downloads started for the entries before it
        // carry on.
        if (!url.IsString()) {
            Log::Error("inside RequestFriendsCallback catch, before result.Error");
            return Log::Error("An entry without its picture's address");
        }
        GetPictureByURL(url.AsString(), Text(entry["id"]));
    }
}

void NetworkFriendController::GetPictureByURL(std::string url, std::string facebookId) {
    // Goes through the shared instance that NetworkFriendManager sets on creation; without one,
    // the request is dropped.
    if (Instance) Instance->DownloadPicture(std::move(url), std::move(facebookId));
}

// Both strings are taken by value, so that the coroutine owns them; facebookId is still needed
// after the wait.
Task<> NetworkFriendController::DownloadPicture(std::string url, std::string facebookId) {
    const GraphResult picture = co_await FacebookClient::DownloadPicture(std::move(url));
    // The component may have been destroyed during the download, so this check precedes any use of
    // Friends.
    if (!IsAlive()) co_return;
    if (!picture.error.empty() || !picture.texture) co_return Log::Error("A friend's picture: {}", picture.error);
    // Searched for after the download, since a logout may have emptied the list meanwhile. The
    // picture is then dropped.
    const auto found =
        std::ranges::find(Friends, facebookId, [](const auto& friendData) { return friendData->FacebookID; });
    if (found != Friends.end()) (*found)->picture = picture.texture;
}

void NetworkFriendManager::OnCreate() {
    // A duplicate stops here, before it makes a friendsManager of its own.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    NetworkFriendController::OnCreate();
}

void NetworkFriendManager::OnStart() {
    NetworkFriendController::OnStart();
    // The avatar manager stands in the first scene already; this makes one only where it doesn't.
    if (!AvatarManager::Instance) SceneObject::Create("AvatarManager").Add<AvatarManager>();
}

void NetworkFriendManager::GetFriends() {
    NetworkFriendController::GetFriends();
    // The call above only starts the request, so this works with the friends known at that moment.
    // Those who arrive later get their avatars at a following scene load.
    if (AvatarManager::Instance) AvatarManager::Instance->SetFriendAvatars();
}

}  // namespace glimmer::cloud
