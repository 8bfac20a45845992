#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::features {

/// What the older start-up script kept of the super sale's countdown: the seconds left and when the game was left.
struct InitScript {
    static inline double RestLifeTimer2 = 0;
    /// Local time in the "dd/MM/yyyy HH:mm:ss" form; empty until first left.
    static inline std::string DateOfExit2;
};

/// The older super sale's six-hour countdown on its label, while the raw preference "SuperSaleCampaigne" is 5.
class LIFESCampaigneAddCounter final : public Component {
public:
    static constexpr const char* SaleKey = "SuperSaleCampaigne";
    static constexpr int SaleOn = 5;
    static constexpr const char* ExitForm = "dd/MM/yyyy HH:mm:ss";

    double TotalTimeForRestLife = 21600;

    static bool IsSaleOn();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnDisable() override;

private:
    void StoreExit();
    void ShowTime();

    bool startTimer = false;
    Ref<Label> text;
};

/// The same fields for a fifteen-minute count that was never finished; it does nothing.
class LIFESAddCounter final : public Component {
public:
    double TotalTimeForRestLife = 900;
    bool startTimer = false;
};

}  // namespace glimmer::features
