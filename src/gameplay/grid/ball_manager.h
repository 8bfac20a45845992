#pragma once

#include <optional>
#include <vector>

#include "gameplay/grid/cell_map.h"
#include "gameplay/grid/color_census.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/level/level_info.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
class Art;
}

namespace glimmer::gameplay {

/// The field: which ball is in which cell, where cells lie in the world, and what hangs from what.
///
/// A ball is *usable* while it is in the grid and neither falling, exploding nor destroyed.
class BallManager : public Component {
public:
    static inline Ref<BallManager> Instance;
    /// The level's balls are in place: the lowest cell, and the cell map. Not raised for an empty field.
    static inline Event<Cell, const CellMap&> OnGamefieldSet;

    /// Scrolls up and down, carrying the other two.
    Ref<SceneObject> GameFieldParent;
    Ref<SceneObject> LevelTopBorderObj;
    /// The parent of every field ball; a round field turns about it.
    Ref<SceneObject> BallParentTransform;
    LevelBorderIndexes Borders;
    Cell LowestBallIndexInGameField;

    void OnCreate() override;

    // Positions

    Vec2 GetFieldLocalPositionFromIndex(Cell cell) const;
    /// Follows the field as it scrolls and turns.
    Vec2 GetFieldWorldPositionFromIndex(Cell cell) const;
    /// Lays the grid out anew under the top border; needed after the ball parent was moved on its own.
    void AdjustBallSpawnAnchorPoint();
    SceneObject& GetBallParent() const { return *BallParentTransform; }
    bool IsIndexInBorders(Cell cell) const { return Borders.CheckGivenIndexWithinBorder(cell); }

    // Cells

    const CellMap& GetGameBalls() const { return GameBalls; }
    /// The anchors: what can't be reached from them falls.
    const CellMap& GetCheckConnectionFromBalls() const { return CheckConnectionFromBalls; }
    /// Null if there is none.
    BallBase* GetBallAtIndex(Cell cell) const { return GameBalls.BallAt(cell); }
    bool CheckIfBallAtIndexExists(Cell cell) const { return GetBallAtIndex(cell) != nullptr; }
    /// Whether the ball's `Index` is really its own. A ball that has fallen keeps the number of its last cell.
    bool Holds(const BallBase& ball) const;
    /// The neighbouring cells that hold a usable ball.
    std::vector<Cell> GetNearBalls(Cell cell) const;
    /// Null when the field is empty.
    BallBase* TryGetRandomBallInGameField() const;

    /// Enters the ball without moving it. If the cell is taken, the ball is dropped and the answer is false.
    bool AddNewBall(BallBase& ball, Cell cell);
    /// As `AddNewBall`, and also puts the ball in its place.
    bool SetBallOnGrid(BallBase& ball, Cell cell);
    /// Puts a shot beside the ball it hit, nearest to the aim's prediction or, without one, to where it is.
    bool SetBallOnGrid(BallBase& thrownBall, const BallBase& collidedBall);
    void AddBallToCheckConnectionFromBalls(BallBase& ball, Cell cell);
    void SetCheckConnectionFromBalls(const std::vector<Cell>& cells);

    void RemoveBall(Cell cell);
    /// Removes its cell only if it `Holds` this very ball.
    void RemoveBall(const BallBase& ball);
    /// The cell leaves the grid at the turn's next removal step.
    void AddIndexToBeDestroyAndRemove(Cell cell) { IndexesToBeRemoved.push_back(cell); }
    /// The same for a ball's own cell, if it has one.
    void QueueForRemoval(const BallBase& ball);
    void RemoveGivenIndexes();
    /// Destroys the removed balls that have finished exploding.
    void DestroyAndRemoveUnusedObjects();
    void CleanNullReferencesFromGameBalls();

    // Making and changing balls

    void TriggerBallManagerToSpawn(const LevelInfo& level);
    /// A kinematic ball at the top of the scene, in no cell. Throws for a kind without a template.
    static BallBase& SpawnBallByColor(BallColor color, PhysicsLayer layer = Layers::Ball);
    /// No picture for a kind without a template.
    static Art GetBallSpriteByColor(BallColor color);
    /// A new ball that takes over the old one's place, motion, cell, anchor and goal marker.
    BallBase& ChangeBallWithGivenType(BallColor color, BallBase& oldBall, bool destroyGivenBall);
    /// Changes only `Color` and the census. Does nothing to a ball that is not in the grid.
    void ChangeBallWithGivenTypeWithOutDestroying(BallColor color, BallBase& ball);

    // Searches

    /// The candidate inside the borders that is free and nearest to a point of the ball parent; the later of equals.
    std::optional<Cell> NearestFreeCell(const std::vector<Cell>& candidates, Vec2 localPoint) const;
    /// The free cell beside `collidedBall` that is nearest to a world point; its own cell if none is free.
    Cell GetIndexOnGridByPosition(Vec2 thrownPosition, const BallBase& collidedBall) const;
    /// The top-row cell nearest to a world point, free or not.
    Cell GetIndexOnGridByPosition(Vec2 topBarPosition) const;
    /// The connected balls that match `color`, nearest to `start` first.
    std::vector<Cell> FindAllSameColorBalls(BallColor color, Cell start) const;
    /// The balls that hang from no anchor.
    std::vector<Cell> CheckNonConnectedBalls() const;

    // Colours

    static const ColorCensus& BallColors() { return census; }
    static const std::vector<BallColor>& AvailableColorsList() { return census.Colors(); }
    static int GetDifferentColorTypesAmount() { return static_cast<int>(census.Colors().size()); }
    static bool CheckIfGivenBallColorInPresentInGame(BallBase& ball);
    /// Any plain colour when the field has none.
    static BallColor GetRandomColorFromPresentInGameColors();
    static BallColor GetRandomNormalBallColor();
    static bool CheckGivenBallIsNormalBall(BallColor color) { return PlainBalls.Contains(color); }
    static void DebugColorDictionary();

    // Scrolling

    void FindAndUpdateBottomBall();
    void SetGamefieldPositionOnStart();
    /// Scrolls until the lowest ball is on the bottom border, or the ceiling is back at rest.
    void StartGamefieldMovement();
    void StopGamefieldMovement();
    void StartGamefieldMovementForTest();
    bool IsGamefieldMoving() const;
    /// The world height of the row `maxIndex` above the lowest.
    float GetReachableYPositionForFireBall(int maxIndex) const;

private:
    void Enter(BallBase& ball, Cell cell);
    /// Where the field parent belongs now; nothing for an empty field.
    std::optional<Vec2> ScrollTarget();
    /// The field and its borders where a start at the window's new shape would put them.
    void RefitToScreen();

    static inline ColorCensus census;

    CellMap GameBalls, CheckConnectionFromBalls;
    std::vector<Cell> IndexesToBeRemoved;
    std::vector<Ref<SceneObject>> ObjectsToBeCheckedAndDestroyed;
    Vec2 BallSpawnAnchorLocalPoint;
    int columns = 0;
    /// The edges of the screen that the field and its borders were placed between.
    float fittedTop = 0, fittedBottom = 0;
    /// A round field's bottom border is measured from the ceiling, the others' from the launcher.
    bool isRound = false;
};

}  // namespace glimmer::gameplay
