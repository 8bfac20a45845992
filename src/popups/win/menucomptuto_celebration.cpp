/*
 * Plays the celebration of a win as a chain of routines. MenuComplete pays the coins, fills in the
 * texts and stars and starts the score count beside itself, then StarSequence freezes the
 * counters, sends off the star flights and feeds the piggy bank. FinishSequence unlocks the
 * buttons and tells listeners that it is over. Two sets of subscriptions follow the flights: the
 * popup owns the one for the piggy and drops it when disabled, while the coin counters are
 * followed on behalf of WinPayout.
 */
#include "claim/flights/claim_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/piggy_bank/piggy.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/animation/animator.h"
#include "platform/runtime/log.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "popups/popup_parts.h"
#include "popups/win/menucomptuto.h"
#include "popups/win/rewarded_game_win_manager.h"
#include "popups/win/win_payout.h"
#include "services/analytics/event_analytics_manager.h"

namespace glimmer::popups {
namespace {

using claim::ClaimManager;
using claim::InOutName;
using economy::GiftManager;
using features::PiggyBankManager;
using gameplay::GameplayDataManager;
using gameplay::ScoreManager;

// A score of 45000 is counted up in about 30 frames, so the time grows with the score and depends
// on the frame rate.
constexpr int ScorePerFrame = 1500;

/// Seconds.
struct Pace {
    static constexpr float BeforeFlights = 0.6f, BetweenCoins = 0.5f, BeforePiggy = 1.3f;
    static constexpr float PiggyEntrance = 0.5f, BetweenPiggyStars = 0.7f, PiggyStay = 0.9f;
};

/// Moves the counters with the landings, and thaws them after the last. The flights outlast a popup that is hidden, so
/// the payout owns the subscriptions.
void FollowCoinFlights() {
    ClaimManager::OnInOutInterpolation.Subscribe(WinPayout::Instance.Get(), [](InOutName name, float progress) {
        // The same event also reports the flights to the piggy, which must not move the coin
        // counters.
        if (name != InOutName::StarFly || progress == 0) return;
        GiftManager::Instance->InterpolateGifts(progress);
        GiftManager::Instance->CallDisplayValuesUpdated();
        if (progress >= 1) ClaimManager::OnInOutInterpolation.Unsubscribe(WinPayout::Instance.Get());
    });
    // Unsubscribes itself on the first call, so a later batch of flights does not reach it unless
    // FollowCoinFlights runs again.
    ClaimManager::OnInOutsCompleted.Subscribe(WinPayout::Instance.Get(), [] {
        ClaimManager::OnInOutsCompleted.Unsubscribe(WinPayout::Instance.Get());
        GiftManager::Instance->SetAutoUpdateEnabled(true);
    });
}

/// As the player's language groups the digits of a large number.
std::string ScoreText(std::int64_t score) {
    // Languages in neither list get commas: 1234567 reads 1.234.567 in German, 1 234 567 in French
    // and 1,234,567 in English.
    constexpr std::string_view dotted[] = {"German", "Turkish", "Spanish", "Italian", "Portuguese"};
    constexpr std::string_view spaced[] = {"French", "Russian"};
    const std::string_view language = Localization::CurrentLanguage();
    if (std::ranges::count(dotted, language) > 0) return GroupThousands(score, ".");
    return GroupThousands(score, std::ranges::count(spaced, language) > 0 ? " " : ",");
}

// The bank's progress already contains its latest increase. A progress of 30 after an increase of
// 6 gives 24, the level at which the piggy's feeding is shown to start.
int ProgressBeforeWin(const PiggyBankManager& bank) {
    return bank.CurrentProgress() - bank.IncreasedProgressAmount;
}

}  // namespace

void menucomptuto::RestartMenuComplete() {
    // Two celebrations at once would fight over the same widgets, so the old one is stopped and
    // its traces are cleared before the new one starts.
    celebration.Stop();
    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    piggy->Object().SetActive(false);
    celebration = StartRoutine(MenuComplete());
}

void menucomptuto::OnDisable() {
    PopupEnums::OnDisable();
    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
}

Routine menucomptuto::MenuComplete() {
    Log::Info("Last Best Star : {}", GameplayDataManager::Instance->lastBestStar);
    // Everything below depends on this count: the reward, the locking of the buttons and whether
    // there is anything to fly.
    StarScoreReal = WinPayout::NewStars();
    WinPayout::Instance->PayCoins();
    coinReward->SetActive(StarScoreReal > 0);
    coinText->SetText(fmt::format("+{}", WinPayout::Coins()));

    StartRoutine(CountScore());
    SetLevelHeader(*headerText, StaticPlayerPref::OpenLevel());
    HighScore->SetActive(WinPayout::Instance->RecordScore());
    // The buttons are locked only if new stars are going to the piggy, until FinishSequence
    // releases them. In the other cases the player may leave at once.
    SetButtonsEnabled(StarScoreReal == 0 || !WinPayout::PiggyWillShow());
    ShowStars();

    // Without new stars there is nothing to fly and no extra to offer, so the normal row is forced
    // and the celebration ends here.
    if (StarScoreReal == 0) {
        SetMenuCompleteButtonLayout(true);
        co_return;
    }
    co_await WaitFor::Seconds(Pace::BeforeFlights);
    co_await StarSequence();
}

Routine menucomptuto::CountScore() {
    const int total = ScoreManager::Instance->totalScore;
    // The 64-bit counter can step past the largest int without overflowing, so the loop ends for
    // every total. A total of 4000 shows 0, 1500 and 3000, and the line after the loop sets the
    // exact 4000.
    for (std::int64_t shown = 0; shown <= total; shown += ScorePerFrame) {
        scoreText->SetText(ScoreText(shown));
        co_await WaitFor::NextFrame();
    }
    scoreText->SetText(ScoreText(total));
}

void menucomptuto::ShowStars() {
    // Capped because the value is used to index `starParents`.
    const int reached = std::min(ScoreManager::Instance->passedThreshold, StarsPerLevel);
    for (int star = 0; star < reached; ++star) starParents.at(star)->SetActive(true);
    // The stored result only rises: with 2 stored, reaching 1 leaves it at 2.
    if (PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::LevelStarsEnd) < reached) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStarsEnd, reached);
    }
}

Routine menucomptuto::StarSequence() {
    if (rewardedEvent) {
        services::EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoLevelWin", "Coin", WinPayout::Coins());
    } else {
        WinPayout::Instance->FillPiggy();
    }
    // From here InterpolateGifts moves the counters with the flights. Left on automatic, they
    // could show the new total before the first star lands.
    GiftManager::Instance->SetAutoUpdateEnabled(false);
    // With the ad row showing, the flights wait for the player's choice. StarInoutPlay returns at
    // once, so the pause below runs alongside the flights.
    if (!IsRewardedLayoutActive) StarInoutPlay(false);
    co_await WaitFor::Seconds(Pace::BeforePiggy);
    if (!PiggyBankManager::Instance) co_return;
    if (WinPayout::PiggyWillShow()) co_await FeedPiggy();
    FinishSequence();
}

Routine menucomptuto::FeedPiggy() {
    const Ref<PiggyBankManager> bank = PiggyBankManager::Instance;
    piggy->Object().SetActive(true);
    piggy->BuildPiggy();
    AudioManager::PlaySound(GameAudioNames::PiggyCome);
    // The piggy was full even before this win, so it is shown full from the start.
    if (ProgressBeforeWin(*bank) >= bank->currentBank.HardReward()) {
        piggy->AnimatePiggyFull();
        bank->IncreasePiggyFullCounter();
    }
    co_await WaitFor::Seconds(Pace::PiggyEntrance);

    if (!bank->IsTutorialShown()) piggy->AnimatePiggyFirstTimeText();
    // The subscription, the counter and the target must be in place before the flights begin, as
    // the first landing already uses them.
    ClaimManager::OnInOutInterpolation.Subscribe(this, &menucomptuto::OnPiggyStarLanded);
    starCounter = 0;
    ClaimManager::Instance->piggyBank = piggy->InOutTarget();
    co_await ClaimManager::Instance->PlayAnimation(StarFlights(InOutName::StarPiggyGamePlay), Pace::BetweenPiggyStars);
    co_await WaitFor::Seconds(Pace::PiggyStay);

    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    piggy->AnimatePiggyLeave();
    AudioManager::PlaySound(GameAudioNames::PiggyLeave);
    // The length is read only after the frame has ended, to give the animator time to move on to
    // the leaving clip. The wait then lets it play out before FinishSequence hides the piggy.
    co_await WaitFor::EndOfFrame();
    co_await WaitFor::Seconds(piggy->PiggyAnimator().CurrentLength());
}

void menucomptuto::OnPiggyStarLanded(InOutName name, float progress) {
    if (name != InOutName::StarPiggyGamePlay || progress <= 0) return;
    const PiggyBankManager& bank = *PiggyBankManager::Instance;
    const int capacity = bank.currentBank.HardReward(), perStar = WinPayout::PiggyGainPerStar();
    // What the piggy held before this star; the counter goes up after its use. With 10 before the
    // win, 2 per star and a capacity of 13, the stars find 10, 12 and 14: two are taken in and the
    // third bounces off.
    const int held = ProgressBeforeWin(bank) + starCounter++ * perStar;
    Log::Info("fly {}", flyingStarCount);
    piggy->PiggyAnimator().SetTrigger("StarArrived");
    if (held >= capacity) {
        AudioManager::PlaySound(GameAudioNames::PiggyBounceStar);
        piggy->AnimatePiggyFullText();
        ClaimManager::Instance->PlayAnimation(InOutName::StarBounceGamePlay, piggy->InOutTarget().Position(), 1);
        piggy->AnimatePiggyFull();
    } else if (flyingStarCount < capacity) {
        flyingStarCount = held + perStar;
        AudioManager::PlaySound(GameAudioNames::PiggyGainStar);
        piggy->AnimateStarMultiplierText();
    }
}

// Also called directly by OnEnable when the popup returns after the flights, so it must work
// without a celebration before it.
void menucomptuto::FinishSequence() {
    piggy->Object().SetActive(false);
    SetButtonsEnabled(true);
    // SetButtonsEnabled only shows the close button; its ability to be pressed was taken away
    // separately by RewardedShow.
    closeButton->SetInteractable(true);
    rewardedButtons->SetActive(true);
    OnGameWinInOutFinish.Raise();
}

// Starts after the stars of the earlier best: with a best of 1 and 2 new stars, the flights leave
// from indices 1 and 2. The bounds keep the index inside `starParents`, and no new stars give an
// empty list.
std::vector<claim::InOutStruct> menucomptuto::StarFlights(InOutName name) const {
    std::vector<claim::InOutStruct> flights;
    const int first = GameplayDataManager::Instance->lastBestStar;
    for (int star = std::max(first, 0); star < std::min(first + StarScoreReal, StarsPerLevel); ++star) {
        flights.push_back({name, starParents.at(star)->Position(), 1});
    }
    return flights;
}

void menucomptuto::StarInoutPlay(bool state) {
    StartRoutine(FlyStars(state));
}

Routine menucomptuto::FlyStars(bool thenNext) {
    // Set before the flights rather than after, so a popup hidden halfway does not start them
    // again when it returns.
    shootStar = true;
    FollowCoinFlights();
    co_await ClaimManager::Instance->PlayAnimation(StarFlights(InOutName::StarFly), Pace::BetweenCoins);
    if (thenNext) MenuComplete_Next();
}

void menucomptuto::GrantExtra() {
    rewardedEvent = true;
    WinPayout::Instance->PayExtra(rewardedArrow->rewardedStarCount);
    // Shows the sum of both payments: 30 coins and an extra of 60 read "+90".
    coinText->SetText(fmt::format("+{}", WinPayout::Coins() + rewardedArrow->rewardedStarCount));
    ClaimManager::Instance->PlayAnimation(StarFlights(InOutName::StarFly), Pace::BetweenCoins);
}

}  // namespace glimmer::popups
