#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/data/serialized_dictionary.h"
#include "foundation/time/date_range.h"
#include "foundation/time/date_time_now_provider.h"
#include "platform/graphics/art.h"
#include "platform/runtime/component.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline platform {
class Image;
class Label;
class SpriteRenderer;
}  // namespace glimmer::inline platform

namespace glimmer::ui {

/// A pool of pictures, one of which is drawn at random.
struct ListImage {
    std::vector<std::string> spriteList;
    GLIMMER_JSON_FIELDS(spriteList)
};

/// A season or holiday: when it is, and what it puts in place of the ordinary pictures, texts and objects, by key.
struct SpecialDayData {
    std::string name;
    foundation::DateRange DateRange;
    SerializedDictionary<std::string, std::string> images;
    SerializedDictionary<std::string, ListImage> imageLists;
    SerializedDictionary<std::string, std::string> localizationKeys;
    SerializedDictionary<std::string, bool> objectToggles;
    /// Names of the templates that `SpecialDayTemplates` holds.
    SerializedDictionary<std::string, std::string> templates;
    GLIMMER_JSON_FIELDS(name, DateRange, images, imageLists, localizationKeys, objectToggles, templates)
};

/// The days in priority order; the last is the ordinary day.
struct SpecialDaysList {
    std::vector<SpecialDayData> specialDays;
    GLIMMER_JSON_FIELDS(specialDays)

    /// The first day whose range holds today, else the last.
    const SpecialDayData* GetFirstAvailable(const IDateTimeNowProvider& nowProvider) const;
    /// The last entry; nothing, with an error in the log, for an empty list.
    const SpecialDayData* DefaultDay() const;
};

/// Turns a phrase key into the text of the current language.
class ScriptableLocalizer {
public:
    virtual ~ScriptableLocalizer() = default;
    virtual std::string Localize(const std::string& key) const = 0;
};

/// The game's phrase tables.
class PhraseLocalizer final : public ScriptableLocalizer {
public:
    std::string Localize(const std::string& key) const override;
};

/// What the special days may put in place of an object, by name.
class SpecialDayTemplates {
public:
    static void Add(const std::string& name, Widget widget);
    static const Widget* Find(const std::string& name);
};

/// Picks the day once, when it is created, by the device clock; outlives scenes.
class SpecialDayManager final : public Component {
public:
    static inline Ref<SpecialDayManager> Instance;

    /// assets/data/SpecialDays.json, unless set before the manager is created.
    SpecialDaysList specialDays;
    const SpecialDayData* CurrentSpecialDay = nullptr;

    const SpecialDayData* Default() const { return specialDays.DefaultDay(); }
    void UpdateSpecialDay();

    void OnCreate() override;
};

/// Applies the current day to one target when it starts. Without a current day it changes nothing.
class SpecialDayComponent : public Component {
public:
    std::string key;

    virtual void UpdateTarget() = 0;

    void OnStart() override { UpdateTarget(); }

protected:
    static const SpecialDayData* Day();
};

class SpecialDayImage final : public SpecialDayComponent {
public:
    Ref<Image> target;
    void UpdateTarget() override;
};

class SpecialDaySpriteRenderer final : public SpecialDayComponent {
public:
    Ref<SpriteRenderer> target;
    void UpdateTarget() override;
};

class SpecialDayRandomImage final : public SpecialDayComponent {
public:
    Ref<Image> target;
    void UpdateTarget() override;
};

class SpecialDayRandomSpriteRenderer final : public SpecialDayComponent {
public:
    Ref<SpriteRenderer> target;
    void UpdateTarget() override;
};

/// A repeating texture, drawn by a tiled sprite.
class SpecialDayMaterial final : public SpecialDayComponent {
public:
    Ref<SpriteRenderer> target;
    void UpdateTarget() override;
};

class SpecialDayObject final : public SpecialDayComponent {
public:
    Ref<SceneObject> target;
    void UpdateTarget() override;
};

/// Puts a copy of the day's template in the target's place, and removes the target.
class SpecialDayTemplate final : public SpecialDayComponent {
public:
    Ref<SceneObject> target;
    void UpdateTarget() override;
};

class SpecialDayText final : public SpecialDayComponent {
public:
    Ref<Label> target;
    const ScriptableLocalizer* localizer = nullptr;
    void UpdateTarget() override;
};

/// Dresses the object by key; the target is the object itself, or the first of its children with such a part.
template <class Kind>
Kind& AddDressing(SceneObject& object, std::string key) {
    Kind& dressing = object.Add<Kind>();
    dressing.key = std::move(key);
    if constexpr (std::is_same_v<decltype(dressing.target), Ref<SceneObject>>) {
        dressing.target = Ref<SceneObject>(&object);
    } else {
        dressing.target = object.GetInChildren<std::remove_pointer_t<decltype(dressing.target.Get())>>();
    }
    return dressing;
}

}  // namespace glimmer::ui
