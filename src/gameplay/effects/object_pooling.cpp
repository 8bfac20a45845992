/*
 * Lends out short-lived effects from one pool per type and takes them back after a second. Fill
 * grows the pools over many frames; BallExplParticleFunction takes the first free object, or grows
 * the pool by one if there is none. The object's ObjectPoolingElement then times the effect and
 * clears its slot's isInUse flag by index, which stays valid because nothing removes pool entries.
 * Particles are returned by deactivation, through OnDisable, while score texts stay active and
 * release their slot directly.
 */
#include "gameplay/effects/object_pooling.h"

#include <algorithm>

#include "gameplay/effects/ball_effects.h"
#include "platform/animation/animator.h"
#include "platform/graphics/text_renderer.h"

namespace glimmer::gameplay {
namespace {

using enum ParticleType;

constexpr double ShowSeconds = 1;
constexpr Vec2 OffScreen{1000, 1000};
constexpr const char* RiseClip = "Rise";

// Relies on the enumerators' order, which also indexes the four pools. A type added after
// iceParticles needs this bound and the array size raised.
bool IsKnown(ParticleType type) {
    return type >= ballExplParticle && type <= iceParticles;
}

// The clip set is static, so all score texts share one. The text has faded out by 0.8 seconds,
// before DisableObject empties it at ShowSeconds.
void BuildScoreText(SceneObject& object) {
    static const auto clips = std::make_shared<const ClipSet>(
        ClipSet{.clips = {Clip(RiseClip, 0.8f)
                              .Move("Text", {{0, {0, 0}}, {0.8f, {0, 0.6f}, Ease::OutQuad}})
                              .Scale("Text", {{0, 0.3f}, {0.2f, 1, Ease::OutBack}})
                              .Fade("Text", {{0.5f, 1}, {0.8f, 0}})}});
    object.AddChild("Text")
        .Add<TextRenderer>("", TextStyle{.size = 42, .outline = 4.5f, .shadowOffset = {0, -3}})
        .SetSorting(SortingLayer::Effects, Effects::ScoreOrder);
    object.Add<Animator>(clips);
}

Template TemplateOf(ParticleType type) {
    switch (type) {
        case ballExplParticle: return Effects::Pop();
        case honeyParticle: return Effects::HoneySplash();
        case iceParticles: return Effects::IceShards();
        default: return {"Score text", BuildScoreText};
    }
}

}  // namespace

// One object a frame, so that the start of a level doesn't stutter.
Routine ObjectPooling::Fill() {
    // With the default counts this makes 20 + 50 + 30 + 30 = 130 objects, so it runs for 130
    // frames. A request in the meantime can still grow a pool itself.
    const std::pair<ParticleType, int> orders[] = {{ballExplParticle, startInstantiateBallExplCount},
                                                   {honeyParticle, startInstantiatePotExplCount},
                                                   {scoreText, startInstantiatScoreCount},
                                                   {iceParticles, startInstantiatIceCount}};
    for (const auto& [type, count] : orders) {
        for (int i = 0; i < count; ++i) {
            Grow(type, OffScreen);
            co_await WaitFor::EndOfFrame();
        }
    }
}

SceneObject& ObjectPooling::Grow(ParticleType type, Vec2 position) {
    std::vector<PoolCheck>& pool = pools[std::size_t(type)];
    SceneObject& object = SceneObject::Instantiate(TemplateOf(type), position, &Object());
    object.SetActive(type == scoreText);
    pool.push_back({object});
    // Taken after the push, so the index is that of the new entry: the first object gets 0.
    object.Add<ObjectPoolingElement>(type, static_cast<int>(pool.size()) - 1);
    return object;
}

SceneObject* ObjectPooling::BallExplParticleFunction(Vec2 position, ParticleType particleType) {
    if (!IsKnown(particleType)) return nullptr;
    std::vector<PoolCheck>& pool = pools[std::size_t(particleType)];
    const auto free = std::ranges::find(pool, false, &PoolCheck::isInUse);
    // An object made on demand stays free for the next request, which halves a pool's growth in a large cascade.
    const bool found = free != pool.end();
    if (found) free->isInUse = true;
    // Grow may reallocate the pool and invalidate the iterator, so it is dereferenced only when a
    // free slot was found.
    SceneObject& object = found ? *free->poolCheckObject : Grow(particleType, position);
    object.SetPosition(position);
    object.SetRotation(0);
    object.Require<ObjectPoolingElement>().Show();
    return &object;
}

void ObjectPooling::SetIsInUseByIndexParticle(int index, bool isInUse, ParticleType particleType) {
    // Any other index outside the pool makes at() throw.
    if (index != -1 && IsKnown(particleType)) pools[std::size_t(particleType)].at(index).isInUse = isInUse;
}

void ObjectPoolingElement::Show() {
    Object().SetActive(true);
    if (ptype != scoreText) return;
    Object().Require<Animator>().Play(RiseClip);
    After(ShowSeconds, [this] { DisableObject(); });
}

// Particle systems play by themselves when they are shown.
void ObjectPoolingElement::OnEnable() {
    if (ptype != scoreText) After(ShowSeconds, [this] { DisableObject(); });
}

void ObjectPoolingElement::DisableObject() {
    // Deactivating a particle runs OnDisable, which calls Release, so returning here still frees
    // the slot.
    if (ptype != scoreText) return Object().SetActive(false);
    Object().GetInChildren<TextRenderer>()->SetText("");
    Release();
}

void ObjectPoolingElement::Release() {
    if (auto* pooling = Object().GetInParents<ObjectPooling>()) {
        pooling->SetIsInUseByIndexParticle(particlePoolIndex, false, ptype);
    }
}

}  // namespace glimmer::gameplay
