/*
 * Picks one special day from a prioritised list and lets components dress their targets from it.
 * The manager reads the list and keeps a pointer to the chosen entry; a component fetches that
 * pointer through `Day()`, looks up its key in the table for its kind, and leaves the target alone
 * if the day, the target or the entry is missing. The manager must have picked its day, and
 * templates must be registered, before the components start, because nothing here updates them
 * again afterwards.
 */
#include "ui/special_days/special_days.h"

#include <map>

#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/storage/paths.h"
#include "platform/text/localization.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::ui {
namespace {

// Built on first use, so `Add` may be called even while other static objects are being
// initialised.
std::map<std::string, Widget>& Templates() {
    static std::map<std::string, Widget> templates;
    return templates;
}

// The result points into the table and lasts only as long as that entry; null means that the key
// is absent, not that its value is empty.
const std::string* Lookup(const SerializedDictionary<std::string, std::string>& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

Art Pick(const ListImage& list) {
    // An empty pool yields a default `Art` and never reaches the draw, which would have no valid
    // index to return.
    if (list.spriteList.empty()) return {};
    return Art(list.spriteList.at(static_cast<std::size_t>(Random::Looks().Range(0, std::ssize(list.spriteList)))));
}

}  // namespace

const SpecialDayData* SpecialDaysList::GetFirstAvailable(const IDateTimeNowProvider& nowProvider) const {
    const DateTime today = nowProvider.Today();
    // The first match wins: if entries 0 and 2 both cover today, entry 0 is taken, so a short
    // holiday belongs ahead of a longer season. The last entry needs no matching range to serve as
    // the fallback.
    for (const SpecialDayData& day : specialDays) {
        if (day.DateRange.Contains(today)) return &day;
    }
    return DefaultDay();
}

const SpecialDayData* SpecialDaysList::DefaultDay() const {
    if (specialDays.empty()) {
        Log::Error("Failed to get default special day, returning null. The list is empty.");
        return nullptr;
    }
    return &specialDays.back();
}

std::string PhraseLocalizer::Localize(const std::string& key) const {
    return Tr(key);
}

void SpecialDayTemplates::Add(const std::string& name, Widget widget) {
    // A second widget under the same name replaces the first.
    Templates().insert_or_assign(name, std::move(widget));
}

const Widget* SpecialDayTemplates::Find(const std::string& name) {
    const auto found = Templates().find(name);
    return found == Templates().end() ? nullptr : &found->second;
}

void SpecialDayManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    if (specialDays.specialDays.empty()) {
        // The list is assigned only once parsing has succeeded. After a failure it stays empty,
        // the current day becomes null, and the components change nothing.
        try {
            specialDays = FromJson<SpecialDaysList>(Resources::LoadText("SpecialDays"));
        } catch (const std::exception& error) {
            Log::Error("The special days could not be read, and none is kept: {}", error.what());
        }
    }
    UpdateSpecialDay();
}

void SpecialDayManager::UpdateSpecialDay() {
    // The pointer leads into `specialDays`, so whoever replaces or resizes that list must call
    // this again before a component reads the day.
    CurrentSpecialDay = specialDays.GetFirstAvailable(DefaultDateTimeNowProvider::Instance());
    Log::Info("Special day: {}", CurrentSpecialDay ? CurrentSpecialDay->name : "none");
}

const SpecialDayData* SpecialDayComponent::Day() {
    return SpecialDayManager::Instance ? SpecialDayManager::Instance->CurrentSpecialDay : nullptr;
}

void SpecialDayImage::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    if (const std::string* art = Lookup(day->images, key)) return target->SetSprite(Art(*art));
    Log::Error("Special day {} has no image {}", day->name, key);
}

void SpecialDaySpriteRenderer::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    // A missing key passes silently here, whereas `SpecialDayImage` and `SpecialDayMaterial` log
    // an error.
    if (const std::string* art = Lookup(day->images, key)) target->sprite = Art(*art);
}

void SpecialDayRandomImage::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    // Only a missing key keeps the old picture; a key with an empty pool still sets the default
    // `Art`. Each call draws afresh, so a repeated update may change the picture.
    if (const auto found = day->imageLists.find(key); found != day->imageLists.end())
        target->SetSprite(Pick(found->second));
}

void SpecialDayRandomSpriteRenderer::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    if (const auto found = day->imageLists.find(key); found != day->imageLists.end())
        target->sprite = Pick(found->second);
}

void SpecialDayMaterial::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    if (const std::string* art = Lookup(day->images, key)) {
        target->sprite = Art(*art);
        return;
    }
    Log::Error("Special day {} has no texture {}", day->name, key);
}

void SpecialDayObject::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    // The table's value is applied either way, true or false; a day without the key keeps the
    // object's own state.
    if (const auto found = day->objectToggles.find(key); found != day->objectToggles.end()) {
        target->SetActive(found->second);
    }
}

void SpecialDayTemplate::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    const std::string* name = Lookup(day->templates, key);
    if (!name) return;
    const Widget* widget = SpecialDayTemplates::Find(*name);
    if (!widget) return Log::Error("Special day {} names the template {}, which nobody has made", day->name, *name);
    // The copy needs a parent to stand under, so a target without one is left as it is.
    SceneObject* parent = target->Parent();
    if (!parent) return;
    const std::vector<SceneObject*>& siblings = parent->Children();
    const auto place = std::find(siblings.begin(), siblings.end(), target.Get());
    // The place is kept as a number because `siblings` refers to the parent's own list, which
    // adding and destroying may change. For A, target, B it is 1, which puts the copy between A
    // and B.
    const int index = place == siblings.end() ? -1 : static_cast<int>(place - siblings.begin());
    SceneObject& copy = widget->AddTo(*parent);
    // Only position and rotation are taken from the target; its scale is not copied here.
    copy.SetLocalPosition(target->LocalPosition());
    copy.SetLocalRotation(target->LocalRotation());
    target->Destroy();
    if (index >= 0) copy.SetSiblingIndex(index);
}

void SpecialDayText::UpdateTarget() {
    const SpecialDayData* day = Day();
    if (!day || !target) return;
    static const PhraseLocalizer phrases;
    if (const std::string* phrase = Lookup(day->localizationKeys, key)) {
        // Without a `localizer` of its own, a text uses the one shared instance. A custom one is
        // held by plain pointer and must live as long as it may be used here.
        target->SetText((localizer ? localizer : &phrases)->Localize(*phrase));
    }
}

}  // namespace glimmer::ui
