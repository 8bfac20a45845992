#include "app/scenes.h"
#include "platform/graphics/camera.h"

namespace glimmer::app {
namespace {

void BuildMenu(SceneObject& root) {
    root.AddChild("Camera").Add<Camera>();
}

}  // namespace

SceneRecipe MenuScene() {
    return {"menu", BuildMenu};
}

}  // namespace glimmer::app
