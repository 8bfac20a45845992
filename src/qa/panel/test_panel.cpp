/*
 * Lays out the testers' popup and hands its events to the scene's TestManager. Layout stacks the
 * access-code group, the strip of section buttons and an area with one hidden page per PanelPage
 * value, and binds them into the manager. OnEnable then has the manager fill the texts, which
 * needs those bindings. The functions at the end register the popup and find the one that belongs
 * to the current scene.
 */
#include "qa/panel/test_panel.h"

#include "qa/panel/test_manager.h"
#include "qa/panel/test_pages.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {

using namespace ui;

namespace {

// Four buttons of 236 with three gaps of 12 make a row of 980.
constexpr int SectionColumns = 4;
constexpr float SectionWidth = 236;

// This group and SectionStrip test passwordActive in opposite senses, so exactly one of them is
// visible after a build. Hidden gets the value at that moment; a later change of the flag has to
// be shown through lockPassword and sections.
Widget LockGroup(TestManager& manager) {
    return Column(
               {
                   Text(Phrase("Access code"), Theme::Light),
                   TextField(&manager.input, std::string(TestManager::PasswordPlaceholder))
                       .Named("Password")
                       .Set<TextInput>([](TextInput& field) { field.masked = true; }),
                   Text("", Theme::LightNote).TextColor(Theme::Gold).Named("LockStatus").Bind(&manager.lockStatusText),
                   SmallButton(Phrase("Enter"))
                       .Named("ActiveTest")
                       .Width(360)
                       .OnClick(&manager, [&manager] { manager.ActiveTest(); }),
               },
               30)
        .Padding({60, 40})
        .Named("LockPassword")
        .Hidden(TestManager::passwordActive)
        .Bind(&manager.lockPassword);
}

// This loop and the one in PageArea run over the same indices in the same order, so a button and
// its page hold the same place in genericObject and sectionObject. Keep the two loops alike.
Widget SectionStrip(TestManager& manager) {
    Widgets buttons;
    for (int index = 0; index < PanelPageCount; ++index) {
        const auto page = static_cast<PanelPage>(index);
        buttons.push_back(SmallButton(Phrase(std::string(SectionCaption(page))), Hue::Blue)
                              .Named(std::string(SectionButtonName(page)))
                              .Width(SectionWidth)
                              .Bind(&manager.genericObject)
                              .Then([&manager](SceneObject& button) {
                                  // Subscribed once the object exists, because Generics wants the
                                  // pressed button itself.
                                  button.Get<Button>()->Clicked.Subscribe(
                                      &manager, [&manager, &button] { manager.Generics(button); });
                              }));
    }
    return Column({Grid(SectionColumns, std::move(buttons), 12),
                   SmallButton(Phrase("Leave tester mode"), Hue::Red)
                       .Named("ClearTestPlayer")
                       .OnClick(&manager, [&manager] { manager.ClearTestPlayer(); })},
                  16)
        .Named("Sections")
        .Hidden(!TestManager::passwordActive)
        .Bind(&manager.sections);
}

// The pages lie over one another and are built together, hidden, at each open. Fields of a page
// that is not in sight are therefore bound as well.
Widget PageArea(TestManager& manager) {
    Widgets pages;
    for (int index = 0; index < PanelPageCount; ++index) {
        const auto page = static_cast<PanelPage>(index);
        pages.push_back(PageBody(page).Named(std::string(SectionCaption(page))).Hidden().Bind(&manager.sectionObject));
    }
    return Stack(std::move(pages)).FillWidth().FillHeight().Named("Pages");
}

}  // namespace

Widget TestPanel::Layout() {
    TestManager& manager = *TestManager::Instance;
    // Both lists are collected anew by the Bind calls below. Entries left from an earlier open
    // would stand in front and point at the former widgets.
    manager.genericObject.clear();
    manager.sectionObject.clear();
    return Page(Phrase("TEST PANEL"), {LockGroup(manager), SectionStrip(manager), PageArea(manager)})
        .Named("TestPanel")
        .Bind(&manager.panel);
}

void TestPanel::OnEnable() {
    PopupEnums::OnEnable();
    TestManager::Instance->FillPanelTexts();
}

// The device's back key and the close button end in the same TestManager::Close, so leaving the
// panel has one path.
void TestPanel::OnDeviceBack() {
    TestManager::Instance->Close();
}

void TestPanel::OnCloseButton() {
    TestManager::Instance->Close();
}

void RegisterTestPanel() {
    // The preview sets the flag that Layout reads, so the section strip shows in place of the code
    // field; previewShown then opens the Map page, since the pages are built hidden.
    PopupCatalogue::Add<TestPanel>(
        PopupRole::TestPanel, In::Menu | In::Map | In::RewardMap | In::Game,
        {.motion = {},
         .dimming = 0.4f,
         .preview = [] { TestManager::passwordActive = true; },
         .previewShown = [](SceneObject&) { TestManager::Instance->ShowPage(PanelPage::Map); },
         .previewSeconds = 1});
}

const Popup* PopupInThisScene(PopupRole role) {
    if (SceneController::IsCurrentSceneMenu()) return FindPopup(role, In::Menu);
    if (SceneController::IsCurrentSceneGame()) return FindPopup(role, In::Game);
    // Asked before the general map test, so that a scene answering to both gets the reward map's
    // popup.
    if (SceneController::IsCurrentSceneMapReward()) return FindPopup(role, In::RewardMap);
    if (SceneController::IsCurrentSceneMapAny()) return FindPopup(role, In::Map);
    return nullptr;
}

const Popup* TestPanelPopup() {
    return PopupInThisScene(PopupRole::TestPanel);
}

}  // namespace glimmer::qa
