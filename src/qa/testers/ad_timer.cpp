/*
 * Shows a tester how far the counted play time has come toward the time that the open level's
 * pacing rule asks for. The overlay is created only when the testButtons preference is not zero,
 * and each slow update then reads the ads manager's rules again, picks the range that holds the
 * level and writes the label. The notes under the time come from a free function, which the
 * interstitial tester's popup calls too.
 */
#include "qa/testers/ad_timer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/ads_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "ui/kit/kit.h"
#include "ui/scenes/played_map.h"

namespace glimmer::qa {

namespace {

// Whole seconds, so that the label reads 42 and not 42.7; zero while there is no ads manager.
float PlayedSeconds() {
    return store::AdsManager::Instance ? std::floor(store::AdsManager::Instance->GetGameTimerCount()) : 0;
}

}  // namespace

std::string PacingNotes(const store::InterstitialPerTime& rules, int level, float time) {
    const bool rewardMap = ui::PlayedMap::OnRewardMap();
    const bool ready = store::AdsManager::Instance && store::AdsManager::Instance->IsInterstitialVideoReady();
    std::string notes;
    if (std::ranges::find(rules.BlockedLevels, level) != rules.BlockedLevels.end() && !rewardMap) {
        notes += "\nBlocked Level!";
    }
    if (ready && time <= PlayedSeconds() && !rewardMap) notes += "\nInterstitial is Ready!";
    if (rewardMap) notes += "\nReward Map is Active!";
    return notes;
}

void AdTimerTest::SlowUpdate() {
    const store::InterstitialPerTime* rules =
        store::AdsManager::Instance ? store::AdsManager::Instance->GetInterstitialPerTimeData() : nullptr;
    if (!rules) return;
    const int level = StaticPlayerPref::OpenLevel();
    if (StaticPlayerPref::RemoveAdsActive()) return textTimer->SetText("You have Remove Ads!");
    if (level < rules->OpeningLevel) return textTimer->SetText("Complete Opening Level");
    // An empty list must stop here, since back() below needs an element.
    if (rules->LevelRanges.empty()) return;

    const auto show = [&](float time) {
        textTimer->SetText(fmt::format("Spent Time: {} / {}", PlayedSeconds(), time) +
                           PacingNotes(*rules, level, time));
    };
    const auto& last = rules->LevelRanges.back();
    // With ranges 1 to 10 and 15 to 20, level 7 takes the first range's time, and level 20 or 35
    // the last one's.
    if (level < last.EndRange) {
        // A level between two ranges keeps what was shown.
        for (const auto& range : rules->LevelRanges) {
            if (range.StartRange <= level && level <= range.EndRange) show(range.Time);
        }
    } else {
        show(last.Time);
    }
}

void AddAdTimer(SceneObject& /*root*/) {
    if (Preferences::GetInt("testButtons") == 0) return;
    SceneObject& canvas = Canvas::Create("AdTimer", SortingLayer::Overlay);
    Text(&canvas.Add<AdTimerTest>().textTimer, ui::Theme::LightNote)
        .Named("AdTimer")
        // Left of the catapult, whose swap a level's player taps.
        .FontSize(28)
        .MaxWidth(370)
        .AlignText(TextAlign::Left)
        .Dock(Anchor::BottomLeft, {20, 220})
        .AddTo(canvas);
}

}  // namespace glimmer::qa
