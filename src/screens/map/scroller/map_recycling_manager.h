#pragma once

#include <map>

#include "cloud/friends/avatar_manager.h"
#include "foundation/util/result.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "screens/map/scroller/map_pattern_asset.h"
#include "screens/map/scroller/map_sprites.h"

namespace glimmer::content {
class LoaderUI;
}

namespace glimmer::ui {

class MapCell;
class MapLevel;
class RecyclingScrollView;

/// How far up the screen the last unlocked level's button rests, as a share of its height, by the screen's shape.
struct RestingRatios {
    float tablet = 0.15f, lowResolutionPhone = 0.25f, normalResolution = 0.4f;

    static bool IsTablet();
    float ForScreen() const;
};

/// The world map: it fills the scroll view's cells with patterns, finds level buttons, and slides to the player.
class MapRecyclingManager final : public Component {
public:
    static inline Ref<MapRecyclingManager> Instance;

    static inline Event<const PatternInfo&> OnMapCellConfigured;
    /// The pattern of the first locked level has come into a cell, or has left it.
    static inline Event<> OnLastPatternIsLoaded, OnLastPatternIsUnLoaded;

    Ref<RecyclingScrollView> scrollView;
    Ref<content::LoaderUI> loading;
    Ref<SceneObject> DragInput;
    /// Says so while the map has not come, which it is asked for again until it does.
    Ref<SceneObject> missingNotice;
    static constexpr double MapRetrySeconds = 3;

    /// Where a slide leaves the open level's button, unless the end of the map is near.
    float normalLevelRatio = 0.3f;
    RestingRatios lastPatternRatios;
    /// World units a frame, while the destination is out of sight.
    int scrollSpeed = 6;
    float PatternHeight = 0;
    /// How far the player icon is shifted at each recycling. It rides on its button here, and needs none.
    float Threshold = 0;
    /// Ends the recycling one pattern earlier.
    bool isAboveLastPattern = false;
    MapSprites sprites;
    /// The friends' avatars by the id of the pattern that holds their level, one a pattern.
    std::map<int, Ref<cloud::FriendAvatar>> FriendsData;

    /// The highest background that any cell has asked for; downloads run ahead of it.
    static int MaxReachedPatternIndex();
    static void SetMaxReachedPatternIndex(int sprite);

    /// Without patterns if it couldn't be loaded.
    const MapPatternAsset& MapData() const { return mapData; }
    void LogMapData();
    const PatternInfo* FindPatternOfLevel(int level) const;
    const PatternInfo* FindPattern(int id) const;
    const PatternInfo& FindFirstPatternOfSprite(int sprite) const;
    /// 0, the top pattern, for a level that the map lacks.
    int GetCellId(int level) const;
    /// The pattern above that of the first locked level.
    int GetLastAvailablePatternIndex() const;
    bool IsLastAvailblePatternIsLoaded() const { return isLastAvailblePatternIsLoaded; }

    /// These fail while no cell shows the pattern.
    Result<Ref<MapLevel>> GetLevelButton(int level) const;
    Result<Ref<MapCell>> GetCellById(int id) const;
    bool IsTheCurrentPageIsLoaded(int id) const { return GetCellById(id).IsSuccessful(); }
    SceneObject* GetTransformOfThePattern(int id) const;

    /// For the scroll view and its cells.
    int GetItemCount() const { return static_cast<int>(mapData.PatternInfos.size()); }
    void SetCell(MapCell& cell, int index);
    Art GetPatternSprite(int spriteIndex) { return sprites.Get(spriteIndex); }
    int FirstPatternOfPool() const;
    /// The content position that shows the open level where a slide would leave it.
    float OpeningOffset() const;

    /// Ends when the open level's pattern is in sight; the centring goes on by itself.
    RoutineHandle SlideToCurrentLevelID();
    /// The same, and seats the player icon.
    void FirstSlide();
    /// The share of the screen's height at which a slide leaves the open level's button.
    float ScreenRatio() const;
    void ToggleSlidingUp(bool canSlideUp);
    /// Off, the map stands still until it is swiped upwards.
    void ControllSliding(bool on);

    /// Files a friend's avatar under the pattern of the friend's level, unless that pattern has one.
    void AddFriendDetails(cloud::FriendAvatar& avatar);
    /// Hides every filed avatar, then places those whose level's button is on screen beside it.
    void CheckShowingFriend();

    void OnCreate() override;
    void OnStart() override;
    /// The avatars follow the buttons as the map scrolls.
    void LateUpdate() override;

private:
    /// Whether the load gave a map.
    bool TakeMap(const ContentHandle& load);
    /// Until the map comes, then fills the cells as at the start.
    Routine AwaitMap();
    /// The pattern of a level, or the one at the nearer end of the map.
    const PatternInfo& NearestPattern(int level) const;
    Routine Fill(Ref<MapCell> cell, int index);
    void UpdateLastPatternState(int filledId);
    Routine Slide(int id);
    Routine SlideAndSeatIcon();
    Routine FineSlide(int id);

    MapPatternAsset mapData;
    /// Those whose level the map could not place yet.
    std::vector<Ref<cloud::FriendAvatar>> unfiledFriends;
    RoutineHandle coarseSlide, fineSlide;
    bool isLastAvailblePatternIsLoaded = false, loggedMapData = false;
};

}  // namespace glimmer::ui
