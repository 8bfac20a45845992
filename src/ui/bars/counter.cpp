/*
 * Keeps a label up to date with a game value chosen by the name of the object it sits on.
 * `OnEnable` finds the label, and `Update` then rewrites it each frame from the managers. An
 * unknown name leaves the text alone, so renaming an object in a layout silently stops its
 * counter.
 */
#include "ui/bars/counter.h"

#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/animation/animator.h"
#include "platform/widgets/label.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

using economy::BoostType;
using economy::GemManager;
using features::RewardMapManager;

// `FewMoves` is included in the warning: 5 moves left are red, 6 are white.
constexpr int FewMoves = 5, RewardMapLevels = 10;
constexpr Color FewMovesColor{1, 0, 0, 1};

const std::map<std::string, BoostType> BoosterLabels = {
    {"5BallsBoost", BoostType::FiveBallsBoost},
    {"ColorBallBoost", BoostType::ColorBallBoost},
    {"FireBallBoost", BoostType::FireBallBoost},
};

// A booster the player has none of shows "+" instead of 0.
std::string BoosterCountText(BoostType type) {
    const int count =
        economy::GiftManager::Instance->ActualUserGifts()[economy::BoostTypeExtensions::ToGiftType(type)].IntValue;
    return count > 0 ? std::to_string(count) : "+";
}

}  // namespace

void Counter::OnEnable() {
    label = Object().Get<Label>();
    UpdateCount();
}

// Does nothing under a name other than "Gems", so it can be called on any counter.
void Counter::UpdateCount() {
    if (label && Object().name == "Gems") label->SetNumber(GemManager::Gems());
}

void Counter::Update() {
    if (!label) return;
    const std::string& name = Object().name;
    if (name == "Moves") {
        ShowMoves();
    } else if (name == "Scores" || name == "Score") {
        label->SetNumber(gameplay::ScoreManager::Instance->totalScore);
    } else if (name == "TextInfo") {
        // Progress counts from zero: a progress of 3 shows "4/10".
        label->SetText(
            fmt::format("{}/{}", RewardMapManager::Instance()->RewardMapData().progress + 1, RewardMapLevels));
    } else if (name == "Level") {
        const int level =
            RewardMapManager::IsOnRewardMap() ? StaticPlayerPref::SelectedLevel : StaticPlayerPref::OpenLevel();
        label->SetText(fmt::format("{} {}", Tr("LEVEL"), level));
    } else if (name == "Gems") {
        // With `genericCount` set, the number changes only on enable or through a call of
        // `UpdateCount`.
        if (!genericCount && economy::GiftManager::Instance) UpdateCount();
    } else if (name == "Gems1") {
        if (!SceneController::IsCurrentSceneMenu() && !SceneController::IsCurrentSceneGame()) ShowCoinSentence();
    } else if (name == "BoostGems") {
        ShowCoinSentence();
    } else if (const auto booster = BoosterLabels.find(name); booster != BoosterLabels.end()) {
        label->SetText(BoosterCountText(booster->second));
    }
}

void Counter::ShowMoves() {
    const int moves = gameplay::GameplayDataManager::Instance->RemainingMoves();
    label->SetNumber(moves);
    // The number is written in any state of the game, but colour and alarm change only during play
    // and otherwise stay as they were.
    if (!gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing)) return;

    label->SetTextColor(moves <= FewMoves ? FewMovesColor : Color::White());
    auto* alarm = Object().Get<Animator>();
    // Goes on only when the alarm has to change. At 5 moves it is started once, and later frames
    // return here instead of starting it again; back at 6 it is stopped.
    if (!alarm || alarm->IsPlaying() == (moves <= FewMoves)) return;
    if (moves <= FewMoves) {
        alarm->Play(alarm->Clips().clips.at(0).name);
    } else {
        alarm->Stop();
    }
}

void Counter::ShowCoinSentence() {
    label->SetText(Tr("You have {0} stars", GemManager::Gems()));
}

}  // namespace glimmer::ui
