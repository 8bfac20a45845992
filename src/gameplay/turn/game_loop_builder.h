#pragma once

#include <functional>

#include "gameplay/turn/game_looper_manager.h"

namespace glimmer::gameplay {

/// The root of a loop template. Each step it is given becomes a component on a child of its own.
class GameLoopBuilder : public Component {
public:
    /// Each appends steps to one list.
    template <class... Step>
    void FirstTime() {
        (Append<Step>(loop.FirstOneTimeActionsList), ...);
    }
    template <class... Step>
    void EachShot() {
        (Append<Step>(loop.LoopList), ...);
    }
    template <class... Step>
    void OnWin() {
        (Append<Step>(loop.WinActionsList), ...);
    }
    template <class... Step>
    void OnLose() {
        (Append<Step>(loop.LoseActionsList), ...);
    }

    /// Adds the steps that other folders hold for `slot`, in the order they were given.
    void Slot(LoopSlot slot) {
        for (const auto& [where, addSteps] : additions) {
            if (where == slot) addSteps(*this);
        }
    }

    const GameLoop& Loop() const { return loop; }

    LoopAdditions additions;

private:
    template <class Step>
    void Append(GameLoop::Steps& steps) {
        steps.emplace_back(Object().AddChild("Step").Add<Step>());
    }

    GameLoop loop;
};

inline Template LoopTemplate(std::function<void(GameLoopBuilder&)> addSteps) {
    return {"GameLoop", [addSteps](SceneObject& root) { addSteps(root.Add<GameLoopBuilder>()); }};
}

Template GameLoopTemplate(ModeGame mode, const LoopAdditions& additions = {});

}  // namespace glimmer::gameplay
