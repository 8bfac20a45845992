/*
 * Takes pictures of a plain claim, a claim with the double offer and a chest opening at chosen
 * moments. It expects nothing of them, so they are for a person to look at.
 */
#include "claim/chest/chest_stage.h"
#include "claim/chest/generic_chest_open.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"
#include "economy/bars/wallet_bars.h"
#include "tests/claim/claim_test.h"
namespace glimmer::claim {
TEST_F(ClaimTest, Look) {
    // Runs on for `s` before each picture, so the waits add up: after the first tap the pictures
    // show 0.75, 1.25 and 1.75. The number rises with each one, from f10 to f21.
    int n=10; auto shot=[&](double s){Do(fmt::format("run {}; screenshot /tmp/scratch/claim/f{}.png",s,n++));};
    auto& f=*GiftSystemPopupClaimController::Instance;
    f.StartRoutine(f.PlayClaimInOut(GiftClassList{{{Coin,450},{UnlimitedLife,90},{GamePlayBooster_Fireball,2},{MenuPlayBooster_AimBoost,3}}},false));
    shot(1); Do("tap Claim"); shot(0.75); shot(0.5); shot(0.5); Do("run 4");
    f.StartRoutine(f.PlayRewardedClaimInOut(GiftClassList{{{Coin,100}}},true,false));
    shot(1); Do("tap Claim"); shot(0.85); Do("run 4");
    Ref<GenericChestOpen> c; auto& cv=Canvas::Create("C", SortingLayer::Popup);
    Solid(ui::Theme::Dim).Stretch().AddTo(cv); economy::WalletBars().AddTo(cv); ChestStage("gold").Bind(&c).AddTo(cv);
    // Bind has filled `c` by now, so the chest can be opened.
    Do("run 0.5"); c->ChestOpen({{{Coin,120},{UnlimitedLife,60},{GamePlayBooster_ColorBall,2}}});
    shot(0.47); shot(0.4); shot(0.25); shot(1); c->StartClaimAnimations(); shot(0.9); shot(0.5);
}}
