/*
 * Builds a claim screen that is one large button: a dimmed background, a ribbon, a chest, a row of
 * reward cells and a prompt, each bound to the class's references.
 */
#include "features/endless_treasure/endless_claim_screen.h"

#include "platform/animation/animator.h"
#include "ui/kit/kit.h"

namespace glimmer::features {
namespace {

using namespace ui;

constexpr float CellSide = 220;

ClipSet ChestClips() {
    // The scale starts and ends at 1, with 1.04 at the middle of the two seconds, so the loop
    // restarts without a jump.
    const Clip idle = Clip("Idle", 2).Scale("", {{0, 1}, {1, 1.04f}, {2, 1}}).Loop();
    return {.clips = {idle}, .initial = "Idle"};
}

}  // namespace

Widget EndlessClaimScreenReferences::Layout() {
    Widgets cells;
    // Each pass binds one more entry to each list, so one index means the same cell in Rewards,
    // RewardImg, RewardTxt, Amounts, Timed and InfintySign. A cell starts hidden, and so does its
    // clock row.
    for (int i = 0; i < Cells; ++i) {
        // clang-format off
        cells.push_back(Stack({
            Icon({}, 140).Offset({0, 16}).Bind(&RewardImg),
            Stack({Text("", Theme::Number).FontSize(46).OneLine().Bind(&RewardTxt)})
                .At(Anchor::Bottom, {0, 26}).Bind(&Amounts),
            Row({Icon("icons/clock", 44), Icon("icons/infinity", 44).Bind(&InfintySign)}, 4)
                .At(Anchor::TopRight, {-10, -10}).Hidden().Bind(&Timed),
        }).Background("kit/well").Size(CellSide, CellSide).Hidden().Bind(&Rewards));
        // clang-format on
    }
    return Stack({
                     Solid(Theme::Dim).Stretch(),
                     Column(
                         {Ribbon(Phrase("ENDLESS TREASURE")),
                          Shining(Icon("rewards/chest_gold", 460).Add<Animator>(ChestClips()).Bind(&ChestAnimator), 820)
                              .Bind(&ChestClaim),
                          Row(cells, 20).Bind(&RewardsParent),
                          Text(Phrase("Tap to claim"), Theme::Title).TextColor(Theme::Gold).Bind(&ClaimText)},
                         40),
                 })
        .Named("TapToClaim")
        .Stretch()
        .BlocksPointer()
        .Add<Button>()
        .Bind(&TapToClaimScreenBtn);
}

}  // namespace glimmer::features
