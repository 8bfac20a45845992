/*
 * Assembles the heart and coin counters from widgets and attaches the components that drive them.
 * Bar gives both the same shape and child names, and the Then steps of HeartBar and CoinBar look
 * those children up by path to fill the component fields. WalletBars joins the two and hands their
 * icons to PlayerStatics, and WalletOverPopup reuses it for popups. Renaming a child therefore
 * means changing the paths that look for it.
 */
#include "economy/bars/wallet_bars.h"

#include "economy/bars/bar_heart.h"
#include "economy/bars/bar_star.h"
#include "economy/gifts/gift_look.h"
#include "ui/bars/bar_layout.h"
#include "ui/bars/player_statics.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::economy {
namespace {

using namespace ui;

constexpr Vec2 BarSize{400, 116};

Widget PlusButton(std::string name) {
    return Tappable(Icon("kit/plus")).Named(std::move(name));
}

/// The plate starts behind the icon's middle, and the plus sits on its end.
Widget Bar(Widget icon, Widget plusButton, Plus plus) {
    Widgets parts{
        Icon("kit/pill").Named("Plate").Stretch({40, 15, 12, 15}),
        icon.Named("Target"),
        Text("", Theme::Timer).Named("Value").FontSize(46).FillWidth(),
    };
    // Without this option the button is left out of the row, so a lookup by its name finds
    // nothing.
    if (plus == Plus::OpensShop) parts.push_back(std::move(plusButton));
    return Row(std::move(parts), 4).Size(BarSize.x, BarSize.y);
}

// The path must name an existing child that carries a label, as the result of Find is used
// directly.
Label& LabelAt(SceneObject& bar, std::string_view path) {
    return bar.Find(path)->Require<Label>();
}

}  // namespace

Widget HeartBar(Plus plus) {
    const Widget heart = Icon("icons/heart", BarSize.y)
                             .With({
                                 Icon(GiftIcon(GiftType::UnlimitedLife)).Named("Unlimited").Stretch(),
                                 Text("", Theme::Number).Named("Count").At(Anchor::Center, {0, 4}),
                             });
    return Bar(heart, PlusButton("MoreLives").Add<ButtonListeners>(Buttons::Button_OpenLifeShop), plus)
        .Named("LifeBar")
        .Then([](SceneObject& bar) {
            auto& view = bar.Add<BarHeart>();
            view.unlimitedObject = bar.Find("Target/Unlimited");
            view.lifeCountText = LabelAt(bar, "Target/Count");
            view.counterText = LabelAt(bar, "Value");
            view.plusButton = bar.Find("MoreLives");
            // LifeButtonSystem works on the plus button, so a bar built with Plus::None goes
            // without that component.
            if (view.plusButton) bar.Add<LifeButtonSystem>().PlusButton = view.plusButton;
        });
}

Widget CoinBar(Plus plus) {
    return Bar(Icon(GiftIcon(GiftType::Coin), BarSize.y), PlusButton("MoreCoins").OnClick(Forever(), OpenCoinShop),
               plus)
        .Named("GemBar")
        .Then([](SceneObject& bar) { bar.Add<BarStar>().gemCount = LabelAt(bar, "Value"); });
}

Widget WalletBars(Plus plus) {
    return Row({HeartBar(plus), CoinBar(plus)})
        .Named("WalletBars")
        .Dock(Anchor::TopLeft, {30, -36})
        .Then([](SceneObject& bars) {
            auto& targets = bars.Add<PlayerStatics>();
            // Each path joins the bar name set in HeartBar or CoinBar with the icon name set in
            // Bar.
            targets.lifeTarget = bars.Find("LifeBar/Target");
            targets.starTarget = bars.Find("GemBar/Target");
        });
}

std::vector<Template> WalletOverPopup() {
    Widget plate = Box()
                       .Named("WalletPlate")
                       .Background("field/top_bar")
                       .Span(Anchor::Top)
                       .Height(ui::BarLayout::Height)
                       .Then([](SceneObject& plate) { plate.SetActive(SceneController::IsCurrentSceneGame()); });
    return {plate.AsTemplate(), WalletBars().AsTemplate()};
}

void OpenCoinShop() {
    PopupManager::Instance->OpenPopup(
        SceneController::IsCurrentSceneGame()        ? PopupReferenceHolderGame::GemsShopOnlyCoinBar()
        : SceneController::IsCurrentSceneMapReward() ? PopupReferenceHolderRewardMap::GemsShop()
                                                     : PopupReferenceHolderMap::GemsShop());
}

}  // namespace glimmer::economy
