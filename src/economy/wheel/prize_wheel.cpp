#include "economy/wheel/prize_wheel.h"

#include <cmath>
#include <numbers>

#include "economy/gifts/gift_look.h"
#include "foundation/audio/audio_manager.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "ui/kit/kit.h"

namespace glimmer::economy {
namespace {

constexpr float FullTurn = 360, Sector = FullTurn / PrizeWheel::SectorCount;
constexpr float SpinSeconds = 4, WholeTurns = 5;
constexpr float PrizeRadius = 245, PrizeSide = 180;
/// How far a peg knocks the pointer aside, and how fast it swings back, in degrees and degrees a second.
constexpr float PointerKick = 26, PointerReturn = 170;
constexpr double IdleBlink = 0.6, SpinBlink = 0.12;
constexpr SoundOptions PegSound{.pitch = 2, .volume = 0.6f};

int PegsBefore(float angle) {
    return static_cast<int>((Sector / 2 - angle) / Sector);
}

}  // namespace

Widget PrizeWheel::Layout(const std::vector<GiftClass>& gifts) {
    Widgets cells;
    for (int i = 0; i < SectorCount; ++i) {
        const GiftClass& gift = gifts.at(i);
        const std::string amount = (GiftTypeExtension::IsUnlimited(gift.giftType) ? "" : "+") + GiftAmountText(gift);
        const float radians = 2 * std::numbers::pi_v<float> * i / SectorCount;
        cells.push_back(ui::Gift(GiftIcon(gift.giftType), amount, PrizeSide)
                            .At(Anchor::Center, Vec2(std::sin(radians), std::cos(radians)) * PrizeRadius)
                            .Rotate(-Sector * i));
    }
    const Widget wheel = Box({
        Icon("kit/rays", 1400).Tinted(Color::Hex(0xfff3b0, 0.5f)).At(Anchor::Center).Add<ui::Spin>(-10.0f),
        Icon("rewards/wheel_stand").At(Anchor::Center, {0, -480}),
        Icon("rewards/wheel_face").With(std::move(cells)).At(Anchor::Center).Named("Circle"),
        Icon("rewards/wheel_rim").At(Anchor::Center),
        Icon("rewards/wheel_lights").At(Anchor::Center).Named("Lights"),
        Icon("rewards/wheel_hub").At(Anchor::Center),
        Icon("rewards/wheel_pointer").Pivot({0.5f, 0.7f}).At(Anchor::Center, {0, 452}).Named("Pointer"),
    });
    return Box({Widget(wheel).Named("Wheel").At(Anchor::Center, {0, 55}).Add<PrizeWheel>()}).Size(890, 1110);
}

void PrizeWheel::OnCreate() {
    Circle = Object().Find("Circle");
    pointer = Object().Find("Pointer");
    lights = Object().Find("Lights");
}

void PrizeWheel::Spin() {
    elapsed = 0;
    finalAngle = -(Sector * (Random::Range(0, SectorCount) + 1) + WholeTurns * FullTurn);
    pegsPassed = PegsBefore(startAngle);
    isStarted = true;
    AudioManager::PlaySound(GameAudioNames::DailyRewardSpin);
}

void PrizeWheel::Update() {
    lights->SetActive(static_cast<long long>(Time::Unscaled() / (isStarted ? SpinBlink : IdleBlink)) % 2 == 0);
    pointer->SetLocalRotation(std::max(pointer->LocalRotation() - PointerReturn * Time::Delta(), 0.0f));
    if (isStarted) Turn();
}

void PrizeWheel::Turn() {
    elapsed += Time::Delta();
    const float a = std::min(elapsed / SpinSeconds, 1.0f);
    const float angle = std::lerp(startAngle, finalAngle, std::clamp(a * a * a * (a * (6 * a - 15) + 10), 0.0f, 1.0f));
    Circle->SetLocalRotation(angle);
    if (const int pegs = PegsBefore(angle); std::exchange(pegsPassed, pegs) != pegs) {
        pointer->SetLocalRotation(PointerKick);
        AudioManager::PlaySound(MapAudioNames::DailyEvent_Dart_Bar_Hit, PegSound);
    }
    if (elapsed <= SpinSeconds) return;

    isStarted = false;
    startAngle = std::fmod(finalAngle, FullTurn);
    Stopped.Raise((SectorCount - PegsBefore(startAngle)) % SectorCount);
}

}  // namespace glimmer::economy
