/*
 * Draws columns of test buttons over the map or a level and runs what they are pressed for.
 * DemoOverlay owns the canvas, and its subclasses supply the rows through the virtual Column. A
 * press changes a field or runs an action, then Redraw destroys the canvas and builds the column
 * again from the fields, so state lives in the overlay and not in the widgets. Typing in a number
 * field is the exception: it changes just one caption. Two small scene aids at the end only write
 * to the log.
 */
#include "screens/legacy/demo_overlays.h"

#include <fmt/format.h>

#include "content/unlock/level_unlock_manager.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/language/language_setter.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "screens/map/levels_map.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/kit/kit.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

namespace {

bool InGame() {
    return SceneController::IsCurrentSceneGame();
}

/// Label and name of each language the overlays offer.
using Languages = std::vector<std::pair<const char*, const char*>>;

// Built at the first call and kept for good, so callers may hold the reference. The second text of
// a pair is what SetLanguage receives.
const Languages& MapLanguages() {
    static const Languages languages{{"ENGLISH", "English"},      {"TURKISH", "Turkish"}, {"CHINESE", "Chinese"},
                                     {"FRENCH", "French"},        {"SPANISH", "Spanish"}, {"JAPANESE", "Japanese"},
                                     {"PORTUGUES", "Portuguese"}, {"KOREAN", "Korean"},   {"RUSSIAN", "Russian"},
                                     {"ARABIC", "Arabic"},        {"GERMAN", "German"}};
    return languages;
}

// Differs from the map's list: Italian is in, while Russian, Arabic and German are out.
const Languages& GameLanguages() {
    static const Languages languages{{"ENGLISH", "English"},      {"TURKISH", "Turkish"}, {"CHINESE", "Chinese"},
                                     {"FRENCH", "French"},        {"SPANISH", "Spanish"}, {"JAPANESE", "Japanese"},
                                     {"PORTUGUES", "Portuguese"}, {"KOREAN", "Korean"},   {"ITALIAN", "Italian"}};
    return languages;
}

void AddGems() {
    economy::GemManager::SetGems(economy::GemManager::Gems() + 500);
}

void AddLife() {
    economy::LifeManager::AddLife(1);
}

// With no single lives left, or no manager, the press spends nothing.
void DetractLife() {
    if (economy::LifeManager::SingleLifeCount() != 0 && economy::LifeManager::Instance) {
        economy::LifeManager::Instance->SpendLife();
    }
}

}  // namespace

// What all three share.

std::string DemoOverlay::StarsKey(int level) const {
    // The number is padded to at least three digits: 7 gives "Level.007.StarsCount" and 1234 stays
    // whole.
    return fmt::format("Level.{:03}.StarsCount", level);
}

// The key comes from the virtual StarsKey, so an overlay that overrides it can call this and still
// write under its own keys.
void DemoOverlay::SaveStars(int level, int stars) const {
    Preferences::SetInt(StarsKey(level), stars);
}

// Each subscription made here has this overlay as its owner and is undone in OnDisable. A new one
// needs its counterpart there, or it would still call a disabled overlay.
void DemoOverlay::OnEnable() {
    Log::Info("Subscribe to events.");
    LevelsMap::LevelSelected.Subscribe(this, &DemoOverlay::OnLevelSelected);
    LevelsMap::LevelReached.Subscribe(this, &DemoOverlay::OnLevelReached);
    if (YesButton) YesButton->Clicked.Subscribe(this, [this] { OnYes(); });
    if (NoButton) NoButton->Clicked.Subscribe(this, [this] { OnNo(); });
    Redraw();
}

void DemoOverlay::OnDisable() {
    Log::Info("Unsubscribe from events.");
    LevelsMap::LevelSelected.Unsubscribe(this);
    LevelsMap::LevelReached.Unsubscribe(this);
    if (YesButton) YesButton->Clicked.Unsubscribe(this);
    if (NoButton) NoButton->Clicked.Unsubscribe(this);
    // Emptying the reference before the destruction means that drawn never names a canvas already
    // being destroyed.
    if (drawn) std::exchange(drawn, nullptr)->Destroy();
}

void DemoOverlay::OnLevelReached(int number) {
    Log::Info("Level {} reached.", number);
}

void DemoOverlay::OnLevelSelected(int number) {
    // Kept only while the map asks for confirmation, as the number is for OnYes, which goes to
    // that level.
    if (LevelsMap::Instance && LevelsMap::GetIsConfirmationEnabled()) SelectedLevelNumber = number;
}

void DemoOverlay::OnYes() {
    if (ConfirmationView) ConfirmationView->SetActive(false);
    LevelsMap::GoToLevel(SelectedLevelNumber);
}

void DemoOverlay::OnNo() {
    if (ConfirmationView) ConfirmationView->SetActive(false);
}

void DemoOverlay::Redraw() {
    if (drawn) std::exchange(drawn, nullptr)->Destroy();
    SceneObject& canvas = Canvas::Create("DemoOverlay", SortingLayer::Overlay);
    drawn = &canvas;
    // The outer Column is the layout function, qualified because the member of that name hides it
    // here. The inner one is the subclass's list of rows.
    glimmer::Column(Column(), 10).Dock(Anchor::TopLeft, {20, -200}).AddTo(canvas);
}

// The flag is held by reference and must outlive the button, so pass a field of the overlay and
// not a local. The caption is fixed when the row is built; the redraw after the flip brings the
// opposite one.
Widget DemoOverlay::Toggle(std::string caption, bool& flag) {
    return SmallButton(caption, Hue::Blue).Size(ButtonWidth, ToggleHeight).OnClick(this, [this, &flag] {
        flag = !flag;
        Redraw();
    });
}

// The action runs before the redraw, so captions built from the state already show its effect,
// such as the new language in a toggle's caption.
Widget DemoOverlay::Action(const std::string& caption, std::function<void()> action) {
    return SmallButton(caption, Hue::Green)
        .Named(caption)
        .Size(ButtonWidth, ActionHeight)
        .OnClick(this, [this, action = std::move(action)] {
            action();
            Redraw();
        });
}

Widget DemoOverlay::NumberField(const std::string& label, const std::string& name, int& value) {
    // The label takes 400 - 160 = 240 and the field 160, with no gap, which makes the row as wide
    // as a button.
    return Row({Text(label, Theme::LightNote).Width(ButtonWidth - 160),
                TextField(nullptr).Named(name).Width(160).Set<TextInput>([this, &value](TextInput& field) {
                    field.characterLimit = 10;
                    field.SetTextWithoutNotify(std::to_string(value));
                    // The number is stored at each change of the text, with no need to submit. It
                    // lands in the overlay's own field, so it survives the next redraw.
                    field.Changed.Subscribe(this, [this, &value](const std::string& text) {
                        if (const auto number = TryParse<int>(text)) value = *number;
                        OnNumbersChanged();
                    });
                })},
               0);
}

// Changes the caption in place. A redraw here would destroy the field that is being typed in.
void DemoOverlay::OnNumbersChanged() {
    if (countedCaption) countedCaption->SetText(CountedCaption());
}

std::string TestLevelGUI::CountedCaption() const {
    return fmt::format("Complete {} level", _levelNumber);
}

// Follows the list that is open, as each binds a different button to countedCaption: the reward
// round's while the flag is set, the level's otherwise.
std::string TestLevelGUIReward::CountedCaption() const {
    return _isShowLanguage ? fmt::format("RG Number {}", _RewardGameNumber) : TestLevelGUI::CountedCaption();
}

// Two steps: the first switches the running game, the second stores the choice among the player's
// preferences.
void DemoOverlay::SetLanguage(const std::string& name) {
    Localization::SetCurrentLanguage(name);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::GameLanguage, name);
}

// The map's and a level's.

Widgets TestLevelGUI::Column() {
    Widgets rows;
    // One list is shown at a time. The open list has only its own closing toggle, and this one
    // wins if both flags are set. With both clear, the column is just the two opening toggles.
    if (_isShowLanguage) {
        rows.push_back(OtherToggle());
        for (Widget& row : OtherList()) rows.push_back(std::move(row));
        return rows;
    }
    if (_isShow) {
        rows.push_back(Toggle("Hide API tests", _isShow));
        for (Widget& row : Actions()) rows.push_back(std::move(row));
        return rows;
    }
    rows.push_back(Toggle("Show API tests", _isShow));
    rows.push_back(OtherToggle());
    return rows;
}

Widget TestLevelGUI::OtherToggle() {
    return Toggle(_isShowLanguage ? "Hide Change Language" : "Change Language (" + GameLanguage() + ")",
                  _isShowLanguage);
}

Widgets TestLevelGUI::OtherList() {
    Widgets rows;
    for (const auto& [label, name] : MapLanguages()) {
        // The lambda owns a copy of the name as a string, ready for SetLanguage whenever the press
        // comes.
        rows.push_back(Action(label, [this, name = std::string(name)] { SetLanguage(name); }));
    }
    return rows;
}

Widgets TestLevelGUI::Actions() {
    Widgets rows;
    // The fields serve the map's actions below, so a level does without them. The stars field also
    // needs a map that has stars enabled; without it the actions use the count already held, 3 at
    // first.
    if (!InGame()) {
        rows.push_back(NumberField("Level number:", "LevelNumber", _levelNumber));
        if (LevelsMap::Instance && LevelsMap::IsStarsEnabled())
            rows.push_back(NumberField("Stars count:", "StarsCount", _starsCount));
    }
    if (InGame()) {
        rows.push_back(Action("Add 500 Gems", AddGems));
        rows.push_back(Action("Add 1 Lifes", AddLife));
        rows.push_back(Action("Detract 1 Lifes", DetractLife));
        rows.push_back(Action("Game Over", [] {
            // The moves go to zero before the losing sequence starts, so it begins with none left.
            // Each manager is checked by itself, and the sound plays even if both are absent.
            if (gameplay::GameplayDataManager::Instance) gameplay::GameplayDataManager::Instance->SetRemainingMoves(0);
            if (gameplay::GameLooperManager::Instance) gameplay::GameLooperManager::Instance->StartLoseActions();
            AudioManager::PlaySound(GameAudioNames::GameLoseEffect);
        }));
        rows.push_back(Action("Game Win", [] {
            if (gameplay::GameLooperManager::Instance) gameplay::GameLooperManager::Instance->StartWinActions();
        }));
        rows.push_back(Action("Colorball Add", [] {
            shooting::BoosterManager::AddBoosterAmount(economy::BoostType::ColorBallBoost, 10);
        }));
        rows.push_back(Action(
            "Fireball Add", [] { shooting::BoosterManager::AddBoosterAmount(economy::BoostType::FireBallBoost, 10); }));
        return rows;
    }
    // The menu gets no actions, only the fields added above.
    if (SceneController::IsCurrentSceneMenu()) return rows;

    rows.push_back(Action("Complete all  levels", [this] {
        const SceneObject* levels = Scenes::Find("Levels");
        // Without an object named "Levels" the count is 0, the loop does not run and no stars are
        // saved.
        const int count = levels ? static_cast<int>(levels->Children().size()) : 0;
        for (int level = 1; level < count; ++level) SaveStars(level, _starsCount);
    }));
    // The number is read at the press, not when the row is built, so a freshly typed one counts.
    // With 5 typed and 3 stars, levels 1 to 5 each get 3. The bound caption is what
    // OnNumbersChanged rewrites.
    rows.push_back(Action(fmt::format("Complete {} level", _levelNumber), [this] {
                       for (int level = 1; level <= _levelNumber; ++level) SaveStars(level, _starsCount);
                   }).Bind(&countedCaption));
    rows.push_back(Action("Add 500 Gems", AddGems));
    rows.push_back(Action("Add 1 Lifes", AddLife));
    rows.push_back(Action("Detract 1 Lifes", DetractLife));
    // The call is virtual, so the reward map's overlay clears in its own way from the same button.
    rows.push_back(Action("PlayerPrefs CLEAR ALL", [this] { ClearAllPreferences(); }));
    rows.push_back(Action("Clear all progress", [] { LevelsMap::ClearAllProgress(); }));
    rows.push_back(Action("Open Next Stage", [] {
        if (content::LevelUnlockManager::instance) content::LevelUnlockManager::instance->updateStage();
    }));
    return rows;
}

void TestLevelGUI::ClearAllPreferences() {
    economy::LifeManager::SetUnlimitedLifeActive(false);
    // The language is copied out before the deletion and put back after it. Reading it later would
    // find the preferences already gone.
    const std::string language = GameLanguage();
    Preferences::DeleteAll();
    Preferences::Save();
    SetLanguage(language);
}

// The reward map's.

std::string TestLevelGUIReward::StarsKey(int level) const {
    // The "R_" prefix keeps these stars from overwriting those of the regular level with the same
    // number.
    return fmt::format("R_Level.{:03}.StarsCount", level);
}

void TestLevelGUIReward::SaveStars(int level, int stars) const {
    Log::Info("Stars count {} of level {} saved.", stars, level);
    DemoOverlay::SaveStars(level, stars);
}

void TestLevelGUIReward::ClearAllPreferences() {
    Preferences::DeleteAll();
    Preferences::Save();
}

// The inherited flag opens the reward round's list here, so the base Column works unchanged.
Widget TestLevelGUIReward::OtherToggle() {
    return Toggle(_isShowLanguage ? "Hide RewardGameNumber" : "Change Reward Game Number", _isShowLanguage);
}

Widgets TestLevelGUIReward::OtherList() {
    Widgets rows;
    // In a level the open list is empty, which leaves just the toggle that closes it.
    if (InGame()) return rows;
    rows.push_back(NumberField("Reward Game Number:", "RewardGameNumber", _RewardGameNumber));
    rows.push_back(Action(fmt::format("RG Number {}", _RewardGameNumber), [this] {
                       features::RewardMapManager::Instance()->SetRewardIndex(_RewardGameNumber);
                   }).Bind(&countedCaption));
    return rows;
}

// The language alone.

void TestGameLanguage::SaveStars(int level, int stars) const {
    Log::Info("Stars count {} of level {} saved.", stars, level);
    DemoOverlay::SaveStars(level, stars);
}

Widgets TestGameLanguage::Column() {
    Widgets rows;
    if (!_isShowLanguage) {
        // The second button is given no action: it only displays the language. After a choice the
        // list stays open, and the name shows once it is closed.
        rows.push_back(Row({Toggle("Show Change Languages", _isShowLanguage),
                            SmallButton("Current Language: " + GameLanguage(), Hue::Blue)
                                .Named("CurrentLanguage")
                                .Size(ButtonWidth, ToggleHeight)},
                           4));
        return rows;
    }
    rows.push_back(Toggle("Hide Change Languages", _isShowLanguage));
    for (const auto& [label, name] : GameLanguages()) {
        rows.push_back(Action(label, [this, name = std::string(name)] { SetLanguage(name); }));
    }
    return rows;
}

// Editor aids.

void FindButtonsWithOnClick::FindInScene() {
    for (Button* button : Scenes::FindAll<Button>()) {
        // Only BoundClicked is asked, so a listener on Clicked alone does not put a button in the
        // log.
        if (button->BoundClicked.HasSubscribers()) Log::Info("Button with event(s): {}", button->Object().name);
    }
}

// The enable, disable and destroy overrides all report through here, with the event's name telling
// them apart.
void OnEnableFinder::Report(std::string_view event, std::string_view /*colour*/) const {
    Log::Info("{} got triggered from : {} !. Please remove after use! ", event, Object().name);
}

}  // namespace glimmer::ui
