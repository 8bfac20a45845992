/*
 * Builds the goal popup in its four kinds and fills in the level's mission each time it is
 * enabled. The bar closes on a tap anywhere, while the offers pass a watch click on to
 * PreTutorial. Only the slot machine stays open after that click: it raises the watch event, waits
 * for RewardedBoost to name a prize, stops the reels on it, and then closes and raises the end
 * event. The timer and the reel animator exist for that kind alone, so code that touches them must
 * check the kind first.
 */
#include "popups/tutorials/pre_level/pre_tutorial_popup.h"

#include "content/levels/level_data_persistence.h"
#include "foundation/audio/audio_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "platform/animation/animator.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "popups/level/level_goal.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "shooting/gifts/rewarded_boost.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

/// By gift group, small to big.
constexpr std::array Bombs{"balls/bomb", "balls/bomb2", "balls/bomb3"};
// In step with Bombs: one prize index picks the bomb on the reels and the trigger here, and
// SlotClips runs over both arrays with the size of Bombs.
constexpr std::array WinTriggers{"SlotTriggerWin_Bomb", "SlotTriggerWin_Rocket", "SlotTriggerWin_Disco"};

// The farthest stop is face 2 * 3 + 2 = 8. Ten faces, 0 to 9, leave one beyond it for the
// overshoot of the easing; a fourth bomb would need a longer reel.
constexpr int Reels = 3, ReelFaces = 10;
constexpr float FacePitch = 190;

std::string ReelName(int reel) {
    return fmt::format("Reel{}", reel);
}

ClipSet SlotClips() {
    // Faces are stacked upwards, so moving the reel down by n pitches brings face n into the
    // window: 2 faces is -380.
    const auto turnedBy = [](int faces) { return Vec2(0, -FacePitch * static_cast<float>(faces)); };
    constexpr int Round = Bombs.size();

    Clip spin = Clip("Spin", 0.6f).Loop();
    for (int reel = 0; reel < Reels; ++reel) {
        // Each reel starts one face further on than the one before, so the row shows three
        // different bombs. A loop moves it by 3 faces, after which the same bombs are in view and
        // the jump back to the start can't be seen.
        spin.Move(ReelName(reel), {{0, turnedBy(reel)}, {spin.length, turnedBy(reel + Round), Ease::Linear}});
    }
    ClipSet set{.clips = {spin}, .initial = "Spin"};
    for (int prize = 0; prize < Round; ++prize) {
        Clip win(WinTriggers[prize], 2);
        for (int reel = 0; reel < Reels; ++reel) {
            const float stop = 0.7f + 0.25f * static_cast<float>(reel);
            // Face 6 + prize shows the prize, because the bombs repeat every 3: for prize 2 it is
            // face 8, and 8 % 3 = 2. The reels stop from left to right at 0.7, 0.95 and 1.2
            // seconds.
            win.Move(ReelName(reel), {{0, turnedBy(reel)}, {stop, turnedBy(2 * Round + prize), Ease::OutBack}});
        }
        // The whole machine swells just as the last reel stops, at 1.2 seconds, and is back to its
        // size before the clip ends at 2.
        set.clips.push_back(win.Scale("", {{1.2f, 1}, {1.4f, 1.1f}, {1.7f, 1}}));
    }
    return set;
}

Widget SlotMachine() {
    Widgets windows;
    for (int reel = 0; reel < Reels; ++reel) {
        Widgets faces;
        for (int face = 0; face < ReelFaces; ++face) {
            faces.push_back(Icon(Bombs[face % Bombs.size()], 160).Offset({0, FacePitch * static_cast<float>(face)}));
        }
        const Widget glass = Box({Box(faces).Named(ReelName(reel))}).Stretch(14).Clipped();
        windows.push_back(Box({glass}).Size(210, 260).Background("kit/cell"));
    }
    return Row(windows, 12).Padding({30, 30, 30, 42}).Background("kit/bar").Add<Animator>(SlotClips());
}

}  // namespace

Widgets PreTutorialPopup::Goal() {
    // What a mode without a goal of its own keeps.
    const Caption title(&titleText, Phrase("Save the baby foxes."));
    return {Icon("goals/ghost", kind == Kind::Bar ? 220 : 140).Bind(&missionAnimal),
            Column({Paragraph(title), Heading(&missionAmountText)}, 0).FillWidth()};
}

Widget PreTutorialPopup::Prize() {
    const auto bomb = [](int group, float side) { return Icon(Bombs[group], side).Add<Bob>(Vec2(0, 8), side / 100); };
    switch (kind) {
        case Kind::Slots: return SlotMachine().Bind(&slotRewardAnimationSystem);
        case Kind::Gift: return Shining(Row({bomb(0, 150), Icon("icons/gift", 280).Add<Pulse>(), bomb(2, 150)}), 520);
        // This is Dynamite; Layout returns for Bar before it asks for a prize.
        default: return Shining(Row({bomb(1, 170), Icon("icons/dynamite", 280).Add<Pulse>(), bomb(2, 170)}), 520);
    }
}

Widget PreTutorialPopup::Layout() {
    if (kind == Kind::Bar) {
        const Widget bar = Column({Dialog(Phrase("GOAL"), {Row(Goal()).FillWidth()}, {.closable = false}),
                                   Text(Phrase("Tap to continue"), Theme::Light).Add<Pulse>()});
        // An empty button stretched over the whole popup, so that a tap beside the bar counts as
        // well.
        return Box({bar, Box()
                             .Named("Continue")
                             .Stretch()
                             .BlocksPointer()
                             .Add<Button>()
                             .OnClick(this, &PreTutorialPopup::OnCloseButton)})
            .Stretch();
    }
    Widgets body{Well(Goal()), Prize(), Paragraph(Phrase("Watch a video to start with bombs on the field!"))};
    if (kind == Kind::Slots) body.push_back(ProgressBar({}, BarColor::Gold).Bind(&timer));
    body.push_back(AdButton(Phrase("WATCH")).Bind(&watchButton).OnClick(this, &PreTutorialPopup::OnWatchButtonClicked));
    return Dialog(Phrase("FREE BOMBS!"), body, {.close = &closeButton});
}

void PreTutorialPopup::OnEnable() {
    PopupEnums::OnEnable();
    ShowGoal();
    if (kind != Kind::Slots) return;
    // RewardedBoost sends the prize index through this event, and RunAnimation starts the reveal
    // with it.
    shooting::RewardedBoost::PreTutorialAnimation.Subscribe(this, &PreTutorialPopup::RunAnimation);
    timer->SetValue(1);
    timer->AnimateTo(0, PreTutorial::OfferSeconds);
}

void PreTutorialPopup::OnDisable() {
    PopupEnums::OnDisable();
    shooting::RewardedBoost::PreTutorialAnimation.Unsubscribe(this, &PreTutorialPopup::RunAnimation);
}

void PreTutorialPopup::ShowGoal() {
    using content::LevelDataPersistence;
    const auto text = LevelDataPersistence::LoadDataPreferPersistentPath(
        gameplay::GameplayDataManager::Instance->CurrentLevel, LevelDataPersistence::CurrentRewardIndex());
    // When the level can't be loaded, the mode keeps the value that it had.
    if (text.IsSuccessful()) modeNumber = ProcessGameDataFromString(text.Data(), modeNumber);

    const gameplay::MissionManager& mission = *gameplay::MissionManager::Instance;
    const std::string target = std::to_string(mission.GetMaxMissionAmount());
    missionAmountText->SetText(fmt::format("{}/{}", mission.GetCurrentMissionAmount(), target));

    const LevelGoal* goal = LevelGoal::Find(modeNumber);
    // A mode without an entry leaves the icon and title from Goal as they are; the amount has been
    // set by now in either case.
    if (!goal) return;
    missionAnimal->SetSprite(goal->icon);
    const bool isCounted = modeNumber == gameplay::ModeGame::ClearAllBalls;
    titleText->SetText(isCounted ? Replace(Tr("Burst x bubbles"), "x", target) : Tr(goal->description));
}

void PreTutorialPopup::OnCloseButton() {
    PreTutorial::Instance->ClosePopup();
}

void PreTutorialPopup::OnWatchButtonClicked() {
    if (kind == Kind::Slots) {
        watchButton->Object().SetActive(false);
        closeButton->Object().SetActive(false);
        timer->Object().SetActive(false);
        // Raised before PreTutorial hears of the click, since OnWatchButtonClick checks the flag
        // that this sets. It also keeps the offer timer from closing the popup during the reveal.
        OnPreTutorialWatch.Raise(true);
    }
    Log::Info("Rewarded Boost | Watch ad button clicked.");
    PreTutorial::Instance->OnWatchButtonClick();
    if (kind != Kind::Slots) Close();
}

Routine PreTutorialPopup::Reveal(int index) {
    co_await WaitFor::Seconds(slotRewardAnimationSystem->CurrentLength());
    // An index outside the three prizes sets no trigger. The reels spin on, but the popup still
    // closes and the end event is still raised, so the opening isn't held up.
    if (index >= 0 && index < std::ssize(WinTriggers)) slotRewardAnimationSystem->SetTrigger(WinTriggers[index]);
    AudioManager::PlaySound(GameAudioNames::ChestGift);
    // Gives the animator a frame to take up the trigger, so that the length read next is the win
    // clip's and not the spin's.
    co_await WaitFor::EndOfFrame();
    co_await WaitFor::Seconds(slotRewardAnimationSystem->CurrentLength());
    Close();
    OnPreTutorialAnimationEnd.Raise();
}

}  // namespace glimmer::popups
