/*
 * Fills a popup with one booster's packs and sells them in the middle of a level. Layout binds the
 * widgets that SetBoost writes to, so it has to come first; SetBoost then pauses play and gives
 * each pack a button that calls BuyBoost with its section number. A successful purchase sets play
 * to resume after a delay, moves the catapult balls forward and closes the popup.
 */
#include "shooting/boosters/boost_shop.h"

#include "economy/config/game_economy_initializer.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/text/localization.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {
namespace {

using namespace ui;
using economy::GameEconomy;
using gameplay::GameStatus;
using gameplay::InGameManager;

constexpr float ResumeDelay = 0.5f;

struct Pack {
    int count;
    // Points to a member instead of holding a number, so each Price call reads the economy that is
    // current at that moment.
    int GameEconomy::* cost;

    int Price() const { return economy::GameEconomyInitializer::Current().*cost; }
};

struct Wares {
    Phrase name, description;
    std::vector<Pack> packs;
};

Wares WaresOf(BoostType type) {
    switch (type) {
        case BoostType::ColorBallBoost:
            return {Phrase("COLOUR BALL"),
                    Phrase("Pops the bubbles it touches, whatever their colour!"),
                    {{3, &GameEconomy::GamePlayBoosterColorBallx3Cost},
                     {6, &GameEconomy::GamePlayBoosterColorBallx6Cost},
                     {12, &GameEconomy::GamePlayBoosterColorBallx12Cost}}};
        case BoostType::FireBallBoost:
            return {Phrase("FIRE BALL"),
                    Phrase("Burns through the bubbles in its path!"),
                    {{3, &GameEconomy::GamePlayBoosterFireBallx3Cost},
                     {6, &GameEconomy::GamePlayBoosterFireBallx6Cost},
                     {12, &GameEconomy::GamePlayBoosterFireBallx12Cost}}};
        case BoostType::FiveBallsBoost:
            return {Phrase("+5 BALLS"),
                    Phrase("Five more shots for this level!"),
                    {{1, &GameEconomy::GamePlayBoosterExtraFiveBallsx1Cost}}};
        default: throw std::out_of_range(fmt::format("boostType: {} is not sold in a level", type));
    }
}

}  // namespace

Widget BoostShop::Layout() {
    return Dialog(&head, {Showcase(&icon, &description), Column({}, 16).FillWidth().Bind(&boosterRows)});
}

void BoostShop::SetBoost(BoostType type) {
    // Looked up first, so that a type with no wares throws before the level is paused or a widget
    // is changed.
    const Wares wares = WaresOf(type);
    boostType = type;
    InGameManager::Instance->SetCurrentGameState(GameStatus::Paused);
    head->SetPhrase(wares.name);
    description->SetPhrase(wares.description);
    icon->SetSprite(BoosterIcon(type));

    for (int section = 1; const Pack& pack : wares.packs) {
        // The handler copies section, so each button keeps its own number after the loop has moved
        // on.
        Widget buy = PriceButton({}, pack.Price())
                         .Named(fmt::format("Buy{}", pack.count))
                         .MinWidth(310)
                         .Height(128)
                         .OnClick(this, [this, section] { BuyBoost(section); });
        if (wares.packs.size() > 1) {
            // Signs and a number alone read left to right; a right-to-left mark makes the sum read as its row does.
            const char* const reading = Localization::IsRightToLeft() ? "\u200F" : "";
            buy = Well(
                {Icon(BoosterIcon(type), 110), Heading(fmt::format("{}+ {} =", reading, pack.count)).FillWidth(), buy});
        }
        // Rows are added and none are removed, so a second call would put another set below the
        // first.
        buy.AddTo(*boosterRows);
        ++section;
    }
}

void BoostShop::BuyBoost(int sectionId) {
    // Sections count from 1 and the list from 0: section 2 of the colour balls is entry 1, the
    // pack of six. A number outside the list makes `at` throw.
    const Pack pack = WaresOf(boostType).packs.at(sectionId - 1);
    // A purchase that fails leaves the popup open and the level paused.
    if (!BoosterManager::Instance->BuyBoosterSendAnalyticEvents(boostType, pack.Price(), pack.count)) return;
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Playing, ResumeDelay);
    CatapultManager::Instance->MoveCatapultBallsForward();
    Close();
}

}  // namespace glimmer::shooting
