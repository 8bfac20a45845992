/*
 * Shows the tutorial row by row and, after a tap, leads on to the piggy bank's own popup. Layout
 * puts the rows into one full-screen button. OnEnable scales them up one after another and
 * subscribes the tap only once the last is there; the tap then marks the tutorial as shown and
 * leaves.
 */
#include "features/piggy_bank/piggy_bank_info.h"

#include "features/piggy_bank/piggy_bank_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {

using namespace ui;

Widget PiggyBankInfo::Layout() {
    const auto step = [](Widget picture, Phrase text) {
        return Row({Stack({std::move(picture)}).Size(320, 290),
                    Text(std::move(text), Theme::Light).FontSize(56).FillWidth()})
            .Width(920);
    };
    const Widget arrow = Icon("icons/arrow", 110);
    Widgets rows{
        Ribbon(Phrase("PIGGY BANK")),
        step(Shining(Icon("icons/star", 220), 420), Phrase("Win levels to earn stars")),
        arrow,
        step(Icon("rewards/piggy", 300), Phrase("Your stars also fill the piggy bank!")),
        arrow,
        step(Icon("rewards/coins_4", 320).With({Icon("rewards/hammer", 170).At(Anchor::TopLeft, {50, -70})}),
             Phrase("Break it when it is full!")),
        Stack({Text(Phrase("Tap to continue"), Theme::Light).TextColor(Theme::Gold).Add<Pulse>()}).Padding({0, 40}),
    };
    // The order of binding is the order in which OnEnable brings the rows in. Seven rows at 0.3
    // seconds make 2.1 seconds before a tap counts.
    for (Widget& row : rows) row.Bind(&animationObjects);
    return Stack({Solid(Theme::Dim).Stretch(), Column(rows)})
        .Named("Continue")
        .Stretch()
        .BlocksPointer()
        .Add<Button>()
        .Bind(&backgroundButton);
}

void PiggyBankInfo::OnEnable() {
    // Drops the subscription of an earlier showing, which would let a tap through before the rows
    // are in.
    backgroundButton->Clicked.Clear();
    seq = Tween::Sequence(this);
    for (const Ref<SceneObject>& object : animationObjects) {
        object->SetLocalScale(0);
        seq.Append(Tween::Scale(*object, 1, scaleDuration).SetEase(Ease::OutBack));
    }
    seq.OnComplete([this] { backgroundButton->Clicked.Subscribe(this, &PiggyBankInfo::BackGroundButtonActions); });
    backgroundButton->SetInteractable(true);
}

void PiggyBankInfo::BackGroundButtonActions() {
    // Keeps a second tap from leaving twice; OnEnable makes the button usable again.
    backgroundButton->SetInteractable(false);
    PiggyBankManager::Instance->SetIsTutorialShown(true);
    const Popup* bank = PopupReferenceHolderMap::PiggyPopup();
    // A bank popup that is already in the scene needs no opening, so this one just closes.
    if (!bank || bank->ObjectInScene) {
        Close();
    } else {
        PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), bank);
    }
}

}  // namespace glimmer::features
