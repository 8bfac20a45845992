// The daily event on the map: its bar, the flight of a level's gain, the steps it completes and their gifts.
#include "features/daily_event/daily_event_on_map.h"

#include <algorithm>
#include <cmath>

#include "claim/flights/claim_manager.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "content/segmentation/segmentation_controller.h"
#include "features/common/map_links.h"
#include "features/daily_event/daily_event_looks.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "platform/input/input.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {
namespace {

using namespace ui;
using claim::GiftSystemPopupClaimController;
using services::EventAnalyticsManager;
using Goals = NewDailyEventTypesPlaceHolder;

// Lengths in seconds of the flight to the screen's centre, of the flight from there to the bar,
// and of the bar's fill.
constexpr float FirstLeg = 0.7f, LastLeg = 0.6f, FillSeconds = 0.5f;
constexpr float BarWidth = 190, GoalSide = 110;

NewDailyEventController& Model() {
    return *NewDailyEventManager::Instance->DailyEventController;
}

NewEventType CurrentGoal() {
    return Model().CurrentEvent().EventType();
}

const NewEventStep* StepOf(int index) {
    const NewEvent& event = Model().CurrentEvent();
    // A completed event's step index equals its step count, so it gives null here, and callers
    // must check for that.
    return index >= 0 && index < event.StepCount() ? &event.eventSteps[static_cast<std::size_t>(index)] : nullptr;
}

/// Swells as it leaves and settles as it lands.
float CollectScale(float share) {
    const float t = std::clamp(share, 0.0f, 1.0f);
    // Starts at 0.55, peaks at about 1.34 when share is 0.85 and ends at about 1.31. The last leg
    // feeds it backwards, so the flyer shrinks to 0.55 on its way into the bar.
    return 0.55f + 0.75f * std::sin(t * 3.14159f * 0.6f) + 0.05f * t;
}

Vec2 ScreenCentre() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->ScreenToWorld(Vec2(Screen::Size()) / 2.0f) : Vec2{};
}

/// Where the flights of the claim are drawn, over everything.
SceneObject* FlightLayer() {
    // Null without a claim manager; the flights are then skipped, and so is the dimmed background.
    return claim::ClaimManager::Instance ? &claim::ClaimManager::Instance->Object() : nullptr;
}

/// The number before the "/", or 0.
int CountBeforeSlash(std::string_view text) {
    const std::size_t slash = text.find('/');
    std::string digits;
    // Reads both forms that the bar writes: "7/20" gives 7 and "0 / 15" gives 0. Characters other
    // than digits are skipped, and without a slash the whole text is searched.
    for (const char c : text.substr(0, slash)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits.empty() ? 0 : std::stoi(digits);
}

}  // namespace

Widget GoalPictures(std::map<std::string_view, Ref<SceneObject>>& pictures, float side) {
    Widgets all;
    for (const NewEventType goal : Goals::EventTypes) {
        // The callback writes into the caller's map, so that map must still be alive when the
        // widget is built. The pictures start hidden and wait for ShowOnly.
        all.push_back(Icon(DailyEventLooks::GoalArt(goal), side).Hidden().Then([&pictures, goal](SceneObject& icon) {
            pictures[goal.name] = icon;
        }));
    }
    return Stack(all).Size(side, side);
}

void ShowOnly(std::map<std::string_view, Ref<SceneObject>>& pictures, NewEventType goal) {
    for (auto& [name, picture] : pictures) {
        // The match is by goal name; a goal without a picture leaves them all hidden.
        if (picture) picture->SetActive(name == goal.name);
    }
}

// The map's step.

Routine NewDailyEventSequenceController::DailyEventSequenceStart() {
    // Picks one of three ways: no action when there is nothing to show, the bar's flight when
    // progress was gained since the last showing, or the target popup when the player hasn't seen
    // the event yet.
    if (!NewDailyEventManager::Instance) co_return OnSequenceElementNoAction();
    NewDailyEventManager& manager = *NewDailyEventManager::Instance;
    NewDailyEventController& model = *manager.DailyEventController;
    if (!model.IsEventAvailable() || model.IsCurrentEventCompleted()) co_return OnSequenceElementNoAction();

    if (model.PlayerData.hasPopupViewed == 1) {
        const NewEventStep* step = StepOf(model.PlayerData.currentStep);
        const int saved = model.PlayerData.currentProgress, shown = model.TempLocalData.currentProgress;
        // PlayerData is what was earned and TempLocalData is what the bar has shown. With both at
        // 5 of a target of 12 there is nothing new; with 12 saved and 5 shown, the gain is 7.
        if (saved == shown && step && saved < step->targetAmount) co_return OnSequenceElementNoAction();
        const int gain = saved - shown;
        if (gain <= 0) {
            // A completed step is still pending: the bar takes it from here.
            model.StepUp();
            co_return;
        }
        // The bar answers this while it is enabled, with the handle of its flight. Without a
        // handle no flight was started, so the step has to report that itself.
        const std::optional<RoutineHandle> flight = manager.EngageFlightCollect.Ask(gain);
        if (!flight) co_return OnSequenceElementNoAction();
        co_await *flight;
        co_return;
    }

    // Recorded before the popup opens, so that the step already knows its popup while that is
    // opening. The start is reported to analytics after a successful opening alone.
    _sequencePopup = PopupReferenceHolderMap::DailyEventTarget();
    if (!TryOpenPopup(_sequencePopup)) co_return OnSequenceElementNoAction();
    const NewEventStep* step = StepOf(model.PlayerData.currentStep);
    EventAnalyticsManager::DailyStepEventStart(
        StaticPlayerPref::LastOpenedLevel(), model.CurrentEvent().eventTypeString,
        model.CheckEventStepAndAdjustForFirebase(), step ? step->targetAmount : 0);
}

void NewDailyEventSequenceController::ChangeSequencePopup(const ui::Popup* popup) {
    // Replaces the popup recorded for the step. The bar calls this when a claim popup or the
    // finish popup takes over from the one before.
    if (Instance) Instance->_sequencePopup = popup;
}

// The fly object.

Widget NewDailyEventInOut::Make() {
    return Stack({}).Named("DailyEventInOut").Prepare([](SceneObject& object) {
        auto& inOut = object.Add<NewDailyEventInOut>();
        // clang-format off
        Stack({
            GoalPictures(inOut.goals, 110),
            Text("", Theme::Number).FontSize(52).OneLine().Bind(&inOut.countText).At(Anchor::Bottom, {40, 10}),
        }).AddTo(object);
        // clang-format on
    });
}

void NewDailyEventInOut::SetEventType(NewEventType goal, int count) {
    _eventType = goal;
    _count = count;
    UpdateVisibility();
}

void NewDailyEventInOut::UpdateVisibility() {
    ShowOnly(goals, _eventType);
    // A count of 0 or less hides the label, so the flyer shows the goal alone.
    countText->Object().SetActive(_count > 0);
    countText->SetText("+" + std::to_string(_count));
}

// The chest popover.

Widget NewDailyEventChestPopover::Make() {
    return Stack({}).Named("DailyEventChestPopover").Prepare([](SceneObject& object) {
        auto& popover = object.Add<NewDailyEventChestPopover>();
        Widgets slots;
        for (int slot = 0; slot < Slots; ++slot) {
            slots.push_back(Column({Icon({}, 90).Bind(&popover.rewardImage),
                                    Text("", Theme::Number).FontSize(36).OneLine().Bind(&popover.rewardText)},
                                   -6)
                                .Opacity(1)
                                .Hidden()
                                .Bind(&popover.rewardGroups));
        }
        // clang-format off
        Stack({
            Box().Background("kit/bubble").Size(460, 210).Opacity(1).Hidden().Bind(&popover.backGround),
            Row(slots, 14).Hidden().Bind(&popover.rewardGroup),
        }).SortAt(SortingLayer::Popup, 30).AddTo(object);
        // clang-format on
    });
}

void NewDailyEventChestPopover::OnCreate() {
    ClaimSlot(Instance);
    // ToggleChest moves the popover under the bar; ResetParent uses this to bring it back.
    firstParent = Object().Parent();
}

bool NewDailyEventChestPopover::IsShowing() const {
    // The background's own active flag is the one sign that the popover is open. Show sets it,
    // HideRewards clears it, and both the openers and Update depend on it.
    return backGround && backGround->IsActiveSelf();
}

void NewDailyEventChestPopover::ShowPopover(const economy::GiftClassList& gifts, Vec2 position) {
    // A second tap while the popover is open is ignored, so the running fades aren't restarted.
    if (IsShowing()) return;
    Object().SetActive(true);
    Object().SetPosition(position);
    // An older sequence must not live on: its completion would call HideRewards and close the
    // popover that is opened here.
    sequence.Kill();
    Show(gifts);
}

void NewDailyEventChestPopover::ShowPopover(const economy::GiftClassList& gifts) {
    if (IsShowing()) return;
    Object().SetActive(true);
    Show(gifts);
}

void NewDailyEventChestPopover::Show(const economy::GiftClassList& gifts) {
    rewardGroup->SetActive(true);
    backGround->SetActive(true);
    sequence = Tween::Sequence(this);
    // Every part gets its own run: at once to invisible, then in, a pause and out. The runs are
    // joined to the main sequence, so the parts fade together.
    const auto fades = [this](SceneObject& part) {
        return Tween::Sequence(this)
            .Append(Tween::Fade(part, 0, 0))
            .Append(Tween::Fade(part, 1, fadeInDuration))
            .AppendInterval(idleDuration)
            .Append(Tween::Fade(part, 0, fadeOutDuration));
    };
    // Gifts beyond the slots aren't drawn. Slots beyond the gifts stay hidden, because HideRewards
    // has switched off every slot after the last showing.
    const std::size_t shown = std::min(gifts.giftClasses.size(), rewardGroups.size());
    for (std::size_t slot = 0; slot < shown; ++slot) {
        const economy::GiftClass& gift = gifts.giftClasses[slot];
        rewardGroups[slot]->SetActive(true);
        rewardImage[slot]->SetSprite(DailyEventLooks::Sprites(gift.giftType));
        rewardText[slot]->SetText(DailyEventLooks::AmountText(gift));
        sequence.Join(fades(*rewardGroups[slot]));
    }
    sequence.Join(fades(*backGround)).OnComplete([this] { HideRewards(); });
}

void NewDailyEventChestPopover::HideRewards() {
    backGround->SetActive(false);
    rewardGroup->SetActive(false);
    for (const Ref<SceneObject>& slot : rewardGroups) slot->SetActive(false);
}

void NewDailyEventChestPopover::ResetParent() {
    if (firstParent) Object().SetParent(firstParent.Get());
}

void NewDailyEventChestPopover::Update() {
    if (IsShowing() && (Input::PointerDown() || Input::KeyDown("Escape"))) {
        // Killed first, so that neither the fades nor the completion of the closed showing can
        // reach the next one.
        sequence.Kill();
        HideRewards();
        Object().SetActive(false);
    }
}

// The bar.

Widget NewDailyEventProgressBar::Face() {
    return Stack({}).Named("DailyEvent").Prepare([](SceneObject& object) {
        object.Add<NewDailyEventProgressBar>().Layout().AddTo(object);
    });
}

Widget NewDailyEventProgressBar::Layout() {
    const ParticleRecipe sparkles{.art = "effects/star",
                                  .rate = 14,
                                  .loop = true,
                                  .life = 0.6f,
                                  .radius = {30, 80},
                                  .size = {24, 48},
                                  .colors = {Theme::Gold},
                                  .sizeOverLife = {0, 1, 0}};
    // It stands in a column at the screen's side, like the other features' buttons: the map's levels pass under the
    // middle of the screen, and a bar across it would hide some of them.
    // clang-format off
    Widget reward = Stack({
        Icon({}, 76).Bind(&rewardImage).Bind(&rewardImageObject),
        Tappable(Icon("rewards/chest_gold", 84)).Named("DailyEventChest").Hidden().Bind(&chest).Bind(&popoverButton),
        Box().Add<ParticleSystem>(sparkles).Hidden().Bind(&_rewardChangeParticle),
        Text(&rewardAmount, Theme::Number).FontSize(32).OneLine().At(Anchor::Bottom, {0, 2}),
        // The gifts' popover opens to the right, towards the middle of the screen.
        Box().Named("RewardPopoverSpawn").At(Anchor::Right, {150, -40}).Bind(&rewardPopoverSpawn),
    }).Size(90, 90);
    return Tappable(Column({
        Icon("kit/round_violet", GoalSide + 20).With({
            GoalPictures(_targets, GoalSide),
            std::move(reward).At(Anchor::TopRight, {-4, -4}),
        }),
        Stack({ProgressBar({}, BarColor::Pink).Width(BarWidth).Bind(&progressBar),
               Text(&progressText, Theme::Number).FontSize(30).OneLine()}),
        Row({Icon("icons/clock", 34), Text(&remainingTimeText, Theme::LightNote).FontSize(30).OneLine()}, 4),
    }, -4)).Named("OpenDailyEvent").Width(BarWidth).Bind(&buttonPopup);
    // clang-format on
}

void NewDailyEventProgressBar::OnEnable() {
    // Enabling again must not make one tap open the popup twice.
    buttonPopup->Clicked.Unsubscribe(this);
    buttonPopup->Clicked.Subscribe(this, &NewDailyEventProgressBar::OpenPopup);
    NewDailyEventManager& manager = *NewDailyEventManager::Instance;
    NewDailyEventController& model = *manager.DailyEventController;
    // OnDisable undoes these subscriptions one by one, so a new one has to be added in both
    // places.
    model.OnValuesChange.Subscribe(this, &NewDailyEventProgressBar::SetUI);
    model.ProgressChange.Subscribe(this, &NewDailyEventProgressBar::UpdateFillBarWithoutGift);
    model.TestPopupDataChanged.Subscribe(this, &NewDailyEventProgressBar::SetUIWithTempData);
    manager.OnPlayerDataReset.Subscribe(this, &NewDailyEventProgressBar::SetUIWithTempData);
    // The returned handle is what lets the map's step wait for the end of the flight.
    manager.EngageFlightCollect.Subscribe(this, [this](int amount) { return FlightCollectImages(amount); });
    // The dim layer is built once and reused on later enables. If there was no claim manager to
    // hold it, the next enable tries again.
    if (!background) {
        if (SceneObject* layer = FlightLayer()) {
            background = Solid(Theme::Dim).Stretch().Opacity(0).Named("DailyEventDim").AddTo(*layer);
        }
    }
    StartRoutine(CountDown());
    // Drawn from the progress last shown, not the saved one, so that a new gain is still to be
    // seen when its flight lands.
    SetUIWithTempData();
}

void NewDailyEventProgressBar::OnDisable() {
    if (NewDailyEventManager::Instance) {
        NewDailyEventManager& manager = *NewDailyEventManager::Instance;
        manager.DailyEventController->OnValuesChange.Unsubscribe(this);
        manager.DailyEventController->ProgressChange.Unsubscribe(this);
        manager.DailyEventController->TestPopupDataChanged.Unsubscribe(this);
        manager.OnPlayerDataReset.Unsubscribe(this);
        manager.EngageFlightCollect.Unsubscribe(this);
    }
    // The popover may be a child of this bar by now; moving it back keeps it from sharing the
    // bar's fate.
    if (NewDailyEventChestPopover::Instance) NewDailyEventChestPopover::Instance->ResetParent();
}

void NewDailyEventProgressBar::DrawReward(const economy::GiftClassList& gifts) {
    // The reward is redrawn at each step, so the old listener has to go first, or one tap would
    // run several.
    popoverButton->Clicked.Unsubscribe(this);
    // A single gift is drawn as its own icon with its amount, and an empty list draws nothing. Two
    // or more gifts become a chest that opens the popover.
    if (gifts.giftClasses.size() < 2) {
        chest->SetActive(false);
        rewardImageObject->SetActive(!gifts.giftClasses.empty());
        if (gifts.giftClasses.empty()) return rewardAmount->SetText("");
        const economy::GiftClass& gift = gifts.giftClasses.front();
        rewardImage->SetSprite(DailyEventLooks::Sprites(gift.giftType));
        rewardAmount->SetText(DailyEventLooks::AmountText(gift));
        return;
    }
    chest->SetActive(true);
    popoverButton->Clicked.Subscribe(this, [this] { ToggleChest(true); });
    rewardImageObject->SetActive(false);
    rewardAmount->SetText("");
}

void NewDailyEventProgressBar::SetUIWithTempData() {
    const DailyEventLocalData& shown = Model().TempLocalData;
    // A completed event has no step to draw; the bar is on its way out.
    const NewEventStep* step = StepOf(shown.currentStep);
    if (!step) return;
    DrawReward(step->gift);
    ShowOnly(_targets, CurrentGoal());
    // At least 1, because the fill is a division by this. A progress of 15 against a target of 12
    // is drawn as "12/12" with a full bar.
    _capacity = std::max(step->targetAmount, 1);
    const int held = std::min(shown.currentProgress, _capacity);
    progressBar->SetValue(static_cast<float>(held) / static_cast<float>(_capacity));
    progressText->SetText(fmt::format("{}/{}", held, _capacity));
}

std::string NewDailyEventProgressBar::ProgressText() const {
    return std::string(progressText->Text());
}

float NewDailyEventProgressBar::Fill() const {
    return progressBar->Value();
}

Routine NewDailyEventProgressBar::CountDown() {
    // Has no end of its own and runs until the routine is stopped. The text is written before the
    // wait, so it is right from the start.
    while (true) {
        SetRemainingTimeText();
        co_await WaitFor::Seconds(1);
    }
}

void NewDailyEventProgressBar::SetRemainingTimeText() {
    remainingTimeText->SetText(DailyEventLooks::RemainingTimeText(Model().RemainingTime()));
}

RoutineHandle NewDailyEventProgressBar::FlightCollectImages(int amount) {
    // The map's step waits on this handle, while IncreaseProgress starts the flight and lets it
    // run.
    return StartRoutine(FlightCollectImagesCor(amount));
}

Routine NewDailyEventProgressBar::FlightCollectFromMapButtonToCenter(int amount) {
    const int level = StaticPlayerPref::LastOpenedLevel();
    const std::optional<Vec2> from =
        MapLinks::levelButtonPosition ? MapLinks::levelButtonPosition(level) : std::nullopt;
    SceneObject* layer = FlightLayer();
    // The first leg needs both the level button's place and a layer to draw on. Without them it
    // ends early, and FlightCollectImagesCor carries on from the centre.
    if (!from || !layer) {
        Log::Error("Failed to get level button ({}). Stopping daily event inout.", level);
        co_return;
    }
    SceneObject& flyer = NewDailyEventInOut::Make().AddTo(*layer);
    flyer.Require<NewDailyEventInOut>().SetEventType(CurrentGoal(), amount);
    flyer.SetPosition(*from);
    AudioManager::PlaySound(MapAudioNames::DailyEvent_ProgressInOutSpawned);
    const Vec2 centre = ScreenCentre();
    // Moves evenly with time: after 0.35 of the 0.7 seconds the flyer is halfway, at a scale of
    // about 1.18. The loop ends before the share is drawn at 1, and the next flyer starts exactly
    // at the centre.
    for (float elapsed = 0; elapsed < FirstLeg; elapsed += static_cast<float>(Time::Delta())) {
        flyer.SetPosition(glm::mix(*from, centre, elapsed / FirstLeg));
        flyer.SetLocalScale(CollectScale(elapsed / FirstLeg));
        co_await WaitFor::EndOfFrame();
    }
    flyer.Destroy();
}

Routine NewDailyEventProgressBar::FlightCollectImagesCor(int amount) {
    // The second flyer may appear only after the first is gone, as both show the same gain.
    co_await FlightCollectFromMapButtonToCenter(amount);
    if (background) Tween::Fade(*background, 0.8f, 0.2f);
    const Vec2 centre = ScreenCentre();
    SceneObject* layer = FlightLayer();
    if (layer) {
        SceneObject& flyer = NewDailyEventInOut::Make().AddTo(*layer);
        flyer.Require<NewDailyEventInOut>().SetEventType(CurrentGoal(), amount);
        flyer.SetPosition(centre);
        // The scale at which the first leg ends, so the change of flyers doesn't show as a jump.
        flyer.SetLocalScale(CollectScale(1));
        co_await WaitFor::Seconds(1);
        // Looked up after the pause, so the flight aims at where the goal picture is now. Without
        // a picture the flyer shrinks at the centre.
        const auto target = _targets.find(CurrentGoal().name);
        const Vec2 to = target != _targets.end() && target->second ? target->second->Position() : centre;
        for (float elapsed = 0; elapsed < LastLeg; elapsed += static_cast<float>(Time::Delta())) {
            flyer.SetPosition(glm::mix(centre, to, elapsed / LastLeg));
            flyer.SetLocalScale(CollectScale(1 - elapsed / LastLeg));
            co_await WaitFor::NextFrame();
        }
        flyer.Destroy();
    }
    // Stands outside the layer check, like the fade that darkens the screen, so the dimming is
    // lifted even when there was no flight.
    if (background) Tween::Fade(*background, 0, 0.2f);
    // Comes last, with or without a flight, so that the model moves on after the gain has visibly
    // reached the bar.
    Model().StepUp();
}

Routine NewDailyEventProgressBar::FillProgressGiveRewards() {
    co_await FillProgressBar();
    // FillProgressBar compares the temporary step with the saved one to see whether a step was
    // passed, so the reset has to wait for it. StepUp then lets the model go on with what is left.
    Model().ResetTempData();
    Model().StepUp();
}

Routine NewDailyEventProgressBar::FillProgressBar() {
    NewDailyEventController& model = Model();
    // A copy, so the values stay the same across the waits below, even if the model changes
    // meanwhile.
    const DailyEventLocalData data = model.PlayerData;
    _progress = data.currentProgress;
    _currentProgress = static_cast<float>(_progress) / static_cast<float>(_capacity);
    AudioManager::PlaySound(MapAudioNames::DailyEvent_ProgressBar);

    // A step was passed. With 8/10 shown and the next step saved at 3 of 15, this pass fills the
    // bar to 10/10, swaps the reward and leaves "0 / 15". A later pass, with both steps equal,
    // fills it to 3/15 and hands out the gifts.
    if (model.TempLocalData.currentStep < data.currentStep) {
        co_await SetProgress(_capacity, _capacity, FillSeconds);
        // Counts the steps whose gifts are still owed, so that several steps passed in a row are
        // claimed together in GiveRewards.
        ++_passedSteps;
        if (model.IsCurrentEventCompleted()) {
            // Subscribed before the claim starts, since a popup may close while GiveRewards is
            // still being awaited.
            ui::PopupManager::PopupClosed.Subscribe(this, &NewDailyEventProgressBar::OpenDailyEventFinish);
            co_await GiveRewards();
            NewDailyEventSequenceController::ChangeSequencePopup(PopupReferenceHolderMap::DailyEventFinished());
        } else {
            co_await AnimateRewardImage();
            if (const NewEventStep* next = StepOf(data.currentStep)) _capacity = std::max(next->targetAmount, 1);
            progressBar->SetValue(0);
            progressText->SetText("0 / " + std::to_string(_capacity));
        }
        co_return;
    }
    if (const NewEventStep* step = StepOf(data.currentStep)) _capacity = std::max(step->targetAmount, 1);
    co_await SetProgress(_progress, _capacity, FillSeconds);
    // Gifts owed from earlier passes are handed out now that the bar has come to rest. With none
    // owed there is no popup to wait for, so the data is brought up to date and the step reports
    // its own end.
    if (_passedSteps > 0) {
        co_await GiveRewards();
    } else {
        model.ResetTempData();
        model.SaveData(model.PlayerData);
        NewDailyEventSequenceController::ReportCompleted();
    }
}

Routine NewDailyEventProgressBar::SetProgress(int value, int max, float duration) {
    // The count starts from what the label says, so the label has to keep its number before the
    // slash.
    const int start = CountBeforeSlash(progressText->Text());
    value = std::min(value, max);
    // The pause between two counts shrinks as the gain grows. From 0 to 10 in 0.5 seconds it is
    // 0.2, and the label reads 0, 8 and 10. An unchanged value takes an eighth of the duration,
    // which also avoids dividing by 0.
    const float step = value == start ? duration * 0.125f : duration * 4 / static_cast<float>(std::abs(value - start));
    progressBar->AnimateTo(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0, duration);
    for (float timer = 0; timer < duration; timer += step) {
        // Reaches 1 at half the duration, so the number arrives before the bar does.
        const float share = std::clamp(timer / (duration * 0.5f), 0.0f, 1.0f);
        progressText->SetText(
            fmt::format("{}/{}", start + static_cast<int>(static_cast<float>(value - start) * share), max));
        co_await WaitFor::Seconds(step);
    }
    // The loop cuts fractions off and may stop short, so the exact value is written at the end.
    progressText->SetText(fmt::format("{}/{}", value, max));
}

Routine NewDailyEventProgressBar::AnimateRewardImage() {
    // DrawReward shows either the single icon or the chest; the one on screen is animated.
    SceneObject& pulsed = rewardImageObject->IsActiveSelf() ? *rewardImageObject : *chest;
    // Remembered because the tweens take the scale up to 1.3 times this and then to 0; the last
    // one returns to it.
    const Vec2 size = pulsed.LocalScale();
    _rewardChangeParticle->SetActive(true);
    co_await Tween::Scale(pulsed, size * 1.3f, 0.6f).SetEase(Ease::InOutSine);
    co_await Tween::Scale(pulsed, Vec2{0, 0}, 0.3f).SetEase(Ease::InOutSine);
    _rewardChangeParticle->SetActive(false);
    // Not awaited: the next reward is drawn straight after this starts, while the picture is still
    // close to zero size, so the swap isn't seen.
    Tween::Scale(pulsed, size, 0.3f).SetEase(Ease::InOutSine);
    // The next step's reward: the one just won has been counted.
    if (const NewEventStep* next = StepOf(Model().PlayerData.currentStep)) DrawReward(next->gift);
}

Routine NewDailyEventProgressBar::GiveRewards() {
    NewDailyEventController& model = Model();
    // Kept in a member because CheckForRewardedShowEvents reads the same gifts when the claim has
    // finished.
    _receiveGifts = model.PassedStepsGifts(_passedSteps);
    const Popup* claimPopup = _receiveGifts.giftClasses.size() < 2 ? PopupReferenceHolderMap::MiniGiftStar()
                                                                   : PopupReferenceHolderMap::MiniGiftBoosters();
    // Set before the claim begins, so that the step already follows the right popup when the claim
    // opens it. After a completed event the step follows the finish popup instead.
    NewDailyEventSequenceController::ChangeSequencePopup(
        model.IsCurrentEventCompleted() ? PopupReferenceHolderMap::DailyEventFinished() : claimPopup);
    model.AnalyticsDailyStepEventReward(_receiveGifts);

    // Subscribed ahead of the claim, which could otherwise finish unheard.
    GiftSystemPopupClaimController::OnClaimFinished.Subscribe(this,
                                                              &NewDailyEventProgressBar::CheckForRewardedShowEvents);
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "DailyEvent2X");
    if (GiftSystemPopupClaimController::Instance) {
        GiftSystemPopupClaimController::Instance->rewardedTag = "DailyEvent2X";
        co_await GiftSystemPopupClaimController::Instance->PlayRewardedClaimInOut(
            _receiveGifts, content::SegmentationController::CurrentSegmentData().GamePlayData.DailyEvent2X, false);
    }
    // Reached after the claim has been awaited. Until then the counter still holds the steps being
    // claimed; clearing it keeps the next GiveRewards from counting them again.
    _passedSteps = 0;
    model.SaveData(model.PlayerData);
}

void NewDailyEventProgressBar::CheckForRewardedShowEvents() {
    // Serves one claim: GiveRewards subscribes anew for the next, and without this the events
    // would be sent repeatedly.
    GiftSystemPopupClaimController::OnClaimFinished.Unsubscribe(this);
    // The earnings are reported only if the rewarded offer succeeded; an ordinary claim ends here.
    if (!GiftSystemPopupClaimController::Instance || !GiftSystemPopupClaimController::Instance->RewardedSuccess()) {
        return;
    }
    for (const economy::GiftClass& gift : _receiveGifts.giftClasses) {
        EventAnalyticsManager::EarnVirtualCurrencyEvent("DailyEvent2X", EnumName(gift.giftType), gift.amount,
                                                        {{"RewardType", "Rewarded"}});
    }
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_DailyEvent2X");
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "DailyEvent2X");
}

void NewDailyEventProgressBar::OpenDailyEventFinish(const ui::Popup*) {
    // Unsubscribed before opening, or the closing of the finish popup would call this again and
    // reopen it.
    ui::PopupManager::PopupClosed.Unsubscribe(this);
    TryOpenPopup(PopupReferenceHolderMap::DailyEventFinished());
}

void NewDailyEventProgressBar::ToggleChest(bool toggle) {
    const Ref<NewDailyEventChestPopover> popover = NewDailyEventChestPopover::Instance;
    if (!popover) return;
    // Switched on and moved under the bar before ShowPopover places it, so the position set there
    // is the one that holds.
    popover->Object().SetActive(toggle);
    popover->SetParent(Object());
    if (!toggle) return;
    // The gifts are those of the saved step. A completed event has no such step, and the popover
    // then opens without content.
    if (const NewEventStep* step = StepOf(Model().PlayerData.currentStep)) {
        popover->ShowPopover(step->gift, rewardPopoverSpawn->Position());
    }
}

void NewDailyEventProgressBar::OpenPopup() {
    NewDailyEventManager::Instance->OpenPopup();
}

void NewDailyEventProgressBar::IncreaseProgress(int amount) {
    // The gain is stored before the flight starts, so the flight just displays it and the progress
    // doesn't depend on its reaching the end.
    Model().TryIncreaseTempProgress(amount);
    Model().SaveTempProgress();
    FlightCollectImages(amount);
}

}  // namespace glimmer::features
