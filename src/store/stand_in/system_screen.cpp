/*
 * Runs a screen on its own canvas over the game until the player's yes or no completes the task
 * that `Show` returned. Creation and destruction keep the shared count behind `IsShowing`.
 * `Update` adds up unscaled time, which drives the fade and the rise even when game time is slowed
 * or stopped, so a subclass that overrides it must call it.
 */
#include "store/stand_in/system_screen.h"

#include "platform/runtime/time.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/device_back_manager.h"

namespace glimmer::store {
namespace {

constexpr int OverTheCurtain = 2000;
constexpr float FadeSeconds = 0.15f;
constexpr float RiseSeconds = 0.25f, RiseDistance = 120;

}  // namespace

SceneObject& SystemScreen::CreateCanvas(std::string name) {
    SceneObject& canvas = Canvas::Create(std::move(name), SortingLayer::Overlay, OverTheCurtain);
    // The system's own screen lies over the whole window, the game's strips and all.
    canvas.Require<Canvas>().coversBand = true;
    // A change of scene must not take the screen away while its caller still waits for an answer.
    canvas.KeepAcrossScenes();
    return canvas;
}

void SystemScreen::OnCreate() {
    ++showing;
    // The back key counts as a no, like "Cancel".
    ui::DeviceBackManager::OnCapturedBack.Subscribe(this, [this] { Answer(false); });
}

void SystemScreen::OnDestroy() {
    --showing;
}

Widget SystemScreen::Sheet(SheetContent content) {
    using namespace ui;
    const Widget heading =
        Row({
                Icon("kit/app_icon", 170),
                Column({Heading("Glimmer Drop"), Note(std::move(content.service))}, 0).Align(Anchor::Left).FillWidth(),
            })
            .FillWidth();
    std::vector<Widget> rows{heading, Divider()};
    for (Widget& part : content.subject) rows.push_back(std::move(part));
    rows.push_back(Well({Icon("icons/privacy", 110), Paragraph(std::move(content.notice)).FontSize(44).FillWidth()}));
    rows.push_back(Row({
        TextButton(Phrase("Cancel"), Hue::Grey).Named("Cancel").Width(420).OnClick(this, [this] { Answer(false); }),
        TextButton(std::move(content.yes), content.yesHue)
            .Named(std::move(content.yesName))
            .Width(420)
            .OnClick(this, [this] { Answer(true); }),
    }));
    const Widget card = Card(std::move(rows)).Width(1000).Padding({56, 48, 56, 64}).Spacing(28).Bind(&sheet);
    return Box({Solid(Theme::Dim).Stretch(), Stack({card}).Dock(Anchor::Bottom, {0, 48})}).Named("Sheet").Stretch();
}

void SystemScreen::Update() {
    age += Time::UnscaledDelta();
    face->Require<WidgetGroup>().alpha = std::min(age / FadeSeconds, 1.0f);
    // Bound only by `Sheet`; a screen with a layout of its own just fades in.
    if (sheet) {
        // The part of the rise still to go, squared below so that the card slows as it arrives.
        // After 0.125 seconds it is 0.5, which leaves an offset of -30 out of -120.
        const float left = 1 - std::min(age / RiseSeconds, 1.0f);
        sheet->SetLocalPosition({0, -RiseDistance * left * left});
    }
}

void SystemScreen::Answer(bool yes) {
    Object().Destroy();
    answer.SetResult(yes);
}

}  // namespace glimmer::store
