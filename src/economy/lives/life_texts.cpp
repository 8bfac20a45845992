#include "economy/lives/life_texts.h"

#include <algorithm>

#include "economy/lives/life_manager.h"

namespace glimmer::economy {

bool LivesLookFull() {
    return LifeManager::SingleLifeCount() >= LifeManager::maxLifeCount;
}

std::string NextLifeText() {
    // Overdue for a tick after the game comes back from the background.
    const TimeSpan left = std::max(LifeManager::Instance->intervalCountDown, TimeSpan::Zero());
    return fmt::format("{:02}:{:02}", left.Minutes(), left.Seconds());
}

std::string UnlimitedTimeText() {
    const TimeSpan left = std::max(LifeManager::Instance->RemainingUnlimitedTime(), TimeSpan::Zero());
    return fmt::format("{:02}:{:02}:{:02}", left.Ticks() / TimeSpan::TicksPerHour, left.Minutes(), left.Seconds());
}

}  // namespace glimmer::economy
