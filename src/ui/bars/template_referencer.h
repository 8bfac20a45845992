#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Lets other code find a screen's objects by key while the screen is shown.
class TemplateReferencer final : public Component {
public:
    explicit TemplateReferencer(std::string tag) : Tag(std::move(tag)) {}

    std::string Tag;
    std::map<std::string, Ref<SceneObject>, std::less<>> references;

    /// Empty for an unknown key.
    Ref<SceneObject> TryGetTemplateReference(std::string_view key) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnQuit() override;
};

class TemplateReferencerContainer {
public:
    /// Empty for an unknown tag.
    static Ref<TemplateReferencer> TryGetTemplateReferencer(const std::string& tag);
    static bool TryAddTemplateReference(const std::string& tag, TemplateReferencer& referencer);
    static bool TryRemoveTemplateReference(const std::string& tag);
    static void CleanTemplateReferencers() { referencers.clear(); }

private:
    static inline std::map<std::string, Ref<TemplateReferencer>> referencers;
};

}  // namespace glimmer::ui
