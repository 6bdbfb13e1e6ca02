#include "platform/window/beep.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace pc {
namespace {

// The BIOS bell: the timer divisor 1331 gives about 896 Hz. A tenth of a
// second is short enough that a run of refused keys stays a run of clicks.
constexpr int TONE_HZ = 896;
constexpr int TONE_MS = 100;
constexpr int16_t TONE_AMPLITUDE = 3000;
// Left for the device to play out what is queued before it is closed.
constexpr int DRAIN_MS = 150;
// Bells beyond this much queued sound are dropped rather than piled up.
constexpr Uint32 MAX_QUEUED_MS = 300;

// The sound libraries under SDL (ALSA above all) write their complaints to
// standard error themselves when a machine has no sound device. The bell then
// falls back to silence, so what they say while the device is sought is kept
// from the terminal.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

}  // namespace

Beep::~Beep() {
    close();
    if (!unavailable_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Beep::open() {
    if (device_ != 0) return true;
    if (unavailable_) return false;
    const QuietStandardError quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        unavailable_ = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sample_rate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Beep::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void Beep::ring(uint64_t now_ms) {
    if (!open()) return;
    auto bytes_per_ms = static_cast<Uint32>(sample_rate_ / 1000 * 2);
    if (SDL_GetQueuedAudioSize(device_) > MAX_QUEUED_MS * bytes_per_ms) return;
    int samples = sample_rate_ * TONE_MS / 1000;
    int half_period = sample_rate_ / (2 * TONE_HZ);
    std::vector<int16_t> tone(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        tone[static_cast<size_t>(i)] =
            (i / half_period) % 2 == 0 ? TONE_AMPLITUDE : static_cast<int16_t>(-TONE_AMPLITUDE);
    }
    SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
    Uint32 queued_ms = SDL_GetQueuedAudioSize(device_) / bytes_per_ms;
    close_at_ms_ = now_ms + queued_ms + DRAIN_MS;
}

void Beep::idle(uint64_t now_ms) {
    if (device_ != 0 && now_ms >= close_at_ms_) close();
}

int Beep::ms_until_idle_work(uint64_t now_ms) const {
    if (device_ == 0) return -1;
    return now_ms >= close_at_ms_ ? 0 : static_cast<int>(close_at_ms_ - now_ms);
}

}  // namespace pc
