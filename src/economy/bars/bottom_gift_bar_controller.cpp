/*
 * Builds a tray of five booster slots at the bottom edge and slides it in and out. Build has to
 * run first, since it fills the counters, badges and animator that the other calls use.
 * ShowBottomBar and HideBottomBar start their routines through one shared handle, so the two
 * slides do not compete. While the tray is shown, wallet updates reach UpdateUI, which rewrites
 * the counts and switches the unlimited badges.
 */
#include "economy/bars/bottom_gift_bar_controller.h"

#include <algorithm>

#include "economy/gifts/gift_look.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/util/animator_extensions.h"
#include "ui/kit/kit.h"

namespace glimmer::economy {
namespace {

using enum GiftType;

constexpr float SlideSeconds = 0.3f, SlotSide = 170;
constexpr Vec2 Lowered{0, -320};

// Relies on the order of GiftType. Kinds outside the run from MenuPlayBooster_AimBoost to
// SingleLife are rejected; inside it, coins and both kinds of life give false. A kind added within
// that run counts as a booster unless it is excluded here.
bool IsBarKind(GiftType type) {
    if (type < MenuPlayBooster_AimBoost || type > SingleLife) RejectGiftType("giftType", type);
    return type != Coin && type != UnlimitedLife && type != SingleLife;
}

// Both clips find the tray by the name that Build gives it, and Slide plays them by the names Up
// and Down, so these strings must change together.
ClipSet Slides() {
    return {
        .clips = {Clip("Up", SlideSeconds).Move("Tray", {{0, Lowered}, {SlideSeconds, {}, Ease::OutBack}}),
                  Clip("Down", SlideSeconds).Move("Tray", {{0, {}}, {SlideSeconds, Lowered, Ease::InBack}})},
    };
}

}  // namespace

void BottomGiftBarController::Build() {
    Row(
        {
            Slot(GamePlayBooster_ExtraFiveBalls, &FiveBallImage),
            Slot(GamePlayBooster_ColorBall, &ColorBallImage),
            Slot(GamePlayBooster_Fireball, &FireBallImage),
            Slot(MenuPlayBooster_AimBoost, &AimBoostImage, Unlimited_MenuplayBooster_AimBoost),
            Slot(MenuPlayBooster_ExtraSwitchBall, &ExtraSwitchImage, Unlimited_MenuplayBooster_ExtraSwitchBall),
        },
        22)
        .Named("Tray")
        .Background("kit/bar")
        .Padding({40, 30, 40, 42})
        .Dock(Anchor::Bottom, {0, 24})
        .Hidden()
        .Bind(&barContent)
        .AddTo(Object());
    animator = Object().Add<Animator>(Slides());
}

// Registers the slot's label in counters and, if an unlimited kind is given, its badge in
// unlimitedBadges. UpdateUI walks those two lists, so a new slot needs no change there.
Widget BottomGiftBarController::Slot(GiftType type, Ref<Image>* image, std::optional<GiftType> unlimitedType) {
    Widgets parts{
        Icon(GiftIcon(type), SlotSide * 0.76f).Offset({0, 4}).Bind(image),
        ui::Badge("0", ui::Hue::Green).At(Anchor::BottomRight, {-22, 22}).Set<Label>([this, type](Label& text) {
            counters.push_back({type, text});
        }),
    };
    if (unlimitedType) {
        parts.push_back(Icon("icons/infinity", 84)
                            .Named("Unlimited")
                            .At(Anchor::TopLeft, {30, -20})
                            .Then([this, unlimitedType](SceneObject& badge) {
                                unlimitedBadges.push_back({*unlimitedType, badge});
                            }));
    }
    return Stack(std::move(parts)).Named(EnumName(type)).Background("kit/cell").Size(SlotSide, SlotSide);
}

Ref<BottomGiftBarController> BottomGiftBarController::Instance() {
    return instanceStack.empty() ? nullptr : instanceStack.back();
}

void BottomGiftBarController::OnCreate() {
    instanceStack.emplace_back(this);
}

void BottomGiftBarController::OnDestroy() {
    // Removes this controller wherever it stands in the stack, so an older one can go first and
    // Instance still returns the newest.
    std::erase(instanceStack, this);
}

RoutineHandle BottomGiftBarController::ShowIfRequired(const GiftClassList& gifts) {
    const bool required = std::ranges::any_of(gifts.giftClasses, IsBarKind, &GiftClass::giftType);
    return required ? ShowBottomBar() : RoutineHandle();
}

RoutineHandle BottomGiftBarController::ShowIfRequired(const GiftCollection& gifts) {
    // The amount is tested first, so an entry with none of a kind never reaches IsBarKind, which
    // rejects some kinds.
    const auto isBooster = [](GiftAmount gift) { return gift.amount > 0 && IsBarKind(gift.type); };
    return std::ranges::any_of(gifts.Entries(), isBooster) ? ShowBottomBar() : RoutineHandle();
}

RoutineHandle BottomGiftBarController::ShowBottomBar() {
    return BehaviourExtensions::StartSingleRoutine(this, slide, Show());
}

RoutineHandle BottomGiftBarController::HideBottomBar() {
    return BehaviourExtensions::StartSingleRoutine(this, slide, Hide());
}

Routine BottomGiftBarController::Show() {
    UpdateUI();
    auto& walletChanged = GiftManager::Instance->OnDisplayValuesUpdated;
    // Showing a bar that is already up comes through here again, so the old subscription is
    // dropped first to keep a single one.
    walletChanged.Unsubscribe(this);
    walletChanged.Subscribe(this, [this](const GiftsStored& gifts) { UpdateUI(gifts); });
    if (isBarVisible) co_return;

    barContent->SetActive(true);
    co_await Slide(true);
    // Set only once the slide is over, so a Show that replaces an unfinished one slides again
    // instead of returning early.
    isBarVisible = true;
}

Routine BottomGiftBarController::Hide() {
    GiftManager::Instance->OnDisplayValuesUpdated.Unsubscribe(this);
    // Cleared before the slide, so a Show that takes over on the way down brings the tray up
    // again.
    isBarVisible = false;
    co_await Slide(false);
    barContent->SetActive(false);
}

Routine BottomGiftBarController::Slide(bool up) {
    animator->Play(up ? "Up" : "Down");
    // Hide switches the tray off once this routine returns, so the wait has to cover the clip or
    // the slide would be cut short.
    co_await WaitFor::Seconds(AnimatorExtensions::GetCurrentClipLength(*animator, 1));
    co_await WaitFor::EndOfFrame();
}

void BottomGiftBarController::UpdateUI() {
    UpdateUI(GiftManager::Instance->DisplayedUserGifts());
}

void BottomGiftBarController::UpdateUI(const GiftsStored& gifts) {
    UpdateUI(gifts, DefaultDateTimeNowProvider::Instance());
}

void BottomGiftBarController::UpdateUI(const GiftsStored& gifts, const IDateTimeNowProvider& clock) {
    for (const auto& [type, text] : counters) text->SetNumber(gifts[type].IntValue);
    // An unlimited kind is held as its end time. The badge shows while that lies after the present
    // UTC time, so one that ends exactly now is already off.
    for (const auto& [type, badge] : unlimitedBadges) badge->SetActive(gifts[type].DateTimeValue > clock.UtcNow());
}

}  // namespace glimmer::economy
