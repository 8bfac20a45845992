#include "qa/panel/test_pages.h"

#include "ui/kit/kit.h"

namespace glimmer::qa {

using namespace ui;

Widget PageBody(PanelPage page) {
    Widgets rows;
    for (const PagePart& part : PartsOf(page)) rows.push_back(part());
    if (rows.empty()) rows.push_back(Text("Nothing to test here yet.", Theme::LightNote));
    return List(std::move(rows));
}

}  // namespace glimmer::qa
