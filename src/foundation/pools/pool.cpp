/*
 * Hands out hidden copies of a template and queues them again once they are hidden. Take pops the
 * front of the queue, growing the pool when it is empty; a member's OnDisable raises the event
 * that puts it at the back.
 */
#include "foundation/pools/pool.h"

#include <map>

namespace glimmer::inline foundation {

namespace {

std::map<std::string, Ref<Pool>> pools;

}  // namespace

Pool& Pool::GetPool(const Template& recipe) {
    Ref<Pool>& pool = pools[recipe.name];
    if (!pool) pool = SceneObject::Create("Pool-" + recipe.name).Add<Pool>(recipe);
    return *pool;
}

void Pool::ForgetAll() {
    pools.clear();
}

PooledBehaviour& Pool::Take() {
    // A member that was destroyed came back as it went.
    while (!objects.empty() && !objects.front()) objects.pop_front();
    if (objects.empty()) Grow();
    PooledBehaviour& member = *objects.front();
    objects.pop_front();
    return member;
}

void Pool::Grow() {
    // The batch size is read from a copy, so one is made first: with 50, the loop adds numbers 1
    // to 49.
    const int count = AddMember(0).initialPoolSize;
    for (int number = 1; number < count; ++number) AddMember(number);
}

PooledBehaviour& Pool::AddMember(int number) {
    SceneObject& copy = Object().AddChild(recipe);
    copy.name += fmt::format(" {}", number);
    auto& member = copy.Require<PooledBehaviour>();
    copy.SetActive(false);
    objects.push_back(member);
    // Subscribed after the copy is hidden, as that hiding could otherwise queue it a second time.
    member.OnReturnToPool.Subscribe(this, &Pool::AddToAvailable);
    return member;
}

void Pool::AddToAvailable(PooledBehaviour& member) {
    if (member.IsDoomed()) return;
    if (member.Object().Parent() != &Object()) member.Object().SetParent(&Object());
    objects.push_back(member);
}

void PooledBehaviour::ReturnToPool(double delay) {
    After(delay, [this] { Object().SetActive(false); });
}

void PooledBehaviour::OnDisable() {
    OnReturnToPool.Raise(*this);
}

}  // namespace glimmer::inline foundation
