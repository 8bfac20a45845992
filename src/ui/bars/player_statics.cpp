/*
 * Keeps the holders in order of creation, so destroying the current one brings back the newest of
 * those that remain.
 */
#include "ui/bars/player_statics.h"

namespace glimmer::ui {
namespace {

std::vector<Ref<PlayerStatics>> holders;

}  // namespace

Ref<PlayerStatics> PlayerStatics::Instance() {
    return holders.empty() ? nullptr : holders.back();
}

void PlayerStatics::OnCreate() {
    holders.emplace_back(this);
}

void PlayerStatics::OnDestroy() {
    std::erase(holders, this);
}

}  // namespace glimmer::ui
