#pragma once

#include <memory>
#include <vector>

#include "cloud/friends/friend_data.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/widgets/image.h"

namespace glimmer::cloud {

/// The friends' avatars on the map. There is one for the whole run, so it also counts the runs.
class AvatarManager : public Component {
public:
    /// The plain key that holds the number of runs so far, this one included once the manager has started.
    static constexpr std::string_view SessionKey = "Session";

    static inline Ref<AvatarManager> Instance;
    std::vector<Ref<SceneObject>> avatars;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    /// Makes one avatar per friend when their numbers differ, and shows them on map scenes only.
    void SetFriendAvatars();
    void ClearAvatars();

private:
    void CreateAvatar(const std::shared_ptr<FriendData>& friendData);
};

/// One friend on the map, shown once the friend's picture has come.
class FriendAvatar final : public Component {
public:
    /// The map files an avatar under the pattern of the friend's level when it hears this.
    static inline Event<FriendAvatar&> PictureShown;
    static constexpr Vec2 Offset{0, 190};

    Ref<Image> image;
    std::shared_ptr<FriendData> friendData;
    Ref<SceneObject> _childCanvas;

    const FriendData* GetFriendData() const { return friendData.get(); }
    /// The friend's level, 0 while unknown.
    int Level() const { return friendData ? friendData->level : 0; }

    void OnStart() override;
    void ShowPicture() {}
    Routine WaitForPicture();
    void SetPosition(Vec2 position);
    void HideAvatar();
};

}  // namespace glimmer::cloud
