#pragma once

#include <string>
#include <vector>

#include "platform/widgets/dropdown.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/widget.h"

namespace glimmer::ui {

Widget Switch(Ref<Toggle>* toggle);
Widget Checkbox(Ref<Toggle>* toggle, Caption caption = {});
/// These three are as wide as there is room.
Widget SliderBar(Ref<Slider>* slider);
Widget TextField(Ref<TextInput>* input, Caption placeholder = {}, int lines = 1);
Widget ChoiceField(Ref<Dropdown>* dropdown, std::vector<std::string> options = {});
/// An icon, which may be `{}`, and a caption on the left; `control` on the right.
Widget SettingRow(Art icon, Caption caption, Widget control);

}  // namespace glimmer::ui
