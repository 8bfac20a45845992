#pragma once

#include <functional>

#include "platform/runtime/component.h"

namespace glimmer::economy {

/// A slot that shows either its gift or a lock.
class UnlockableGift final : public Component {
public:
    Ref<SceneObject> giftObject, lockObject;

    void Unlock() { SetUnlocked(true); }
    void Lock() { SetUnlocked(false); }
    void UnlockIf(const std::function<bool()>& condition) { SetUnlocked(condition()); }

private:
    void SetUnlocked(bool unlocked) {
        giftObject->SetActive(unlocked);
        lockObject->SetActive(!unlocked);
    }
};

}  // namespace glimmer::economy
