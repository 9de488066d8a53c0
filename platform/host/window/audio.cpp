// The speaker's square wave, played by SDL's audio thread.
#include "platform/host/window/audio.h"

#include <atomic>
#include <cstdio>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int kRate = 48000;
constexpr float kVolume = 0.12f;  // a beep, not a blast
// Raising and lowering the level over about 4 ms keeps the start and end of a tone free of
// clicks.
constexpr float kRampStep = 1.0f / (kRate * 0.004f);

SDL_AudioDeviceID g_device = 0;
bool g_tried = false;
std::atomic<unsigned> g_hz{0};

// Owned by the audio thread.
float g_phase = 0.0f;
float g_level = 0.0f;
unsigned g_playing_hz = 0;

void fill(void*, Uint8* stream, int len) {
    float* out = reinterpret_cast<float*>(stream);
    const int n = len / static_cast<int>(sizeof(float));
    const unsigned wanted = g_hz.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        // A new pitch starts only once the old one has faded, so that changes never click.
        if (wanted != g_playing_hz && g_level <= 0.0f) g_playing_hz = wanted;
        const bool on = wanted != 0 && wanted == g_playing_hz;
        g_level = on ? SDL_min(1.0f, g_level + kRampStep) : SDL_max(0.0f, g_level - kRampStep);
        if (g_playing_hz == 0) {
            out[i] = 0.0f;
            continue;
        }
        g_phase += static_cast<float>(g_playing_hz) / kRate;
        if (g_phase >= 1.0f) g_phase -= static_cast<float>(static_cast<int>(g_phase));
        out[i] = (g_phase < 0.5f ? kVolume : -kVolume) * g_level;
    }
}

void open_device_quietly();

// Without a sound card the audio libraries under SDL print their own complaints on standard
// error; no device only means silence here, so they are kept off the user's terminal.
void open_device() {
    g_tried = true;
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    open_device_quietly();
    if (saved >= 0 && null >= 0) ::dup2(saved, STDERR_FILENO);
    if (null >= 0) ::close(null);
    if (saved >= 0) ::close(saved);
}

void open_device_quietly() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (g_device != 0) SDL_PauseAudioDevice(g_device, 0);
}

}  // namespace

void audio_tone(unsigned hz) {
    if (!g_tried) open_device();
    // Frequencies beyond hearing or beyond half the sample rate sound as silence.
    g_hz.store(hz >= 20 && hz <= kRate / 2 ? hz : 0, std::memory_order_relaxed);
}

void audio_silence() { g_hz.store(0, std::memory_order_relaxed); }

void audio_close() {
    if (g_device == 0) return;
    // Let a sounding or fading tone die away before the device goes.
    g_hz.store(0);
    SDL_Delay(20);
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
}

}  // namespace host
