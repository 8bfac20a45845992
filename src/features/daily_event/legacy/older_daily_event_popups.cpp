/*
 * Builds two map popups that read the running event from the manager's controller. Layout creates
 * the widgets and binds the references, and OnEnable fills them again at each opening, so it
 * relies on Layout having run.
 */
#include "features/daily_event/legacy/older_daily_event_popups.h"

#include <algorithm>

#include "features/daily_event/daily_event_looks.h"
#include "features/daily_event/daily_event_on_map.h"
#include "features/daily_event/daily_event_popups.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;

// Looked up at each call, since SetController can replace the controller; both it and the manager
// must exist by then.
NewDailyEventController& Model() {
    return *NewDailyEventManager::Instance->DailyEventController;
}

constexpr float GoalSide = 220, GiftSide = 110;

}  // namespace

Widget DailyEventPopup::Layout() {
    // clang-format off
    return Dialog({&headerText, DailyEventLooks::Header(Model().CurrentEvent().EventType())}, {
        Shining(GoalPictures(goals, GoalSide), 420),
        NewDailyEventPopupBar::Make(),
        MainButton(Phrase("CONTINUE")).Named("Continue").OnClick(this, [this] { Close(); }),
    });
    // clang-format on
}

void DailyEventPopup::OnEnable() {
    PopupEnums::OnEnable();
    // The event may have changed since Layout chose its header, so header and picture are both set
    // again.
    const NewEventType goal = Model().CurrentEvent().EventType();
    headerText->SetPhrase(DailyEventLooks::Header(goal));
    ShowOnly(goals, goal);
}

Widget DailyEventClaimPopup::Layout() {
    // clang-format off
    return Dialog(Phrase("YOUR REWARD"), {
        Well({Column({}, 10).Named("Gifts").Bind(&gifts)}).MinHeight(GiftSide + 40),
        MainButton(Phrase("CLAIM")).Named("Claim").OnClick(this, [this] { Close(); }),
    });
    // clang-format on
}

void DailyEventClaimPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Clears the rows of the previous opening, which would otherwise pile up. Counting down keeps
    // the remaining indexes valid while children go.
    for (int child = gifts->ChildCount() - 1; child >= 0; --child) gifts->Child(child).Destroy();
    shownGifts = 0;
    // PassedStepsGifts throws for a negative count, so one is shown as no gifts.
    for (const economy::GiftClass& gift : Model().PassedStepsGifts(std::max(passedSteps, 0)).giftClasses) {
        ++shownGifts;
        Row({Icon(DailyEventLooks::Sprites(gift.giftType), GiftSide),
             Text(DailyEventLooks::AmountText(gift), Theme::Number).FontSize(48).OneLine()},
            18)
            .AddTo(*gifts);
    }
}

void RegisterOlderDailyEventPopups() {
    PopupCatalogue::Add<DailyEventPopup>(PopupRole::DailyEvent, In::Map);
    PopupCatalogue::Add<DailyEventClaimPopup>(PopupRole::DailyEventClaim, In::Map);
}

}  // namespace glimmer::features
