#pragma once

#include <string>
#include <vector>

#include "platform/widgets/widget.h"

/// What the continue screens share.
namespace glimmer::popups::play_on {

inline constexpr int ExtraMoves = 5, Stages = 3;

/// How often this attempt has run out of moves, up to `Stages`.
int Stage();
/// The price at a stage from 1 to `Stages`.
int Cost(int stage);
/// The player's very first continue costs nothing.
bool IsFree();
void UseUpFreeContinue();

bool CanAfford(int coins);
void Pay(const std::string& item, int coins);
/// Lets the wallet bars follow the wallet again.
void UnfreezeCounters();

void ShowExtraMoves();
/// The extra moves' flight, and the stage's booster on the launcher.
void GivePlayOnBooster();
/// Refills the launcher and hands the level back to the player.
void Resume();

/// Records today as the day of the last rewarded continue.
void AssignDay();
/// Once: turns a day stored in the older date form into Unix seconds, and a missing one into now.
void ConvertDateTimeToUNIX();

/// What a paid continue gives: one hidden row for each stage, appended to `stages`.
Widget StageRewards(std::vector<Ref<SceneObject>>* stages, float side);
void ShowStage(const std::vector<Ref<SceneObject>>& stages, int stage);
/// `dialog` above the offer banner, clear of the wallet bars.
Widget WithBanner(Widget dialog, bool isPlayOn2);

}  // namespace glimmer::popups::play_on
