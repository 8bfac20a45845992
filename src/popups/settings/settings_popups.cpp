/*
 * Lays out the settings popups of a level and of the map, and the page of links that the map's one
 * opens. Both settings popups build their content through SettingsDialog, which binds the labels
 * and grey twins that OnEnable then fills, so the layout must exist before the popup is enabled.
 * Buttons carry only a role; what a tap does is decided outside the layout. Sound and music state
 * is not stored here: it is read from SettingsManager, whose events make an open popup read it
 * again.
 */
#include "popups/settings/settings_popups.h"

#include "gameplay/level/in_game_manager.h"
#include "popups/level/play_popup_base.h"
#include "popups/popup_parts.h"
#include "popups/settings/settings_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

constexpr float SwitchSide = 190, WideButton = 560;

/// A green disc, which its grey twin covers while the switch is off.
Widget AudioSwitch(const std::string& name, const std::string& icon, Phrase caption, Buttons role,
                   Ref<SceneObject>* offIcon) {
    // The twin is a child stretched over the button, so showing or hiding this one object changes
    // the look while the button and its role stay the same. Its icon is 190 * 0.62 = 117.8 across
    // and sits 190 * 0.03 = 5.7 from the centre.
    const Widget off = Icon("kit/round_grey")
                           .Named("Off")
                           .Stretch()
                           .Bind(offIcon)
                           .With({Icon(icon + "_off", SwitchSide * 0.62f).At(Anchor::Center, {0, SwitchSide * 0.03f})});
    return Column({IconButton(icon, Hue::Green, SwitchSide).Named(name).With({off}).Add<ButtonListeners>(role),
                   Paragraph(std::move(caption))},
                  8)
        .Width(300);
}

Widget PageButton(Caption caption, Hue hue, Art icon, std::string name, Buttons role) {
    return TextButton(std::move(caption), hue, std::move(icon))
        .Named(std::move(name))
        .FillWidth()
        .Add<ButtonListeners>(role);
}

Widget SupportButton() {
    return LinkButton(Phrase("Report a problem"))
        .Named("Support")
        .Add<ButtonListeners>(Buttons::Button_GameSettingsSupport);
}

}  // namespace

// Puts the switches before the caller's buttons and the small print after them, so callers pass
// only what lies between. The pause menu thus reads: switches, CONTINUE, QUIT, support link,
// version and player id.
Widget SettingsPopup::SettingsDialog(Caption title, Widgets buttons) {
    buttons.insert(
        buttons.begin(),
        Well({AudioSwitch("Music", "icons/music", Phrase("Music"), Buttons::Button_GameSettingsMusicOff, &musicOffIcon),
              AudioSwitch("Sound", "icons/sound", Phrase("Sound"), Buttons::Button_GameSettingsSoundOff,
                          &soundOffIcon)}));
    buttons.push_back(Row({Note(&versionText).FontSize(32), Note(&playFabIDText).FontSize(32)}));
    return Dialog(std::move(title), std::move(buttons));
}

void SettingsPopup::OnEnable() {
    PopupEnums::OnEnable();
    versionText->SetText(SettingsManager::GetVersionId());
    playFabIDText->SetText(SettingsManager::GetUserId());
    // With no id the label is hidden as a whole, and the version stands alone in the row.
    playFabIDText->Object().SetActive(!SettingsManager::GetUserId().empty());
    // The events tell only of changes from now on, so the present state has to be shown once by
    // hand.
    ShowSwitches();
    // The new value is ignored, because ShowSwitches reads both switches afresh. Passing `this` is
    // what lets OnDisable take off just this popup's handlers.
    SettingsManager::Instance->OnSoundChange.Subscribe(this, [this](bool) { ShowSwitches(); });
    SettingsManager::Instance->OnMusicChange.Subscribe(this, [this](bool) { ShowSwitches(); });
}

void SettingsPopup::OnDisable() {
    PopupEnums::OnDisable();
    // The manager may go before the popup does. Its events are its own members and go with it, so
    // nothing is left to unsubscribe.
    if (!SettingsManager::Instance) return;
    SettingsManager::Instance->OnSoundChange.Unsubscribe(this);
    SettingsManager::Instance->OnMusicChange.Unsubscribe(this);
}

void SettingsPopup::ShowSwitches() {
    soundOffIcon->SetActive(!SettingsManager::IsSoundStatusEnabled());
    musicOffIcon->SetActive(!SettingsManager::IsMusicStatusEnabled());
}

Widget GameSettingsUI::Layout() {
    const Widget dialog = SettingsDialog(
        Phrase("PAUSED"),
        {
            MainButton(Phrase("CONTINUE")).MinWidth(WideButton).Add<ButtonListeners>(Buttons::Button_Close),
            TextButton(Phrase("QUIT"), Hue::Red, "icons/home").Named("Quit").Add<ButtonListeners>(Buttons::Button_Quit),
            SupportButton(),
        });
    return WithCast(dialog, {Character("chick", "idle", 1.3f)});
}

// Resuming sits here and not on the CONTINUE button, so every way of closing the popup gets the
// level going again. While the scene ends, the first test fails and InGameManager is not touched
// at all.
void GameSettingsUI::OnDisable() {
    using namespace gameplay;
    SettingsPopup::OnDisable();
    // A turn may have won or lost the level behind the popup.
    if (!IsSceneEnding() && InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Paused)) {
        InGameManager::Instance->SetCurrentGameState(GameStatus::Playing);
    }
}

Widget MapSettingsUI::Layout() {
    const Widget info = TextButton(Phrase("ABOUT US"), Hue::Blue, "icons/info").Named("Info").MinWidth(WideButton);
    Widgets buttons{Widget(info).Add<ButtonListeners>(Buttons::Button_MapSettingsInfo),
                    SupportButton().MinWidth(WideButton)};
    // An unset std::function throws when called, so the section is added only once something has
    // been put there.
    if (AccountSection) buttons.push_back(AccountSection().MinWidth(WideButton));
    return WithCast(SettingsDialog(Phrase("SETTINGS"), std::move(buttons)), {Character("chick", "idle", 1.3f)});
}

void MapSettingsUI::OnEnable() {
    SettingsPopup::OnEnable();
    SettingsManager::Instance->OnInfoPopupOpen.Subscribe(this, &MapSettingsUI::OpenInfoPopup);
    SettingsManager::Instance->OnClose.Subscribe(this, &MapSettingsUI::CloseMenuSettings);
}

void MapSettingsUI::OnDisable() {
    SettingsPopup::OnDisable();
    // The same test in the base class returns only from the base's OnDisable, so it has to be made
    // again here.
    if (!SettingsManager::Instance) return;
    SettingsManager::Instance->OnInfoPopupOpen.Unsubscribe(this);
    SettingsManager::Instance->OnClose.Unsubscribe(this);
}

void MapSettingsUI::OpenInfoPopup() {
    // Opened on top of the settings, which stay in the stack beneath.
    PopupManager::Instance->OpenPopupAdditively(PopupReferenceHolderMap::FollowUs());
}

Widget FollowUsPopup::Layout() {
    using enum Buttons;
    return Dialog(Phrase("FOLLOW US"),
                  {
                      Icon("kit/logo").Size(520, 290),
                      PageButton(Phrase("Our story"), Hue::Orange, "icons/video", "Story", Button_Story),
                      PageButton("Facebook", Hue::Blue, "icons/thumbs_up", "Facebook", Button_Facebook),
                      PageButton("Instagram", Hue::Violet, "icons/heart", "Instagram", Button_Instagram),
                      PageButton("Twitter", Hue::Blue, "icons/chick", "Twitter", Button_Twitter),
                      Row({LinkButton(Phrase("Privacy Policy"))
                               .Named("Privacy")
                               .FillWidth()
                               .Add<ButtonListeners>(Button_PrivacyPolicy),
                           LinkButton(Phrase("Terms & Conditions"))
                               .Named("Terms")
                               .FillWidth()
                               .Add<ButtonListeners>(Button_TermsConditions)},
                          0)
                          .FillWidth(),
                  });
}

}  // namespace glimmer::popups
