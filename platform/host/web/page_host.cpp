// The web page in place of the window: the shown page presented into the page's canvas, the
// page's mouse, keys and wheel turned into device input, the speaker through the page's sound,
// and every wait of the program handed back to the browser until an event or its time comes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/frontend.h"
#include "platform/host/present_pacing.h"
#include "platform/host/window_module.h"

// The page's side (page_host.js).
extern "C" {
void page_present(const std::uint32_t* rgba, int width, int height, int aspect_w, int aspect_h,
                  int pair_spacing, int interlaced, int as_drawn);
int page_take_event(int* args);
void page_wait(double timeout_ms);
void page_tone(unsigned hz);
void page_view_shown(const char* name, int stereo, const char* eye_separation);
void page_saved(const std::uint8_t* bytes, int size, const char* error);
}

namespace host {
namespace {

// What the page sends (page.js has the same numbers).
enum PageEvent : int {
    kNoEvent = 0,
    kMotion = 1,    // dx, dy in mickeys: the pointer's movement while captured
    kButton = 2,    // button (0 left, 1 right), down: while captured
    kKey = 3,       // a character code 0..255 (an extended key comes as 0, then its scan code)
    kViewStep = 4,  // 1: the next view, -1: the one before (the wheel, a middle click)
    kView = 5,      // a view by its number, chosen in the page
    kCaptured = 6,  // 1: the page has the pointer, 0: it gave it back
    kSwapEyes = 7,  // 1: the eyes' pictures exchanged, 0: not
    kSave = 8,      // the view as a file of the format (kSaveFormats), handed back (page_saved)
    kRoom = 9,      // width, height: the canvas's size in display pixels
};

// The formats the page asks for by number (page.js has the same list); PNG the page makes itself.
constexpr PictureFormat kSaveFormats[] = {PictureFormat::mpo, PictureFormat::gif,
                                          PictureFormat::apng};

// A program that keeps drawing without waiting still gives the browser a turn this often, so
// that the tab shows its pictures and answers.
constexpr std::uint64_t kYieldIntervalMs = 16;

const HostCalls* g_host = nullptr;  // everything the page asks of the host
std::vector<std::uint32_t> g_rgba;  // the view, as the canvas takes it: red first in memory
PresentPacing g_pacing;             // one picture a display frame at most
std::uint64_t g_last_yield = 0;
bool g_took_input = false;
bool g_captured = false;
bool g_left_down = false, g_right_down = false;
ViewStepPause g_view_step_pause;
bool g_told_layout = false;
// When the picture shown changes by itself next (the wiggle view); 0: it does not.
std::uint64_t g_changes_at = 0;

void present() {
    g_pacing.presented(g_host->screen_generation(), real_ms());
    ViewPicture picture;
    g_changes_at = 0;
    // In text mode the canvas keeps the last picture, as the window does.
    if (!g_host->view_picture(picture)) return;
    if (picture.changes_in_ms > 0) g_changes_at = real_ms() + picture.changes_in_ms;
    const std::size_t n = static_cast<std::size_t>(picture.width) * picture.height;
    g_rgba.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = picture.pixels[i];
        g_rgba[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
    page_present(g_rgba.data(), picture.width, picture.height, picture.aspect_w, picture.aspect_h,
                 picture.pair_spacing, picture.interlaced ? 1 : 0, picture.as_drawn ? 1 : 0);
}

void present_if_due() {
    if (g_changes_at != 0 && real_ms() >= g_changes_at) g_pacing.changed();
    if (g_pacing.due(g_host->screen_generation(), real_ms())) present();
}

// The view and the eye separation in use, as the window's title names them.
double g_told_separation = 0;
bool layout_outdated() {
    const StereoLayout* layout = g_host->stereo_layout();
    return g_told_layout != (layout != nullptr) ||
           (layout && layout->eye_separation != g_told_separation);
}
void tell_view() {
    const StereoLayout* layout = g_host->stereo_layout();
    g_told_layout = layout != nullptr;
    g_told_separation = layout ? layout->eye_separation : 0;
    char separation[32];
    std::snprintf(separation, sizeof separation, "%.3g", g_told_separation);
    page_view_shown(g_host->view_name(g_host->current_view()), g_told_layout ? 1 : 0, separation);
}

void show_view(View view) {
    if (!g_host->stereo_layout()) return;
    g_host->select_view(view);
    tell_view();
    present();
}

void step_view_by(int step) {
    if (!g_view_step_pause.take(real_ms())) return;
    show_view(g_host->step_view(g_host->current_view(), step));
}

// The page's choice, told whenever it changes and when the run starts.
void swap_eyes(bool on) {
    if (on == g_host->swap_eyes()) return;
    g_host->set_swap_eyes(on);
    present();
}

// The view as a file of the asked format, handed to the page whole, or why there is none. The
// animations are of the wiggle view whatever the view shown; a pair's file holds the eyes.
void save(int asked) {
    std::vector<std::uint8_t> bytes;
    std::string error = "no such format";
    if (asked >= 0 && asked < static_cast<int>(std::size(kSaveFormats))) {
        const PictureFormat format = kSaveFormats[asked];
        const View view = format == PictureFormat::mpo ? g_host->current_view() : View::wiggle;
        if (g_host->encode_view(format, view, bytes, error))
            error.clear();
        else
            bytes.clear();
    }
    page_saved(bytes.data(), static_cast<int>(bytes.size()), error.c_str());
}

// The interlaced views scale each eye's picture to the canvas before laying out its rows.
void fit_room(int width, int height) {
    g_host->fit_view(width, height);
    present();
}

void set_captured(bool on) {
    g_captured = on;
    if (on) return;
    // Buttons held while the pointer leaves would otherwise stay down in the driver.
    if (g_left_down) g_host->mouse_button(pc::MouseButton::left, false);
    if (g_right_down) g_host->mouse_button(pc::MouseButton::right, false);
    g_left_down = g_right_down = false;
}

void set_button(int button, bool down) {
    bool& held = button == 0 ? g_left_down : g_right_down;
    if (!g_captured || down == held) return;
    held = down;
    g_host->mouse_button(button == 0 ? pc::MouseButton::left : pc::MouseButton::right, down);
}

void handle(int type, int a, int b) {
    switch (type) {
        case kMotion:
            if (g_captured && (a != 0 || b != 0)) {
                g_took_input = true;
                g_host->mouse_motion(a, b);
            }
            break;
        case kButton:
            g_took_input = true;
            set_button(a, b != 0);
            break;
        case kKey:
            g_took_input = true;
            g_host->key_press(a);
            break;
        case kViewStep:
            if (a != 0) step_view_by(a > 0 ? 1 : -1);
            break;
        case kView:
            if (a >= 0 && a < kViewCount) show_view(static_cast<View>(a));
            break;
        case kCaptured: set_captured(a != 0); break;
        case kSwapEyes: swap_eyes(a != 0); break;
        case kSave: save(a); break;
        case kRoom:
            if (a > 0 && b > 0) fit_room(a, b);
            break;
        default: break;
    }
}

bool page_init(const HostCalls& host, const char*, std::string&) {
    g_host = &host;
    tell_view();
    return true;
}

// The canvas is there from the start.
void page_open() {}

void page_pump() {
    // The program tells its stereo layout once it has started; the page offers the views then.
    if (layout_outdated()) tell_view();
    int args[2] = {0, 0};
    for (int type = page_take_event(args); type != kNoEvent; type = page_take_event(args))
        handle(type, args[0], args[1]);
    present_if_due();
}

void page_wait_events(std::uint64_t timeout_ms) {
    present_if_due();
    timeout_ms = g_pacing.wait_ms(timeout_ms, g_host->screen_generation());
    const std::uint64_t now = real_ms();
    // And in time for a picture that changes by itself.
    if (g_changes_at != 0)
        timeout_ms = std::min(timeout_ms, g_changes_at > now ? g_changes_at - now : 0);
    if (timeout_ms == 0 && now - g_last_yield < kYieldIntervalMs) {
        page_pump();
        return;
    }
    // The browser runs while the program waits: it shows the pictures presented so far and
    // handles the page's events, any of which ends the wait.
    page_wait(static_cast<double>(timeout_ms));
    g_last_yield = real_ms();
    page_pump();
}

bool page_took_input() {
    const bool took = g_took_input;
    g_took_input = false;
    return took;
}

void page_screen_changed(bool page_flip) {
    if (page_flip)
        present();
    else
        g_pacing.changed();
}

// The page's sound is a square wave of its own; pitches beyond hearing are silence.
void page_speaker_tone(unsigned hz) { page_tone(hz >= 20 && hz <= 20000 ? hz : 0); }
void page_silence() { page_tone(0); }

// A browser has no way to reach a six-axis device's daemon.
void page_sixaxis_start() {
    std::fprintf(stderr, "stereon: no six-axis device: a web page cannot reach one\n");
    std::exit(2);
}
int page_sixaxis_poll(void (*)(const pc::SixAxisEvent&)) { return 0; }
void page_sixaxis_close() {}

void page_close() {
    page_tone(0);
    present();
}

constexpr Frontend kPageModule = {
    .version = kFrontendVersion,
    .init = page_init,
    .open = page_open,
    .pump = page_pump,
    .wait_events = page_wait_events,
    .took_input = page_took_input,
    .screen_changed = page_screen_changed,
    .tone = page_speaker_tone,
    .silence = page_silence,
    .sixaxis_start = page_sixaxis_start,
    .sixaxis_poll = page_sixaxis_poll,
    .sixaxis_close = page_sixaxis_close,
    .close = page_close,
};

}  // namespace

// The page is part of the program: nothing to load.
const Frontend* load_window_module(std::string&) { return &kPageModule; }

}  // namespace host
