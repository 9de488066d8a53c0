// When a front-end shows the screen and takes a view step: the rules the window and the page
// share. A page flip is shown at once (the front-end presents then); any other change of the
// shown memory waits for the next display frame, so a program that draws without flipping costs
// one present a frame; a touchpad's stream of small scrolls steps one view a stroke. No display
// library and no clock: each front-end gives the time by its own clock.
#pragma once

#include <algorithm>
#include <cstdint>

namespace host {

class PresentPacing {
  public:
    static constexpr std::uint64_t kLongestWaitMs = 1000;

    // The display's frame, from its refresh rate where the front-end knows it.
    void set_frame_interval(std::uint64_t ms) { frame_interval_ms_ = ms; }
    // Something shown changed that the screen's generation does not count (the front-end's own
    // picture: the view, the window's size).
    void changed() { dirty_ = true; }
    // The screen of that generation was presented at now_ms.
    void presented(std::uint64_t generation, std::uint64_t now_ms) {
        presented_generation_ = generation;
        dirty_ = false;
        last_present_ms_ = now_ms;
    }
    // What is shown is older than the screen of that generation.
    [[nodiscard]] bool stale(std::uint64_t generation) const {
        return dirty_ || generation != presented_generation_;
    }
    // A present is due: what is shown is stale and a frame has passed since the last present.
    [[nodiscard]] bool due(std::uint64_t generation, std::uint64_t now_ms) const {
        return stale(generation) && now_ms - last_present_ms_ >= frame_interval_ms_;
    }
    // How long a wait for events may last: at most a second, and while what is shown is stale at
    // most a frame, so that the wait ends in time for the present that falls due.
    [[nodiscard]] std::uint64_t wait_ms(std::uint64_t timeout_ms, std::uint64_t generation) const {
        if (stale(generation)) timeout_ms = std::min(timeout_ms, frame_interval_ms_);
        return std::min(timeout_ms, kLongestWaitMs);
    }

  private:
    std::uint64_t frame_interval_ms_ = 16;  // a 60 Hz display's
    bool dirty_ = true;
    std::uint64_t presented_generation_ = UINT64_MAX;  // nothing presented yet
    std::uint64_t last_present_ms_ = 0;
};

// A touchpad sends a stream of small scrolls for one stroke: a view step is taken only when the
// last one taken is 300 ms old. The first is taken however soon after the start.
class ViewStepPause {
  public:
    // Whether a step asked for at now_ms is taken.
    [[nodiscard]] bool take(std::uint64_t now_ms) {
        if (stepped_ && now_ms - last_step_ms_ < kPauseMs) return false;
        stepped_ = true;
        last_step_ms_ = now_ms;
        return true;
    }

  private:
    static constexpr std::uint64_t kPauseMs = 300;
    bool stepped_ = false;
    std::uint64_t last_step_ms_ = 0;
};

}  // namespace host
