#pragma once

#include <string>
#include <vector>

#include "store/stand_in/system_screen.h"

namespace glimmer::cloud {

/// The stand-in social network's question whether the game may log in.
class LoginDialog final : public store::SystemScreen {
public:
    explicit LoginDialog(std::vector<std::string> permissions) : permissions(std::move(permissions)) {}

    Widget Layout();
    void Update() override;

private:
    std::vector<std::string> permissions;
    Ref<SceneObject> sheet;
};

}  // namespace glimmer::cloud
