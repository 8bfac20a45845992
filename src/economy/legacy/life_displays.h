#pragma once

#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::economy {

/// A picture of the lives as they were when its screen was created.
class LifeObjectsPlaceholder final : public Component {
public:
    static inline Ref<LifeObjectsPlaceholder> Instance;

    std::vector<Ref<SceneObject>> LifeObjects, UnlimitedLifeObjects;
    std::vector<Ref<Label>> lifeCountdownTexts, lifeAmountTexts, unlimitedLifeTexts;

    void SetSingleLifeObjectTexts(std::string_view text, bool isFull);
    void SetUnlimitedLifeObjectTexts(std::string_view text);

    void OnCreate() override;
};

/// Writes a length of unlimited time into the label on its object.
class UnLimitedLifeLocalizer final : public Component {
public:
    enum class TimeSuffix { Hours, Minutes };

    int amount = 0;
    TimeSuffix suffix = TimeSuffix::Hours;

    void OnStart() override;
};

/// Closes a level's lives popup from an animation's event.
class LifeShopController final : public Component {
public:
    void HeartAnimUnlimitedLifeEnd();
};

}  // namespace glimmer::economy
