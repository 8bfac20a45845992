#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

// Cutting a voice off would click. The device glides to a new gain, so a stopped one is turned down and left a moment.
constexpr double FadeOutSeconds = 0.1;

float VolumeIn(const AudioSnapshot& snapshot, std::string_view group) {
    const auto found = snapshot.volumes.find(group);
    return found == snapshot.volumes.end() ? 1 : found->second;
}

}  // namespace

Mixer::Mixer() {
    RunIn(FramePhase::Services);
    RunIn(FramePhase::Commit);
}

bool Mixer::OpenDevice() {
    if (!device) device = AudioDevice::OpenSpeakers();
    if (!device) Log::Warning("No audio device could be opened; the game plays without sound");
    return device != nullptr;
}

void Mixer::OpenLoopback() {
    if (device) throw std::logic_error("an audio device is already open");
    device = AudioDevice::OpenLoopback(Audio::CaptureRate);
    if (!device) throw std::runtime_error("the audio loopback cannot be opened");
    loopbackStart = Time::Real();
}

std::vector<float> Mixer::Capture() {
    if (!loopbackStart) throw std::logic_error("only the audio loopback can be captured");
    RenderLoopback();
    return std::exchange(captured, {});
}

double Mixer::Now() const {
    return (heldSince ? *heldSince : Time::Real()) - heldSeconds;
}

void Mixer::Start(const AudioSource& source) {
    // Twenty balls that break in one frame would add up to one sound, twenty times too loud.
    if (!device || HasTwin(source)) return;
    auto voice = std::make_unique<Voice>(source.clip, source.loop, source.pitch);
    Feed(channels.emplace_back(Channel{source, std::move(voice), Time::Frame()}));
}

void Mixer::Stop(const AudioSource& source) {
    for (Channel& channel : channels) {
        if (channel.source.Get() != &source) continue;
        channel.source = nullptr;
        // The device runs a little behind the clock, so a clip that has ended is left to finish.
        if (!source.IsPlaying()) continue;
        channel.gain = 0;
        channel.closesAt = Now() + (heldSince ? 0 : FadeOutSeconds);
    }
}

void Mixer::TransitionTo(AudioSnapshot target, float seconds) {
    AudioSnapshot current;
    for (const AudioSnapshot* known : {&previous, &snapshot}) {
        for (const auto& [group, volume] : known->volumes) current.volumes[group] = GroupVolume(group);
    }
    previous = std::move(current);
    snapshot = std::move(target);
    transitionStart = Time::Real();
    transitionSeconds = seconds;
}

void Mixer::SetPaused(bool value) {
    paused = value;
    RefreshHold();
}

void Mixer::SetMinimised(bool value) {
    minimised = value;
    RefreshHold();
}

void Mixer::Run(FramePhase phase) {
    if (phase == FramePhase::Services) {
        RenderLoopback();
        // The source that told of the window being minimised may be gone when it is restored.
        SetMinimised(Runtime::Current().IsPaused());
        return;
    }
    std::erase_if(channels, [this](const Channel& channel) { return Now() >= channel.closesAt; });
    for (Channel& channel : channels) Feed(channel);
    if (!heldSince) std::erase_if(channels, [](const Channel& channel) { return channel.voice->IsSpent(); });
}

float Mixer::GroupVolume(std::string_view group) const {
    const double progress =
        transitionSeconds > 0 ? std::min((Time::Real() - transitionStart) / transitionSeconds, 1.0) : 1;
    return std::lerp(VolumeIn(previous, group), VolumeIn(snapshot, group), static_cast<float>(progress));
}

bool Mixer::HasTwin(const AudioSource& source) const {
    const auto settings = [](const AudioSource& of) {
        return std::tie(of.clip, of.loop, of.pitch, of.group, of.volume, of.mute);
    };
    return !source.loop && std::ranges::any_of(channels, [&](const Channel& channel) {
        return channel.startFrame == Time::Frame() && channel.source && settings(*channel.source) == settings(source);
    });
}

void Mixer::Feed(Channel& channel) const {
    if (heldSince) return;
    if (const AudioSource* source = channel.source.Get()) {
        channel.gain = source->mute ? 0 : std::clamp(source->volume, 0.0f, 1.0f) * GroupVolume(source->group);
    }
    channel.voice->Feed(channel.gain);
}

void Mixer::RefreshHold() {
    const bool hold = paused || minimised;
    if (hold == heldSince.has_value()) return;
    if (hold) {
        heldSince = Time::Real();
        // At once, since no frame follows when the window is minimised.
        for (const Channel& channel : channels) channel.voice->Hold();
    } else {
        heldSeconds += Time::Real() - *std::exchange(heldSince, std::nullopt);
    }
}

void Mixer::RenderLoopback() {
    if (!loopbackStart) return;
    const std::int64_t due = std::llround((Time::Real() - *loopbackStart) * Audio::CaptureRate);
    device->Render(static_cast<int>(due - loopbackFrames), captured);
    loopbackFrames = due;
}

}  // namespace glimmer::inline platform
