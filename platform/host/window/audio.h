// The PC speaker: a square-wave tone through SDL audio. Without an audio device it is silent.
#pragma once

namespace host {

void audio_tone(unsigned hz);
void audio_silence();
void audio_close();

}  // namespace host
