#include "store/stand_in/system_screen.h"

#include "platform/runtime/time.h"
#include "platform/widgets/canvas.h"
#include "ui/popup_stack/device_back_manager.h"

namespace glimmer::store {
namespace {

constexpr int OverTheCurtain = 2000;
constexpr float FadeSeconds = 0.15f;

}  // namespace

SceneObject& SystemScreen::CreateCanvas(std::string name) {
    SceneObject& canvas = Canvas::Create(std::move(name), SortingLayer::Overlay, OverTheCurtain);
    canvas.KeepAcrossScenes();
    return canvas;
}

void SystemScreen::OnCreate() {
    ui::DeviceBackManager::OnCapturedBack.Subscribe(this, [this] { Answer(false); });
}

void SystemScreen::Update() {
    age += Time::UnscaledDelta();
    face->Require<WidgetGroup>().alpha = std::min(age / FadeSeconds, 1.0f);
}

void SystemScreen::Answer(bool yes) {
    Object().Destroy();
    answer.SetResult(yes);
}

}  // namespace glimmer::store
