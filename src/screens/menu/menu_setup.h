#pragma once

namespace glimmer::ui {

void RegisterMenuPopups();

}  // namespace glimmer::ui
