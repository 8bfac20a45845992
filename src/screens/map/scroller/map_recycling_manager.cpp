/*
 * Holds the parsed map and fills the scroll view's cells from it. The map is taken at creation or,
 * failing that, asked for again by a routine that then settles the sprite limits, files the
 * waiting friends and populates the view. SetCell starts a Fill, which waits for a usable
 * background, configures the cell if it still wants that pattern, and then reports whether the
 * first locked level's pattern came or went. Avatars are placed afresh each frame, on buttons
 * looked up through the same cells.
 */
#include "screens/map/scroller/map_recycling_manager.h"

#include "content/download/level_bundle_downloader.h"
#include "content/download/loader_ui.h"
#include "content/unlock/level_unlock_manager2.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_cell.h"
#include "screens/map/scroller/recycling_scroll_view.h"

namespace glimmer::ui {

using content::LevelBundleDownloader;

int MapRecyclingManager::MaxReachedPatternIndex() {
    return std::max(Preferences::GetInt(LevelBundleDownloader::MaxReachedPatternKey), 1);
}

// Stores a lower number as well, so a caller that must not lose ground passes the maximum, as Fill
// does.
void MapRecyclingManager::SetMaxReachedPatternIndex(int sprite) {
    if (sprite != MaxReachedPatternIndex()) Preferences::SetInt(LevelBundleDownloader::MaxReachedPatternKey, sprite);
}

void MapRecyclingManager::OnCreate() {
    ClaimSlot(Instance, Duplicate::TakesOver);
    TakeMap(ContentClient::Load(LevelBundleDownloader::FullMapAssetKey));
    Log::Info("initialized MapData. is null? ({})", GetItemCount() == 0 ? "True" : "False");
    scrollView->DataSource = this;
    // Without a map there is nothing to draw, and every probe would wait on the store.
    if (GetItemCount() > 0) sprites.DetermineLimits();
    cloud::FriendAvatar::PictureShown.Subscribe(this, &MapRecyclingManager::AddFriendDetails);
}

void MapRecyclingManager::OnStart() {
    if (GetItemCount() > 0) return;
    if (missingNotice) missingNotice->SetActive(true);
    StartRoutine(AwaitMap());
}

// Parse throws before the assignment, so a refused text leaves `mapData` as it was. An empty text
// parses to no patterns and counts as no map, which keeps AwaitMap asking.
bool MapRecyclingManager::TakeMap(const ContentHandle& load) {
    try {
        if (load.Succeeded()) mapData = MapPatternAsset::Parse(load.Bytes());
    } catch (const std::invalid_argument& error) {
        Log::Error("The map was refused: {}", error.what());
    }
    return GetItemCount() > 0;
}

Routine MapRecyclingManager::AwaitMap() {
    Log::Warning("The map is not on the device; it is asked for every {} s", MapRetrySeconds);
    for (;;) {
        co_await WaitFor::Seconds(MapRetrySeconds);
        const ContentHandle load = ContentClient::LoadAsync(LevelBundleDownloader::FullMapAssetKey);
        co_await load;
        if (TakeMap(load)) break;
    }
    Log::Info("The map has come");
    if (missingNotice) missingNotice->SetActive(false);
    sprites.DetermineLimits();
    for (const Ref<cloud::FriendAvatar>& avatar : std::exchange(unfiledFriends, {})) {
        if (avatar) AddFriendDetails(*avatar);
    }
    scrollView->Populate();
}

// The first friend filed under a pattern keeps it; later ones are passed over, as are those whose
// level the map lacks.
void MapRecyclingManager::AddFriendDetails(cloud::FriendAvatar& avatar) {
    if (GetItemCount() == 0) {
        unfiledFriends.emplace_back(&avatar);
        return;
    }
    const PatternInfo* pattern = FindPatternOfLevel(avatar.Level());
    if (!pattern || FriendsData.contains(pattern->ID)) return;
    FriendsData.emplace(pattern->ID, &avatar);
    CheckShowingFriend();
}

void MapRecyclingManager::CheckShowingFriend() {
    // Each is hidden or placed once, so that none flickers.
    for (const auto& [id, avatar] : FriendsData) {
        if (!avatar) continue;
        const Ref<MapLevel> button =
            IsTheCurrentPageIsLoaded(id) ? GetLevelButton(avatar->Level()).Data() : Ref<MapLevel>();
        button ? avatar->SetPosition(button->Object().Position()) : avatar->HideAvatar();
    }
}

void MapRecyclingManager::LateUpdate() {
    if (!FriendsData.empty()) CheckShowingFriend();
}

void MapRecyclingManager::LogMapData() {
    if (std::exchange(loggedMapData, true)) return;
    Log::Info("Logging map data...");
    Log::Info(GetItemCount() == 0 ? "MapData == null? true"
                                  : "MapData == null? false\nMapData.PatternInfos == null? False");
    for (int position = 0; const PatternInfo& pattern : mapData.PatternInfos) {
        Log::Info("Map pattern #{}: {}-{}", position++, pattern.startIndex, pattern.endIndex);
    }
}

// The search needs `endIndex` to rise with the position, which Parse ensures. With patterns 1-10
// and 11-25, level 11 finds the second; level 0 finds the first but fails the check of its start,
// and level 26 finds none.
const PatternInfo* MapRecyclingManager::FindPatternOfLevel(int level) const {
    const auto found = std::ranges::lower_bound(mapData.PatternInfos, level, {}, &PatternInfo::endIndex);
    return found != mapData.PatternInfos.end() && found->startIndex <= level ? &*found : nullptr;
}

// The map must not be empty. Patterns run without gaps from level 1, so a clamped level is sure to
// be found and the pointer is never null.
const PatternInfo& MapRecyclingManager::NearestPattern(int level) const {
    return *FindPatternOfLevel(std::clamp(level, 1, mapData.PatternInfos.back().endIndex));
}

// Turns an id, counted from the top, into a position, counted from the bottom: of three patterns,
// id 2 is at position 0 and id 0 at position 2.
const PatternInfo* MapRecyclingManager::FindPattern(int id) const {
    return id >= 0 && id < GetItemCount() ? &mapData.PatternInfos[GetItemCount() - id - 1] : nullptr;
}

const PatternInfo& MapRecyclingManager::FindFirstPatternOfSprite(int sprite) const {
    return mapData.PatternInfos.at(std::max(std::min(sprite, GetItemCount()) - 1, 0));
}

int MapRecyclingManager::GetCellId(int level) const {
    if (const PatternInfo* pattern = FindPatternOfLevel(level)) return pattern->ID;
    Log::Error("Try to fix gri screen! (level={}): no pattern holds it", level);
    return 0;
}

// Ids shrink upwards, hence the minus one. With ids 2, 1 and 0 for levels 1-10, 11-20 and 21-30
// and level 10 unlocked, level 11 lies in pattern 1 and the result is 0. It is -1 once the first
// locked level is in the top pattern, and also without a map.
int MapRecyclingManager::GetLastAvailablePatternIndex() const {
    return GetItemCount() == 0 ? -1
                               : NearestPattern(content::LevelUnlockManager2::Instance->UnlockedLevel() + 1).ID - 1;
}

// Goes by the pattern a cell shows, not the one it awaits. Cells without a pattern share the id
// NoPattern, which therefore never matches.
Result<Ref<MapCell>> MapRecyclingManager::GetCellById(int id) const {
    for (const Ref<MapCell>& cell : scrollView->Cells()) {
        if (cell->cellIndex == id && id != MapCell::NoPattern) return {cell, true};
    }
    return Result<Ref<MapCell>>::Failure();
}

SceneObject* MapRecyclingManager::GetTransformOfThePattern(int id) const {
    const Ref<MapCell> cell = GetCellById(id).Data();
    return cell ? &cell->Object() : nullptr;
}

Result<Ref<MapLevel>> MapRecyclingManager::GetLevelButton(int level) const {
    const PatternInfo* pattern = FindPatternOfLevel(level);
    const Ref<MapCell> cell = pattern ? GetCellById(pattern->ID).Data() : Ref<MapCell>();
    if (!cell) return Result<Ref<MapLevel>>::Failure();
    // Buttons lie in the order of levels: level 13 in a pattern that starts at 11 is button 2.
    return {cell->LevelBtns[level - pattern->startIndex], true};
}

// The index must be that of a pattern, from 0 to GetItemCount() - 1. Await goes first because Fill
// later compares the cell's `awaitedIndex` with this index.
void MapRecyclingManager::SetCell(MapCell& cell, int index) {
    cell.Await(*FindPattern(index));
    StartRoutine(Fill(cell, index));
}

Routine MapRecyclingManager::Fill(Ref<MapCell> cell, int index) {
    // The reference outlasts the wait below, as `mapData` is replaced only while it has no
    // patterns.
    const PatternInfo& pattern = *FindPattern(index);
    SetMaxReachedPatternIndex(std::max(MaxReachedPatternIndex(), pattern.atlasedSprite));

    const bool usable = MapSprites::IsUsable(pattern.atlasedSprite);
    const int sprite = usable ? pattern.atlasedSprite : sprites.LoopedSprite(pattern.atlasedSprite);
    const ContentHandle load = sprites.Request(sprite);
    if (usable && !load.IsDone()) {
        loading->TrackOperation(load);
        co_await load;
    }
    if (load.Status() == ContentStatus::Failed) {
        // A failure is only logged, and the cell is configured all the same, so its buttons can be
        // found.
        Log::Error(load.Error().empty() ? "Failed to load map sprite." : "Failed to load map sprite: " + load.Error());
    } else if (!usable || sprite <= sprites.localSpriteLimit + 1) {
        // Only while there is no gap below it: stand-ins are drawn from all up to the limit.
        sprites.localSpriteLimit = std::max(sprites.localSpriteLimit, sprite);
    }
    loading->StopTracking();

    // A fling may have carried the cell on meanwhile.
    if (cell->awaitedIndex != index || cell->cellIndex == index) co_return;
    cell->ConfigureCell(pattern, index, sprite);
    OnMapCellConfigured.Raise(pattern);
    UpdateLastPatternState(index);
}

// Leaving is noticed only here, when some other pattern has been filled and no cell shows the last
// one any more.
void MapRecyclingManager::UpdateLastPatternState(int filledId) {
    const int lastId = GetLastAvailablePatternIndex() + 1;
    if (filledId == lastId) {
        Log::Info("Show the Cloud");
        // Set before the event, so that listeners who ask for ScreenRatio get the one for the last
        // pattern.
        isLastAvailblePatternIsLoaded = true;
        OnLastPatternIsLoaded.Raise();
    } else if (isLastAvailblePatternIsLoaded && !IsTheCurrentPageIsLoaded(lastId)) {
        isLastAvailblePatternIsLoaded = false;
        OnLastPatternIsUnLoaded.Raise();
    }
}

}  // namespace glimmer::ui
