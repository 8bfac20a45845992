#pragma once

#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/text_block.h"
#include "platform/widgets/control.h"

namespace glimmer::inline platform {

class Label;

/// One choice out of a list that opens on a tap, above everything else.
class Dropdown final : public Control {
public:
    struct ListLook {
        Art background;
        TextStyle text;
        Color chosenText;
        float rowHeight = 110, maxHeight = 700, padding = 20;
    };

    Event<int> Changed;
    /// Shows the choice.
    Ref<Label> label;
    ListLook look;

    const std::vector<std::string>& Options() const { return options; }
    /// Chooses the first, without notice.
    void SetOptions(std::vector<std::string> value);
    int Value() const { return chosen; }
    /// Clamped to the options there are.
    void SetValue(int index);
    /// Empty without options.
    std::string ChosenText() const;

    void OnDisable() override;

private:
    void OnTap() override;
    void CloseList();

    std::vector<std::string> options;
    int chosen = 0;
    Ref<SceneObject> list;
};

}  // namespace glimmer::inline platform
