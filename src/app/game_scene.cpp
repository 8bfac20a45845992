#include "app/game_scene.h"

#include "gameplay/gameplay_setup.h"

namespace glimmer::app {
namespace {

void BuildGame(SceneObject& root, const gameplay::LevelInitializer::Source& level) {
    gameplay::AddGameField(root, level);
}

}  // namespace

SceneRecipe GameScene(gameplay::LevelInitializer::Source level) {
    return {"game", [level](SceneObject& root) { BuildGame(root, level); }, gameplay::PrepareGameField};
}

}  // namespace glimmer::app
