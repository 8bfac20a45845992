/*
 * Enters a component in a static map under its tag while it is enabled, so that a lookup goes by
 * tag first and then by key. The entry is removed by tag too, so the tag must not change in
 * between.
 */
#include "ui/bars/template_referencer.h"

#include "platform/runtime/log.h"

namespace glimmer::ui {

Ref<SceneObject> TemplateReferencer::TryGetTemplateReference(std::string_view key) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a string.
    const auto found = references.find(key);
    return found == references.end() ? nullptr : found->second;
}

void TemplateReferencer::OnEnable() {
    TemplateReferencerContainer::TryAddTemplateReference(Tag, *this);
}

void TemplateReferencer::OnDisable() {
    TemplateReferencerContainer::TryRemoveTemplateReference(Tag);
}

void TemplateReferencer::OnQuit() {
    // Comes before the clearing, for removing a tag from an emptied map would log an error.
    SetEnabled(false);
    TemplateReferencerContainer::CleanTemplateReferencers();
}

Ref<TemplateReferencer> TemplateReferencerContainer::TryGetTemplateReferencer(const std::string& tag) {
    const auto found = referencers.find(tag);
    return found == referencers.end() ? nullptr : found->second;
}

bool TemplateReferencerContainer::TryAddTemplateReference(const std::string& tag, TemplateReferencer& referencer) {
    // emplace doesn't overwrite, so the first referencer keeps the tag.
    const bool added = referencers.emplace(tag, referencer).second;
    if (!added) Log::Error("A template referencer tagged {} is registered already. Adding aborted.", tag);
    return added;
}

bool TemplateReferencerContainer::TryRemoveTemplateReference(const std::string& tag) {
    const bool removed = referencers.erase(tag) > 0;
    if (!removed) Log::Error("No template referencer tagged {} is registered. Removal aborted.", tag);
    return removed;
}

}  // namespace glimmer::ui
