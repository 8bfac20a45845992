#pragma once

#include <gmock/gmock.h>

#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/random.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/launcher/catapult_manager.h"
#include "tests/gameplay/level_test.h"
#include "tools/driver/shot_commands.h"

namespace glimmer::shooting {

using gameplay::BallColor;
using gameplay::ModeGame;

class ShootingTest : public gameplay::LevelTest {
protected:
    /// All five colours, and nothing that one shot pops.
    static std::vector<std::string> Stripe() { return {"b g r v y b g r v y b"}; }

    /// The top row is full; under it a cell is empty with the chance `gaps`, and whenever nothing is above to hold it.
    static std::vector<std::string> RandomRows(RandomStream& chance, int count, int colors, float gaps) {
        std::vector<std::string> rows;
        std::vector<bool> above(gameplay::FieldColumns, true);
        for (int row = 0; row < count; ++row) {
            std::string& text = rows.emplace_back();
            for (int column = 0; column < gameplay::FieldColumns - row % 2; ++column) {
                // The last column has no cell straight above it in even rows.
                const bool isHeld = above[row > 0 ? std::min(column, gameplay::FieldColumns - 2) : column];
                above[column] = row == 0 || (isHeld && chance.Value() >= gaps);
                text += above[column] ? std::to_string(chance.Range(1, colors + 1)) + " " : ". ";
            }
        }
        return rows;
    }

    static CatapultManager& Launcher() { return *CatapultManager::Instance; }
    static GlimmerdropAim& TheAim() { return *GlimmerdropAim::Instance; }
    static int Moves() { return gameplay::GameplayDataManager::Instance->RemainingMoves(); }
    static void SetMoves(int moves) { gameplay::GameplayDataManager::Instance->SetRemainingMoves(moves); }

    /// Written like a row.
    static std::string Queue() {
        std::string text;
        for (const CatapultBallHolder& slot : Launcher().BallHolders) {
            if (!slot.Ball) continue;
            const int value = static_cast<int>(slot.Ball->Color);
            text += (text.empty() ? "" : " ") + (value <= 5 ? std::string(1, ".bgrvy"[value]) : std::to_string(value));
        }
        return text;
    }

    void Swap() { driver::Swap(Drive()); }
    bool Shoot(float degrees) { return driver::Shoot(Drive(), degrees); }
};

}  // namespace glimmer::shooting
