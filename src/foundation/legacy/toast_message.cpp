/*
 * Shows one toast at a time on an overlay canvas that survives scene changes, and starts a timer
 * for each that removes it.
 */
#include "foundation/legacy/toast_message.h"

#include "platform/widgets/canvas.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline foundation {

namespace {

constexpr double ShortSeconds = 2;
constexpr float MaxTextWidth = 860;
constexpr Vec2 AboveBottom{0, 200};
constexpr Color Shade = Color::Hex(0x202020, 0.85f);
const Insets Margin{40, 24};

// Each timer holds its own toast, not the component's current one. If a second toast comes after
// 1.5 s, the first timer finds its own gone at 2 s, and the second stays until 3.5 s.
Task<> RemoveLater(Ref<SceneObject> toast) {
    co_await WaitFor::RealSeconds(ShortSeconds);
    if (toast) toast->Destroy();
}

}  // namespace

void ToastMessage::showToastOnUiThread(std::string text) {
    toastString = std::move(text);
    if (toast) toast->Destroy();
    toast = Canvas::Create("Toast", SortingLayer::Overlay);
    toast->KeepAcrossScenes();
    // Rich text is off, so markup in the message is shown as it is written.
    Stack({Solid(Shade).Stretch(), Text(toastString, {.richText = false}).MaxWidth(MaxTextWidth)})
        .Padding(Margin)
        .Dock(Anchor::Bottom, AboveBottom)
        .AddTo(*toast);
    RemoveLater(toast);
}

}  // namespace glimmer::inline foundation
