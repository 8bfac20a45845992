/*
 * Refreshes a label with a number or text picked by the name of its object. `OnEnable` looks up
 * the label, and `Update` then reads the callbacks in `Links`, or the map's state, at each run, so
 * a change needs no notice. Gems also go through the public `UpdateCount`, which a caller can use
 * while `genericCount` holds off the polling.
 */
#include "ui/legacy/counter.h"

#include "foundation/preferences/static_player_pref.h"
#include "platform/animation/animator.h"
#include "platform/widgets/label.h"
#include "ui/scenes/played_map.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

constexpr int FewMoves = 5, RewardMapLevels = 10;
constexpr Color FewMovesColor{1, 0, 0, 1};

const std::map<std::string, CountedBooster> BoosterLabels = {
    {"5BallsBoost", CountedBooster::FiveBalls},
    {"ColorBallBoost", CountedBooster::ColorBall},
    {"FireBallBoost", CountedBooster::FireBall},
};

std::string BoosterCountText(CountedBooster booster) {
    const int count = Counter::Links.boosterCount(booster);
    // A count of 3 reads "3"; 0 or less reads "+".
    return count > 0 ? std::to_string(count) : "+";
}

}  // namespace

void Counter::OnEnable() {
    label = Object().Get<Label>();
    UpdateCount();
}

void Counter::UpdateCount() {
    // Checks the label itself, since a call from outside can come before `OnEnable` has found one.
    if (label && Object().name == "Gems") label->SetNumber(Links.gems());
}

void Counter::Update() {
    if (!label) return;
    const std::string& name = Object().name;
    if (name == "Moves") {
        ShowMoves();
    } else if (name == "Scores" || name == "Score") {
        label->SetNumber(Links.score());
    } else if (name == "TextInfo") {
        // Progress counts from zero: 0 reads "1/10" and 9 reads "10/10".
        label->SetText(fmt::format("{}/{}", PlayedMap::rewardProgress() + 1, RewardMapLevels));
    } else if (name == "Level") {
        const int level = PlayedMap::OnRewardMap() ? StaticPlayerPref::SelectedLevel : StaticPlayerPref::OpenLevel();
        label->SetText(fmt::format("{} {}", Tr("LEVEL"), level));
    } else if (name == "Gems") {
        if (!genericCount && Links.hasWallet()) UpdateCount();
    } else if (name == "Gems1") {
        if (!SceneController::IsCurrentSceneMenu() && !SceneController::IsCurrentSceneGame()) ShowCoinSentence();
    } else if (name == "BoostGems") {
        ShowCoinSentence();
    } else if (const auto booster = BoosterLabels.find(name); booster != BoosterLabels.end()) {
        label->SetText(BoosterCountText(booster->second));
    }
}

void Counter::ShowMoves() {
    const int moves = Links.remainingMoves();
    label->SetNumber(moves);
    // Outside play the number still follows, but the colour and the alarm stay as they were.
    if (!Links.isLevelPlaying()) return;

    label->SetTextColor(moves <= FewMoves ? FewMovesColor : Color::White());
    auto* alarm = Object().Get<Animator>();
    // Goes on only when something has to change: at 5 moves with the alarm already playing it
    // returns, so the clip isn't started over at each update; at 6 it goes on to stop it.
    if (!alarm || alarm->IsPlaying() == (moves <= FewMoves)) return;
    if (moves <= FewMoves) {
        alarm->Play(alarm->Clips().clips.at(0).name);
    } else {
        alarm->Stop();
    }
}

void Counter::ShowCoinSentence() {
    label->SetText(Tr("You have {0} stars", Links.gems()));
}

}  // namespace glimmer::ui
