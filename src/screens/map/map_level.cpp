/*
 * Builds the map's level buttons and gives them the look and click action that the player's
 * progress calls for. AddTo makes a hidden button, SetLevelID fits it to a level and may be called
 * again for another one, and Clear hides it. A click on an open level stores it as the open level
 * and shows the play popup, while a click on a coming-soon level shows the new-levels popup.
 */
#include "screens/map/map_level.h"

#include "content/levels/level_system_finder.h"
#include "content/unlock/level_unlock_manager2.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "popups/level/menu_play_popup.h"
#include "screens/map/levels_map.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {
namespace {

const Art LockedLook = "map/level_locked", OpenLook = "map/level_open", NextLook = "map/level_next";
const Art StarLooks[] = {"map/stars_0", "map/stars_1", "map/stars_2", "map/stars_3"};
constexpr int MostStars = 3;
constexpr float ButtonSide = 132;
/// The older map's popups carry this tag.
constexpr std::string_view PopupTag = "UI";

}  // namespace

MapLevel& MapLevel::AddTo(SceneObject& parent) {
    SceneObject& object = parent.AddChild("Level");
    object.SetActive(false);
    auto& level = object.Add<MapLevel>();
    // clang-format off
    Box({
        Box({Icon("kit/rays", 400).Tinted(Color::Hex(0xfff3b0)).Add<Spin>(-20.0f), Icon("kit/glow", 300).Add<Pulse>(0.12f)})
            .Named("Halo").Hidden().Bind(&level.halo),
        Box({
            Icon(LockedLook).Bind(&level.buttonRenderer),
            Text(&level.LevelNumberTxt, Theme::Number).FontSize(52).Size(106, 70).At(Anchor::Center, {0, 5}),
            Icon(StarLooks[0]).At(Anchor::Center, {0, 68}).Bind(&level.starRenderer).Bind(&level.SolidStarsHoster),
            Icon("icons/lock", 84).At(Anchor::Center, {44, -44}).Bind(&level.Lock),
        }).Named("Face").Bind(&level.face),
    }).Size(ButtonSide, ButtonSide).BlocksPointer().Add<Button>().Bind(&level.Btn).BuildOn(object);
    // clang-format on
    level.Btn->Used.Subscribe(&level, PlayClick);
    RectTransform::Of(object).LayOutNow();
    return level;
}

void MapLevel::Clear() {
    Number = 0;
    Object().SetActive(false);
}

void MapLevel::SetLevelID(int levelID) {
    const int unlocked = content::LevelUnlockManager2::Instance->UnlockedLevel();
    const int completed = StaticPlayerPref::LastOpenedLevel();
    // With 50 levels unlocked and 12 completed, level 13 is next, 14 to 50 are locked, 51 is
    // coming soon and 52 is hidden. With all 50 completed, level 51 would be both next and coming
    // soon; coming soon wins, so it gets the lock and no halo.
    const bool isComingSoon = levelID == unlocked + 1, isNext = levelID == completed + 1 && !isComingSoon;

    Number = levelID;
    Object().name = fmt::format("Level{}", levelID);
    Object().SetActive(levelID <= unlocked + 1);
    ResetScale();
    LevelNumberTxt->SetNumber(levelID);
    // The button may have stood for another level. Without the clearing, handlers would pile up
    // and one click would run several of them.
    Btn->Clicked.Clear();
    Btn->Clicked.Subscribe(this, isComingSoon ? &MapLevel::ShowCommingSoonPopup : &MapLevel::ShowMenu);
    Lock->SetActive(isComingSoon);
    halo->SetActive(isNext);

    IsLocked = isComingSoon || levelID > completed + 1;
    UpdateButtonRenderer(IsLocked);
    // Must follow UpdateButtonRenderer, which has just set the open look on this unlocked level.
    if (isNext) buttonRenderer->SetSprite(NextLook);

    // A completed level without a saved entry shows no star picture, whereas an entry of 0 shows
    // the first one.
    const bool hasStars = !isComingSoon && levelID <= completed && LevelStarController::LevelStars().contains(levelID);
    starRenderer->SetEnabled(hasStars);
    if (hasStars) UpdateStars(LevelStarController::TryGetLevelStarValue(levelID));
}

void MapLevel::ShowMenu() {
    if (IsLocked) return;
    // The level is stored and its data loaded before the popup for it is requested.
    SetOpenLevel(Number);
    PopupManager::Instance->OpenPopup(popups::MenuPlayPopup::GetMenuPlayOrNoConnectionForLevel(Number));
}

void MapLevel::ShowCommingSoonPopup() {
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::NewLevels2());
}

void MapLevel::SetOpenLevel(int levelNumber) {
    StaticPlayerPref::SetOpenLevel(levelNumber);
    content::LevelSystemFinder::LoadDataFromLocal();
}

void MapLevel::OpenLevelForAutomatedTest(int openLevel) {
    if (SceneObject* popup = Scenes::FindWithTag(PopupTag)) popup->SetActive(false);
    ResetScale();
    LevelsMap::OnLevelSelected(openLevel);
}

void MapLevel::UpdateButtonRenderer(bool isLocked) {
    buttonRenderer->SetSprite(isLocked ? LockedLook : OpenLook);
}

void MapLevel::UpdateStars(int starsCount) {
    // The clamp keeps the index inside the four pictures: 5 stars show "map/stars_3" and -1 shows
    // "map/stars_0".
    starRenderer->SetSprite(StarLooks[std::clamp(starsCount, 0, MostStars)]);
}

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    IsLocked = isLocked;
    UpdateButtonRenderer(isLocked);
    UpdateStars(starsCount);
}

void MapLevel::UpdateStarsType(StarsType type) {
    // AddTo binds SolidStarsHoster but not StarsHoster, so buttons made there rely on this null
    // test.
    if (StarsHoster) StarsHoster->SetActive(type == StarsType::Separated);
    if (SolidStarsHoster) SolidStarsHoster->SetActive(type == StarsType::Solid);
}

void MapLevel::Scale(float factor) {
    face->SetLocalScale(factor);
}

void MapLevel::OnPointerEnter(const PointerEvent&) {
    // Growing and shrinking ask whether clicks are enabled, but the up and exit handlers reset the
    // scale without asking. A button scaled before clicks were disabled thus still returns to its
    // size.
    if (LevelsMap::GetIsClickEnabled()) Scale(OverScale);
}

void MapLevel::OnPointerDown(const PointerEvent&) {
    if (LevelsMap::GetIsClickEnabled()) Scale(ClickScale);
}

void MapLevel::OnPointerClick(const PointerEvent&) {
    // With a Btn, clicks are handled through its Clicked event; going on here would select the
    // level a second way.
    if (Btn) return;
    // An object with the popup tag blocks the selection, and only its name is logged.
    if (const SceneObject* popup = Scenes::FindWithTag(PopupTag)) return Log::Info("UI windows : {}", popup->name);
    Log::Info("LevelsMap GetIsClickEnable :{}", LevelsMap::GetIsClickEnabled() ? "True" : "False");
    if (LevelsMap::GetIsClickEnabled()) LevelsMap::OnLevelSelected(Number);
}

}  // namespace glimmer::ui
