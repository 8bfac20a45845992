#include "economy/economy_setup.h"

#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"

namespace glimmer::economy {

void AddEconomy(SceneObject& root) {
    root.AddChild("GameEconomyInitializer").Add<GameEconomyInitializer>();
    root.AddChild("GiftManager").Add<GiftManager>();
    root.AddChild("LifeManager").Add<LifeManager>();
}

}  // namespace glimmer::economy
