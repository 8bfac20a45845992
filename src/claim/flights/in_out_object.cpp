/*
 * Turns an amount into icons that a flight can move, and resets, shows and fades them. A stack
 * hands out its children in rotation, while a single icon hands out itself with the amount as
 * text. The same objects serve flight after flight, so showing one first undoes the scale, alpha
 * and rotation that the last flight left.
 */
#include "claim/flights/in_out_object.h"

#include "economy/gifts/gift_look.h"
#include "platform/graphics/text_renderer.h"
#include "platform/runtime/log.h"

namespace glimmer::claim {

// Grows in steps so that large rewards stay countable: 2 gives 2, 49 gives 3, 99 gives 5, 250
// gives 7, 400 gives 10, 2000 gives 17, and anything above gives `MostCopies`. A negative amount
// gives 0.
int InOutObject::GetStackableInOutCountByAmount(int amount) {
    if (amount < 3) return std::max(amount, 0);
    if (amount < 50) return 3;
    if (amount < 100) return 5;
    if (amount < 400) return amount / 100 + 5;
    if (amount < 1000) return amount / 200 + 8;
    if (amount <= 2000) return amount / 500 + 13;
    return MostCopies;
}

std::vector<Ref<SceneObject>> InOutObject::GetInOuts(int amount) {
    SetText(amount);
    if (!isStackable) {
        SetActiveInOut(true);
        return {Object()};
    }
    std::vector<Ref<SceneObject>> copies = GetInoutStack(amount);
    for (const Ref<SceneObject>& copy : copies) {
        copy->SetActive(true);
        copy->SetLocalScale(0);
    }
    return copies;
}

// Cuts the number to the children there are, so no copy appears twice in one call. With four
// children, the index at 3 and an amount of 10, it returns children 3, 0 and 1 and leaves the
// index at 2.
std::vector<Ref<SceneObject>> InOutObject::GetInoutStack(int amount) {
    const int wanted = GetStackableInOutCountByAmount(amount), limit = Object().ChildCount();
    std::vector<Ref<SceneObject>> copies;
    // Without children the remainders below would divide by zero.
    if (limit == 0) return copies;
    for (int i = 0; i < std::min(wanted, limit); ++i) copies.emplace_back(Object().Child((inOutIndex + i) % limit));
    inOutIndex = (inOutIndex + wanted) % limit;
    return copies;
}

void InOutObject::SetText(int amount) {
    if (isStackable || !inoutText) return;
    inoutText->SetText(isUnlimited ? economy::GiftDurationText(amount) : std::to_string(amount));
}

void InOutObject::SetActiveInOut(bool status) {
    Object().SetLocalScale(1);
    SetAlpha(1);
    // Walks a copy of the list, so a change to the children during the loop cannot upset it. The
    // object itself stays active.
    for (SceneObject* child : std::vector(Object().Children())) child->SetActive(status);
}

// Copies that are switched off are passed over, and so are parts that were not assigned.
std::vector<Drawable*> InOutObject::Faces() const {
    std::vector<Drawable*> faces;
    if (isStackable) {
        for (const SceneObject* copy : Object().Children()) {
            if (copy->IsActiveSelf()) faces.push_back(copy->Get<Drawable>());
        }
    } else {
        faces = {inoutImage.Get(), inoutText.Get(), isUnlimited ? inoutUnlimitedIcon.Get() : nullptr};
    }
    std::erase(faces, nullptr);
    return faces;
}

void InOutObject::SetAlpha(float alpha) {
    for (Drawable* face : Faces()) face->SetAlpha(alpha);
}

Tween InOutObject::DoFadeForUnStackable(float endValue, float duration) {
    if (isStackable) {
        Log::Error("InOutObject | DoFadeForUnStackable method is not implemented for stackable in outs!");
        return {};
    }
    // Every face is inserted at time 0, so picture and label fade together.
    const Tween together = Tween::Sequence(this);
    for (Drawable* face : Faces()) together.Insert(0, Tween::Fade(*face, endValue, duration));
    return together;
}

void InOutObject::ShowCopy(SceneObject& copy, bool shown) {
    copy.SetLocalRotation(0);
    // A single icon is shown through its children, so from here on `copy` matters only for a
    // stack.
    if (!isStackable) return SetActiveInOut(shown);
    copy.SetLocalScale(1);
    copy.Require<Drawable>().SetAlpha(1);
    copy.SetActive(shown);
}

Tween InOutObject::FadeCopy(SceneObject& copy, float endValue, float duration) {
    return isStackable ? Tween::Fade(copy.Require<Drawable>(), endValue, duration)
                       : DoFadeForUnStackable(endValue, duration);
}

}  // namespace glimmer::claim
