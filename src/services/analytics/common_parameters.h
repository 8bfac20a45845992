/*
 * Builds single name and value pairs from the current game state, so that events share the same
 * keys and differ just in which pairs they list.
 */
#pragma once

#include "foundation/preferences/static_player_pref.h"
#include "services/analytics/event_analytics_manager.h"

/// The parameters that most events carry, each event in an order of its own.
namespace glimmer::services::parameter {

// The default argument is evaluated at each call, so the level is the one open when the event is
// built.
inline AnalyticsParameter Level(int level = EventAnalyticsManager::Level()) {
    return {Analytics::ParameterLevel, level};
}
inline AnalyticsParameter LevelName() {
    return {"ParameterLevelName", EventAnalyticsManager::LevelName()};
}
inline AnalyticsParameter Revision(int revision = StaticPlayerPref::OpenLevelRevisionNumber()) {
    return {"RevisionNumber", revision};
}
inline AnalyticsParameter LastLevel() {
    return {"LastOpenedLevel", StaticPlayerPref::LastOpenedLevel()};
}
inline AnalyticsParameter LastRevision() {
    return {"LastOpenedLevelRevisionNumber", StaticPlayerPref::LastOpenLevelRevisionNumber()};
}
inline AnalyticsParameter Default() {
    return {EventAnalyticsManager::ANALYTICS_DEFAULT_VALUE, 1};
}

}  // namespace glimmer::services::parameter
