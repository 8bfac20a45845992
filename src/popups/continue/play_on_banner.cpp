/*
 * Builds the bonus pack's card and runs the countdown on it. PlayOnBanner puts two components on
 * one object: the package draws the card and passes taps to the controller, and the timer writes
 * into the label that the card made for it. The finish time is kept by the controller, so banners
 * on different screens count towards the same moment. When it passes, the timer hides the whole
 * banner.
 */
#include "popups/continue/play_on_banner.h"

#include "foundation/routines/slow_behaviour.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "popups/continue/play_on.h"
#include "popups/continue/play_on_banner_controller.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/shop/inapp_package.h"
#include "ui/kit/kit.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Controller = PlayOnBannerController;

/// Hides its object when the offer's time is up.
class PlayOnBannerTimer final : public SlowBehaviour {
public:
    explicit PlayOnBannerTimer(bool isPlayOn2) : isPlayOn2(isPlayOn2) {}

    Ref<Label> timerText;

    void OnCreate() override {
        // The other banner leaves the finish time alone: opened 20 seconds after this one, it
        // starts with 20 seconds less.
        if (!isPlayOn2) Controller::Instance->SetFinishUnixTime();
    }

    void OnEnable() override {
        SlowBehaviour::OnEnable();
        // Shows a time at once, before the network clock is confirmed. The floor of 0 is needed
        // because a negative remainder would print a minus sign inside the text.
        UpdateText(std::max<std::int64_t>(Controller::Instance->RemainingTimeSeconds(), 0));
        StartRoutine(GetValues());
    }

    void OnPause(bool paused) override {
        // The countdown goes by its own updates and not by the clock, so after a pause the time
        // left has to be read again.
        if (!paused && IsActive()) StartRoutine(GetValues());
    }

private:
    static constexpr int NetworkTimeChecks = 10;
    static constexpr double CheckSeconds = 0.1;

    Routine GetValues() {
        const auto clock = NetworkTimeManager::Instance();
        // Waits at most 10 times 0.1 seconds, and goes on as soon as the network time is in use.
        // After that the offer runs on whatever time the clock has.
        for (int check = 0; check < NetworkTimeChecks && !clock->IsUsingNetworkTime(); ++check) {
            co_await WaitFor::Seconds(CheckSeconds);
        }
        if (!clock->IsUsingNetworkTime())
            Log::Error("IsUsingNetworkTime still false after waiting 1s in PlayOnBannerTimer");
        RemainingTime = Controller::Instance->RemainingTimeSeconds();
        if (RemainingTime <= 0) Object().SetActive(false);
    }

    void UpdateText(std::int64_t seconds) { timerText->SetText(Controller::GetFormattedTimerString(seconds)); }

    void SlowLateUpdate() override {
        // Negative means that GetValues hasn't read the time yet, or that the countdown is over.
        if (RemainingTime < 0) return;
        UpdateText(RemainingTime);
        // The old value is tested and then lowered. From 1, this update shows 00:01 and leaves 0;
        // the next shows 00:00, hides the banner and leaves -1, which stops the updates above.
        if (RemainingTime-- == 0) Object().SetActive(false);
    }

    bool isPlayOn2;
    std::int64_t RemainingTime = -1;
};

// The card for whichever pack the controller picks for this player. The base class supplies the
// picture, the gifts and the header label.
class PlayOnPackage final : public store::InappPackage {
public:
    PlayOnPackage() : InappPackage(Controller::GetInAppType()) {}

    Widget Layout(bool isPlayOn2, Ref<Label>* timerText) {
        // The flag is captured by value, since the tap comes long after Layout has returned.
        const Widget buy = SmallButton(&packagePriceText).Named("BuyBonusPack").OnClick(this, [isPlayOn2] {
            Controller::Instance->BuyButtonOnClickListener(isPlayOn2);
        });
        const Widget header =
            Row({Text(&packageHeaderText, Theme::Light).AlignText(TextAlign::Left).FillWidth().Height(70),
                 TimerPill(timerText)})
                .FillWidth();
        const Widget goods = Row({Picture(210), GiftGrid(2, 76).FillWidth(), buy}, 6).FillWidth();
        const Widget slogan = Text({Phrase(" +{0} Moves for this level!"), play_on::ExtraMoves}, Theme::Light);
        return Card({header, goods, Widget(slogan).TextColor(Theme::Gold).FillWidth().Height(60)}, "kit/card_violet")
            .Padding({32, 20, 32, 32})
            .Spacing(2)
            .Width(Theme::DialogWidth);
    }

    void SetInappData() override {
        // Picked again before the base class fetches the data, because a counted view or a
        // purchase since the constructor may have changed the pack.
        InAppID = Controller::GetInAppType();
        InappPackage::SetInappData();
        if (!inAppData) Log::Info("InappPackage Banner : {0} not fetch.", EnumName(InAppID));
    }

    void SetInappPackageUI() override {
        InappPackage::SetInappPackageUI();
        packagePriceText->SetText(store::PurchasingManager::PriceTextOr(inappId, "..."));
    }

    void SetInappPackageHeaderText() override {
        // Any type but the small one is titled as the full pack.
        const bool isSmall = InAppID == store::InAppTypes::PlayOnSmallBonusPack;
        packageHeaderText->SetPhrase(isSmall ? Phrase("Small Bonus Pack") : Phrase("Bonus Pack"));
    }

private:
    Ref<Label> packagePriceText;
};

}  // namespace

Widget PlayOnBanner(bool isPlayOn2) {
    return Stack({}).Named("Banner").Then([isPlayOn2](SceneObject& banner) {
        auto& timer = banner.Add<PlayOnBannerTimer>(isPlayOn2);
        // The timer is added first because the card's layout needs the address of its label
        // reference.
        banner.Add<PlayOnPackage>().Layout(isPlayOn2, &timer.timerText).AddTo(banner);
    });
}

}  // namespace glimmer::popups
