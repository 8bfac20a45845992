/*
 * Subscribes at creation to clicks of the button on the same object and plays the claim sound for
 * each; an object without a button is left alone.
 */
#include "foundation/audio/claim_button_audio.h"

#include "foundation/audio/audio_manager.h"
#include "platform/widgets/button.h"

namespace glimmer::inline foundation {

void ClaimButtonAudio::OnCreate() {
    if (Button* button = Object().Get<Button>()) {
        button->Clicked.Subscribe(this, [] { AudioManager::PlaySound(MapAudioNames::ClaimButton); });
    }
}

}  // namespace glimmer::inline foundation
