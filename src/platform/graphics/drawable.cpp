/*
 * Walks the scene tree and lists its active drawables from back to front, with the opacity, clip
 * and ambient flag they inherit. The walk passes inherited values down by copy and notes a rank
 * for each drawable and group it meets. Sorting the ranks then brings the members of a group
 * together, and flattening puts them where the group itself stands. A collector serves for a
 * single pass, since its lists are not reset.
 */
#include "platform/graphics/drawable.h"

#include <array>

#include "platform/graphics/screen.h"
#include "platform/runtime/scenes.h"

namespace glimmer::inline platform {
namespace {

enum class Role { None, Drawable, Group, Opacity, Clip, Ambient };

/// Remembered by class: four failed casts for every component would be most of the cost of a frame. The whole scene is
/// walked whenever the pointer moves, so a small table in front of the map answers most classes at once.
Role RoleOf(const Component& component) {
    struct Recent {
        const std::type_info* type = nullptr;
        Role role = Role::None;
    };
    static std::array<Recent, 64> recent;
    static std::unordered_map<const std::type_info*, Role> roles;

    const std::type_info* type = &typeid(component);
    // The low four bits of an address say little because of alignment, so they are dropped.
    // Classes that share a slot push each other out, and the map then answers.
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type == type) return slot.role;
    const auto [known, isNew] = roles.try_emplace(type, Role::None);
    Role& role = known->second;
    if (isNew) {
        if (dynamic_cast<const Drawable*>(&component)) role = Role::Drawable;
        if (dynamic_cast<const SortingGroup*>(&component)) role = Role::Group;
        if (dynamic_cast<const OpacityGroup*>(&component)) role = Role::Opacity;
        if (dynamic_cast<const ClipRegion*>(&component)) role = Role::Clip;
        if (dynamic_cast<const AmbientMotion*>(&component)) role = Role::Ambient;
    }
    slot = {type, role};
    return role;
}

class DrawOrder {
public:
    std::vector<DrawItem> Collect() {
        for (const SceneObject* root : Scenes::Roots()) Visit(*root, {});
        // Tree order differs for every member, so no two ranks are equal and the unstable sort
        // still gives one fixed result.
        std::ranges::sort(members, {}, &Member::rank);
        std::vector<DrawItem> ordered;
        ordered.reserve(items.size());
        Flatten(WholeScene, ordered);
        return ordered;
    }

private:
    static constexpr int WholeScene = 0;

    struct Inherited {
        int group = WholeScene;
        DrawItem item;
    };
    // Compared in the order of declaration: the group has to come first, because `Flatten` looks
    // up its members as one unbroken run.
    struct Rank {
        int group;
        SortingLayer layer;
        int order, treeOrder;

        auto operator<=>(const Rank&) const = default;
    };
    struct Member {
        Rank rank;
        bool isGroup;
        /// The number of the group that it opens, or its place in `items`.
        int index;
    };

    void Visit(const SceneObject& object, Inherited inherited) {
        if (!object.IsActive()) return;
        // Children are visited after this object's own items are done, so what is added from here
        // on belongs to this object alone.
        const std::size_t firstOwn = items.size();
        for (const auto& component : object.Components()) {
            if (component->IsActive()) Apply(*component, inherited);
        }
        // An object's groups and clips hold for its own drawables too, whichever was added first.
        for (std::size_t index = firstOwn; index < items.size(); ++index) {
            items[index].opacity = inherited.item.opacity;
            items[index].clip = inherited.item.clip;
            items[index].ambient = inherited.item.ambient || items[index].drawable->IsAmbient();
            Enter(*items[index].drawable, inherited.group, false, static_cast<int>(index));
        }
        for (const SceneObject* child : object.Children()) Visit(*child, inherited);
    }

    void Apply(Component& component, Inherited& inherited) {
        switch (RoleOf(component)) {
            case Role::None: break;
            case Role::Drawable: items.push_back({static_cast<Drawable*>(&component)}); break;
            case Role::Opacity: inherited.item.opacity *= static_cast<OpacityGroup&>(component).alpha; break;
            case Role::Ambient: inherited.item.ambient |= static_cast<AmbientMotion&>(component).IsAmbient(); break;
            case Role::Group:
                // The group takes its place in the group outside before it becomes the one that
                // later members enter. A second group on the same object thus nests in the first.
                Enter(static_cast<SortingGroup&>(component), inherited.group, true, ++groupCount);
                inherited.group = groupCount;
                break;
            case Role::Clip: {
                const Rect clip = component.Object().ToWorld().Bounds(static_cast<ClipRegion&>(component).ClipRect());
                inherited.item.clip = clip.Intersection(inherited.item.clip.value_or(clip));
                break;
            }
        }
    }

    void Enter(const Sorted& sorted, int group, bool isGroup, int index) {
        if (sorted.overrideSorting) group = WholeScene;
        // Inside a group the layers are made equal, leaving the order and then the tree to decide.
        const SortingLayer layer = group == WholeScene ? sorted.sortingLayer : SortingLayer::Default;
        members.push_back({{group, layer, sorted.sortingOrder, static_cast<int>(members.size())}, isGroup, index});
    }

    // Needs `members` sorted. A group of order 5 holding orders 9 and 1, between drawables of
    // order 4 and 6, comes out as 4, 1, 9, 6. The recursion ends because a group is entered under
    // one with a lower number.
    void Flatten(int group, std::vector<DrawItem>& ordered) const {
        const auto groupOf = [](const Member& member) { return member.rank.group; };
        for (const Member& member : std::ranges::equal_range(members, group, {}, groupOf)) {
            if (member.isGroup) {
                Flatten(member.index, ordered);
            } else {
                ordered.push_back(items[member.index]);
            }
        }
    }

    std::vector<DrawItem> items;
    std::vector<Member> members;
    int groupCount = 0;
};

}  // namespace

float WorldDrawable::LocalUnit() const {
    if (settledUnit) return *settledUnit;
    return Object().GetInParents<CanvasSpace>() ? 1 : 1 / CanvasUnitsPerWorldUnit;
}

// The unit is still unset here, so this looks through the parents and fixes the answer. A subclass
// that overrides this has to call it, or the unit goes on following the parents.
void WorldDrawable::OnCreate() {
    settledUnit = LocalUnit();
}

std::vector<DrawItem> CollectDrawItems() {
    return DrawOrder().Collect();
}

}  // namespace glimmer::inline platform
