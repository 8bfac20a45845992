#pragma once

#include "gameplay/level/level_info.h"

namespace glimmer::gameplay {

/// Where things stand in the game scene, in world units, with the camera at rest. The field hangs from the top of the
/// screen and the launcher and pots stand on its bottom, so a taller screen shows more rows.
struct FieldLayout {
    static constexpr float BallDiameter = 0.96f;
    /// Well inside the picture, so that a good shot slips through a gap one ball wide.
    static constexpr float BallColliderRadius = 0.38f;
    static constexpr Vec2 BallPlacementOffsets{BallDiameter, BallDiameter * 0.8660254f};
    /// From the ceiling down to the middle of row 0.
    static constexpr float BallSpawnAnchorPointYOffset = BallDiameter / 2;
    /// The walls' inner faces lie at plus and minus this, where a ball's picture just meets the screen's edge.
    static constexpr float WallX = 5.28f;

    static float ScreenTop();
    /// Above the screen's bottom band, while a strip keeps one.
    static float ScreenBottom();
    /// The lower edge of the top bar.
    static float TopBarEdge() { return ScreenTop() - 2.0f; }
    /// The ceiling when the field is at rest.
    static float Ceiling() { return TopBarEdge() - 0.3f; }
    /// The middle of the ball that is thrown next.
    static Vec2 Launcher() { return {0, ScreenBottom() + 4.5f}; }
    static float PotMouths() { return ScreenBottom() + 1.85f; }
    /// A shot that comes back down to this height has missed.
    static float MissLine() { return Launcher().y - 1.5f; }

    static LevelBorderIndexes BordersOf(ModeGame mode);
};

}  // namespace glimmer::gameplay
