/*
 * Builds a badge with the reward multiplier over a dialog, and a popover that lists which rewards
 * it raises. The layouts only bind widgets to fields; the texts are filled in later, the badge's
 * on creation and the popover's on each enable. Opening the popover also shows a large tap catcher
 * behind one shared switch, and enabling it starts the animation and picks the groups that apply
 * to this player.
 */
#include "popups/level/hard_level_badge.h"

#include <fmt/format.h>

#include "content/levels/level_system_finder.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "platform/animation/tween.h"
#include "ui/kit/kit.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using content::LevelSystemFinder;
using Goals = features::NewDailyEventTypesPlaceHolder;

constexpr float OpenSeconds = 0.5f;

// Sprites for the daily event's goals. A goal that is not listed here leaves the group's sprite as
// it is.
constexpr std::pair<features::NewEventType, const char*> Targets[] = {
    {Goals::threeStars, "icons/trophy"},         {Goals::firstTry, "icons/thumbs_up"},
    {Goals::remainingMoves, "icons/five_balls"}, {Goals::blueColor, "balls/blue"},
    {Goals::greenColor, "balls/green"},          {Goals::redColor, "balls/red"},
    {Goals::violetColor, "balls/violet"},        {Goals::yellowColor, "balls/yellow"},
};

std::string MultiplierText() {
    return fmt::format("x{}", LevelSystemFinder::RewardMultiplier);
}

}  // namespace

// The component is added first and then lays itself out inside the same object, because the layout
// binds widgets to the fields of that very instance.
Widget HardLevelBadge::For(bool isVeryHard) {
    return Box().Named("HardLevelBadge").Stretch().Prepare([isVeryHard](SceneObject& object) {
        object.Add<HardLevelBadge>().Layout(isVeryHard).AddTo(object);
    });
}

Widget HardLevelBadge::Layout(bool isVeryHard) {
    const Widget plate =
        Row({Icon("kit/pill").Stretch({80, 26, 0, 26}),
             Icon(isVeryHard ? "icons/very_hard" : "icons/hard", 170).Add<Pulse>(),
             Text(isVeryHard ? Phrase("VERY HARD") : Phrase("HARD"), Theme::Light).FontSize(54).MaxWidth(340),
             Text(&rewardMultiplierText, Theme::Title).TextColor(Theme::Gold).OneLine(),
             IconButton("icons/info", Hue::Blue, 96).Named("HardInfo").OnClick(this, &HardLevelBadge::OpenPopover)},
            18)
            .Padding({0, 0, 14, 0})
            .At(Anchor::Top, {0, 80});
    // Far larger than the dialog, so that a tap anywhere closes the popover.
    const Widget anywhere =
        Box().Named("ClosePopover").Stretch({-1500, -1500, -1500, -1500}).BlocksPointer().Add<Button>();
    // The tap catcher and the popover both start hidden and are meant to change only through
    // ShowPopover. A catcher left shown on its own would take the taps meant for the dialog.
    return Box({
                   plate,
                   Widget(anywhere).Hidden().Bind(&closePopoverButton).OnClick(this, &HardLevelBadge::ClosePopover),
                   Stack({})
                       .Named("Popover")
                       .Hidden()
                       .Dock(Anchor::Top, {0, 10})
                       .Bind(&rewardPopover)
                       .Prepare([](SceneObject& object) { object.Add<HardLevelPopover>().Layout().AddTo(object); }),
               })
        .Stretch();
}

void HardLevelBadge::OnCreate() {
    rewardMultiplierText->SetText(MultiplierText());
}

void HardLevelBadge::ShowPopover(bool shown) {
    rewardPopover->SetActive(shown);
    closePopoverButton->SetActive(shown);
}

// The daily event's group is bound twice: as the object to show, and as the image whose sprite
// follows the event's goal.
Widget HardLevelPopover::Layout() {
    return Column({
                      Text(&descriptionText, Theme::Light),
                      Row({Group("icons/coin", "Stars").Bind(&starGroup),
                           Group("icons/calendar", "DailyEvent").Bind(&dailyEventGroup).Bind(&dailyEventTarget),
                           Group("rewards/piggy", "PiggyBank").Bind(&piggyBankGroup),
                           Group("icons/key", "BattlePass").Bind(&battlePassGroup)}),
                  })
        .Background("kit/card_violet")
        .Bind(&backgroundImage)
        .Width(860)
        .Padding({50, 44, 50, 56});
}

// Every group starts hidden and without a text. It joins both lists here, so a new group gets its
// multiplier and its animation without further code in OnEnable.
Widget HardLevelPopover::Group(Art icon, std::string name) {
    return Gift(std::move(icon), {}, 170)
        .Named(std::move(name))
        .Hidden()
        .Bind(&animationObjects)
        .Bind(&rewardMultiplierTexts);
}

// The animation is set up before the groups are chosen, so it covers the hidden ones too and need
// not know which of them will be shown.
void HardLevelPopover::OnEnable() {
    OpenAnimation();
    descriptionText->SetPhrase(Phrase("Rewards in events and tournaments are x {0}"),
                               LevelSystemFinder::RewardMultiplier);
    for (const Ref<Label>& text : rewardMultiplierTexts) text->SetText(MultiplierText());

    // Stars are raised for every player. The other groups depend on their feature, and a manager
    // that does not exist leaves its group hidden.
    starGroup->SetActive(true);
    CheckDailyEvent();
    const auto piggy = features::PiggyBankManager::Instance;
    // An active piggy bank is not enough: until its tutorial has been shown, the player would not
    // know what the picture means.
    if (piggy && piggy->IsPiggyActive() && piggy->IsTutorialShown()) piggyBankGroup->SetActive(true);
    const auto pass = features::BattlePassManager::Instance;
    if (pass && pass->LevelControl() && pass->IsTutorialShown()) battlePassGroup->SetActive(true);
}

void HardLevelPopover::OpenAnimation() {
    // Stops an opening that is still running from an earlier enable, which would otherwise change
    // the same fades and scales at once.
    Tween::KillAll(*this);
    const Tween opening = Tween::Sequence(this)
                              .Append(Tween::Fade(*backgroundImage, 1, OpenSeconds).From(0.0f))
                              .Join(Tween::Fade(*descriptionText, 1, OpenSeconds).From(0.0f));
    // Scales have no From here, so each object is set to 0 by hand first. Everything is joined to
    // the first fade, and the whole opening therefore lasts half a second, however many groups
    // there are.
    for (const Ref<SceneObject>& object : animationObjects) {
        object->SetLocalScale(0);
        opening.Join(Tween::Scale(*object, 1, OpenSeconds).SetEase(Ease::OutBack));
    }
}

// Leaves the group hidden if there is no manager, no event to play, or nothing left to win in the
// current one.
void HardLevelPopover::CheckDailyEvent() {
    const auto daily = features::NewDailyEventManager::Instance;
    if (!daily || !daily->DailyEventController->IsEventAvailable() ||
        daily->DailyEventController->IsCurrentEventCompleted())
        return;
    // A goal of redColor, for example, puts balls/red in place of the calendar from the layout.
    for (const auto& [goal, icon] : Targets) {
        if (goal == daily->CurrentEvent().EventType()) dailyEventTarget->SetSprite(icon);
    }
    dailyEventGroup->SetActive(true);
}

}  // namespace glimmer::popups
