#pragma once

#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// The older pool: it only lists its members, each as free.
class ObjectPooling : public Component {
public:
    static const std::vector<Ref<ObjectPooling>>& Members() { return members; }

    bool isFree = true;

    void OnCreate() override { members.emplace_back(this); }
    void OnDestroy() override { std::erase(members, this); }

private:
    static inline std::vector<Ref<ObjectPooling>> members;
};

}  // namespace glimmer::inline foundation
