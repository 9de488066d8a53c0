// The SDL2 window: presenting the shown page and turning events into device input.
#include "platform/host/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "platform/host/views.h"
#include "platform/host/window/display_faults.h"
#include "platform/machine.h"

namespace host {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_screen = nullptr;  // the picture, one texel per picture pixel
SDL_Texture* g_scaled = nullptr;  // the picture at a whole multiple, stretched from there
int g_screen_w = 0, g_screen_h = 0;
int g_scaled_w = 0, g_scaled_h = 0;
int g_aspect_w = 4, g_aspect_h = 3;  // the picture's shape on the display
int g_fuse_distance = 0;             // of a pair view, in picture pixels
std::vector<std::uint32_t> g_pixels;
ViewMaker g_views;
std::string g_title;

bool g_dirty = true;
std::uint64_t g_presented_generation = UINT64_MAX;
std::uint64_t g_last_present = 0;
std::uint64_t g_frame_interval_ms = 16;
bool g_took_input = false;
bool g_captured = false;
bool g_left_down = false, g_right_down = false;
std::uint64_t g_last_view_step = 0;
bool g_view_stepped = false;  // the first step, however soon after start, is taken

// Eyes look parallel only at pictures whose centres are no farther apart than the eyes
// themselves; 6 cm suits nearly every adult.
constexpr double kParallelCentresCm = 6.0;
// A touchpad sends a stream of small scrolls for one stroke: one view per stroke.
constexpr std::uint64_t kViewStepPauseMs = 300;

// The largest rectangle of the picture's shape (aw to ah) centred in the output; the screen
// is always shown at 4:3: the 640x350 mode had tall pixels on the monitors it was made for.
SDL_Rect picture_rect(int out_w, int out_h, int aw, int ah) {
    SDL_Rect r;
    if (static_cast<long>(out_w) * ah > static_cast<long>(out_h) * aw) {
        r.h = out_h;
        r.w = static_cast<int>(static_cast<long>(out_h) * aw / ah);
    } else {
        r.w = out_w;
        r.h = static_cast<int>(static_cast<long>(out_w) * ah / aw);
    }
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

// A parallel pair is shown no larger than puts the two copies of the model 6 cm apart on the
// display, as far as the display tells its size (96 dots an inch when it does not).
void limit_parallel_pair(SDL_Rect& dest, int out_w) {
    if (current_view() != View::parallel || g_fuse_distance <= 0 || g_screen_w <= 0) return;
    float hdpi = 0;
    const int display = SDL_GetWindowDisplayIndex(g_window);
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0 || hdpi < 50 ||
        hdpi > 1000)
        hdpi = 96;
    int win_w = 0, win_h = 0;
    SDL_GetWindowSize(g_window, &win_w, &win_h);
    const double out_per_point = win_w > 0 ? static_cast<double>(out_w) / win_w : 1.0;
    const double most = kParallelCentresCm / 2.54 * hdpi * out_per_point;
    const double shown = static_cast<double>(g_fuse_distance) * dest.w / g_screen_w;
    if (shown <= most) return;
    const int w = static_cast<int>(dest.w * most / shown),
              h = static_cast<int>(dest.h * most / shown);
    dest.x += (dest.w - w) / 2;
    dest.y += (dest.h - h) / 2;
    dest.w = w;
    dest.h = h;
}

void present() {
    if (!g_renderer) return;
    g_presented_generation = pc::screen_generation();
    g_dirty = false;
    g_last_present = SDL_GetTicks64();
    int w = 0, h = 0;
    g_pixels.resize(640 * 480);
    const bool shown = pc::shown_rgb32(g_pixels.data(), w, h) && w > 0 && h > 0 &&
                       static_cast<std::size_t>(w) * h <= g_pixels.size();
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    ViewPicture picture;
    if (shown) {
        g_views.make(current_view(), stereo_layout(), g_pixels.data(), w, h, picture);
        if (picture.width != g_screen_w || picture.height != g_screen_h) {
            if (g_screen) SDL_DestroyTexture(g_screen);
            g_screen =
                SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  picture.width, picture.height);
            if (g_screen) SDL_SetTextureScaleMode(g_screen, SDL_ScaleModeNearest);
            g_screen_w = picture.width;
            g_screen_h = picture.height;
        }
        g_aspect_w = picture.aspect_w;
        g_aspect_h = picture.aspect_h;
        g_fuse_distance = picture.fuse_distance;
    }
    if (g_screen) {
        if (shown) SDL_UpdateTexture(g_screen, nullptr, picture.pixels, picture.width * 4);
        int out_w = 0, out_h = 0;
        SDL_GetRendererOutputSize(g_renderer, &out_w, &out_h);
        SDL_Rect dest = picture_rect(out_w, out_h, g_aspect_w, g_aspect_h);
        limit_parallel_pair(dest, out_w);
        // Sharp scaling: whole pixels first, then a smooth stretch of what is left.
        const int k = std::max(1, std::min(dest.w / g_screen_w, dest.h / g_screen_h));
        if (k * g_screen_w == dest.w && k * g_screen_h == dest.h) {
            SDL_RenderCopy(g_renderer, g_screen, nullptr, &dest);
        } else {
            if (k * g_screen_w != g_scaled_w || k * g_screen_h != g_scaled_h) {
                if (g_scaled) SDL_DestroyTexture(g_scaled);
                g_scaled_w = k * g_screen_w;
                g_scaled_h = k * g_screen_h;
                g_scaled = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_TARGET, g_scaled_w, g_scaled_h);
                if (g_scaled) SDL_SetTextureScaleMode(g_scaled, SDL_ScaleModeLinear);
            }
            if (g_scaled && SDL_SetRenderTarget(g_renderer, g_scaled) == 0) {
                SDL_RenderCopy(g_renderer, g_screen, nullptr, nullptr);
                SDL_SetRenderTarget(g_renderer, nullptr);
                SDL_RenderCopy(g_renderer, g_scaled, nullptr, &dest);
            } else {
                SDL_RenderCopy(g_renderer, g_screen, nullptr, &dest);
            }
        }
    }
    SDL_RenderPresent(g_renderer);
}

// The title says which view is shown and how to leave the pointer or change the view.
bool g_title_knows_layout = false;
void update_title() {
    g_title_knows_layout = stereo_layout() != nullptr;
    std::string title = g_title;
    if (current_view() != View::screen)
        title += std::string(" - ") + view_name(current_view()) + " view";
    if (g_captured)
        title += " (middle button releases the mouse)";
    else if (stereo_layout())
        title += " (mouse wheel changes the view)";
    SDL_SetWindowTitle(g_window, title.c_str());
}

// The mouse wheel, and a middle click while the pointer is free, go through the views: the
// program has no use for either, and every key would end it.
void step_view_by(int step) {
    if (!stereo_layout()) return;
    const std::uint64_t now = SDL_GetTicks64();
    if (g_view_stepped && now - g_last_view_step < kViewStepPauseMs) return;
    g_view_stepped = true;
    g_last_view_step = now;
    select_view(step_view(current_view(), step));
    update_title();
    present();
}

void set_captured(bool on) {
    if (on == g_captured) return;
    g_captured = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) {
        // Buttons held while the pointer leaves would otherwise stay down in the driver.
        if (g_left_down) pc::mouse_button(pc::MouseButton::left, false);
        if (g_right_down) pc::mouse_button(pc::MouseButton::right, false);
        g_left_down = g_right_down = false;
    }
    update_title();
}

// Keys without a character enter the buffer as on a PC: a 0, then the key's scan code.
int extended_scan_code(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return 0x48;
        case SDLK_DOWN: return 0x50;
        case SDLK_LEFT: return 0x4B;
        case SDLK_RIGHT: return 0x4D;
        case SDLK_HOME: return 0x47;
        case SDLK_END: return 0x4F;
        case SDLK_PAGEUP: return 0x49;
        case SDLK_PAGEDOWN: return 0x51;
        case SDLK_INSERT: return 0x52;
        case SDLK_DELETE: return 0x53;
        case SDLK_F11: return 0x85;
        case SDLK_F12: return 0x86;
        default:
            if (key >= SDLK_F1 && key <= SDLK_F10) return 0x3B + (key - SDLK_F1);
            return 0;
    }
}

void on_key_down(const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: pc::key_press(13); return;
        case SDLK_ESCAPE: pc::key_press(27); return;
        case SDLK_BACKSPACE: pc::key_press(8); return;
        case SDLK_TAB: pc::key_press(9); return;
        default: break;
    }
    if ((e.keysym.mod & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) {
        pc::key_press(key - SDLK_a + 1);  // control codes carry no text of their own
        return;
    }
    if (int scan = extended_scan_code(key); scan != 0) {
        pc::key_press(0);
        pc::key_press(scan);
    }
    // Keys with a character arrive as text (SDL_TEXTINPUT), which knows the keyboard layout.
}

void on_text(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            pc::key_press(*p);
        } else if ((*p & 0xC0) == 0xC0) {
            // A character outside ASCII has no code in the program's character set; it still
            // counts as one key press.
            pc::key_press('?');
        }
    }
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            g_took_input = true;
            on_key_down(e.key);
            break;
        case SDL_TEXTINPUT:
            g_took_input = true;
            on_text(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (g_captured && (e.motion.xrel != 0 || e.motion.yrel != 0)) {
                g_took_input = true;
                pc::mouse_motion(e.motion.xrel, e.motion.yrel);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            g_took_input = true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (!g_captured) {
                // The click that captures the pointer only captures it.
                if (down && e.button.button == SDL_BUTTON_LEFT) set_captured(true);
                if (down && e.button.button == SDL_BUTTON_MIDDLE) step_view_by(1);
                break;
            }
            if (e.button.button == SDL_BUTTON_MIDDLE) {
                if (down) set_captured(false);
            } else if (e.button.button == SDL_BUTTON_LEFT && down != g_left_down) {
                g_left_down = down;
                pc::mouse_button(pc::MouseButton::left, down);
            } else if (e.button.button == SDL_BUTTON_RIGHT && down != g_right_down) {
                g_right_down = down;
                pc::mouse_button(pc::MouseButton::right, down);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int step = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) step = -step;
            // Rolling the wheel toward oneself goes on to the next view.
            if (step != 0) step_view_by(step < 0 ? 1 : -1);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: set_captured(false); break;
                case SDL_WINDOWEVENT_CLOSE:
                    // Closing the window is a key press: both programs end on a key.
                    g_took_input = true;
                    pc::key_press(' ');
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: g_dirty = true; break;
                default: break;
            }
            break;
        case SDL_SYSWMEVENT: display_event(e); break;
        default: break;
    }
}

void present_if_due() {
    if (!g_renderer) return;
    if (!g_dirty && pc::screen_generation() == g_presented_generation) return;
    if (SDL_GetTicks64() - g_last_present >= g_frame_interval_ms) present();
}

}  // namespace

bool window_init(const char* title, std::string& error) {
    g_title = title;
    // Ctrl-C in the terminal should stop the program as usual, not arrive as a window event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        error =
            "no display (DISPLAY and WAYLAND_DISPLAY are not set); use --headless to run without a "
            "window";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the display (") + SDL_GetError() +
                "); use --headless to run without a window";
        return false;
    }
    if (!display_answers()) {
        error = std::string("cannot open the display (") + (x11 && *x11 ? x11 : wayland) +
                " does not answer); use --headless to run without a window";
        SDL_Quit();
        return false;
    }
    watch_display(title);
    return true;
}

void window_open() {
    if (g_window) return;
    // A size that shows whole pixels on an ordinary desktop: the largest multiple of 640x480
    // that fits the usable area with room for the title bar.
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = std::clamp(std::min(usable.w / 640, (usable.h - 48) / 480), 1, 4);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        g_frame_interval_ms = static_cast<std::uint64_t>(1000 / mode.refresh_rate);
    g_window =
        SDL_CreateWindow(g_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         640 * scale, 480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g_window) return;
    update_title();
    SDL_SetWindowMinimumSize(g_window, 320, 240);
    g_renderer = SDL_CreateRenderer(g_window, -1, 0);
    if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    // After the renderer, which may have made the window anew for OpenGL.
    watch_window(g_window);
    present();
}

void window_close() {
    if (g_scaled) SDL_DestroyTexture(g_scaled);
    if (g_screen) SDL_DestroyTexture(g_screen);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_scaled = g_screen = nullptr;
    g_renderer = nullptr;
    g_window = nullptr;
}

void window_pump() {
    // The window opens with the first picture, however the program came to show it.
    if (!g_window && pc::screen_mode() != pc::ScreenMode::text) window_open();
    // The program tells its stereo layout after the window has opened.
    if (g_window && g_title_knows_layout != (stereo_layout() != nullptr)) update_title();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    present_if_due();
}

void window_wait_events(std::uint64_t timeout_ms) {
    present_if_due();
    // Wake in time for a present that is due while the shown memory keeps changing.
    if (g_renderer && (g_dirty || pc::screen_generation() != g_presented_generation))
        timeout_ms = std::min(timeout_ms, g_frame_interval_ms);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::uint64_t>(timeout_ms, 1000))))
        handle(e);
    window_pump();
}

bool window_took_input() {
    const bool took = g_took_input;
    g_took_input = false;
    return took;
}

void window_screen_changed(bool page_flip) {
    if (page_flip) {
        if (!g_window && pc::screen_mode() != pc::ScreenMode::text) window_open();
        present();
    } else {
        g_dirty = true;
    }
}

}  // namespace host
