#pragma once

#include "economy/config/game_economy.h"
#include "platform/runtime/component.h"

namespace glimmer::economy {

/// Holds the economy record: the newest of the shipped, saved and remote copies.
class GameEconomyInitializer final : public Component {
public:
    static inline Ref<GameEconomyInitializer> Instance;

    GameEconomy gameEconomy;

    /// Read it at the moment of use, and copy what must last: the remote configuration replaces it unannounced.
    static const GameEconomy& Current() { return Instance->gameEconomy; }

    /// After a successful fetch. A remote copy that is newer, and usable, is taken and saved.
    void TakeRemoteIfNewer();

    void OnCreate() override;
};

}  // namespace glimmer::economy
