// The SDL2 window: presenting the shown page and turning events into device input.
#include "platform/host/window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/host/frontend.h"
#include "platform/host/picture_scale.h"
#include "platform/host/present_pacing.h"
#include "platform/host/text_screen.h"
#include "platform/host/window/display_faults.h"
#include "platform/host/window/help_overlay.h"
#include "platform/host/window_state.h"

namespace host {
namespace {

SDL_Window* g_window = nullptr;
PictureScaler g_scaler;
const HostCalls* g_host = nullptr;  // everything the window asks of the host
std::string g_title;

// What the window shows now, to find what the next picture changes: the view's picture, where it
// stands in the window's surface, and the surface itself.
std::vector<std::uint32_t> g_shown;
int g_shown_w = 0, g_shown_h = 0;
SDL_Rect g_shown_dest{0, 0, 0, 0};
SDL_Surface* g_shown_surface = nullptr;
std::vector<std::uint32_t> g_frame;  // scaled pixels, for a surface of another pixel format
std::vector<SDL_Rect> g_updates;
// The PC's text screen with the run's last message, shown in place of the picture once the
// program has ended (window_show_text); empty until then.
std::vector<std::uint32_t> g_text_screen;

// The whole window is drawn again at the next present (it was exposed, resized, or the view or
// the pair's size changed).
bool g_redraw_all = true;
PresentPacing g_pacing;
bool g_took_input = false;
bool g_captured = false;
bool g_left_down = false, g_right_down = false;
ViewStepPause g_view_step_pause;
bool g_help_shown = false;
// A window key's text (a chord of Ctrl and Alt may still produce one) never reaches the program.
bool g_swallow_text = false;
// When the picture shown changes by itself next (the wiggle view); 0: it does not.
std::uint64_t g_changes_at = 0;
// A line the title shows for a while: where the last picture went, or why it did not.
std::string g_title_note;
std::uint64_t g_title_note_until = 0;
constexpr std::uint64_t kTitleNoteMs = 4000;

// Eyes look parallel only at pictures whose copies of a point are no farther apart than the
// eyes themselves; 6 cm suits nearly every adult. Crossed eyes fuse a pair of that spacing by
// looking at a fingertip held halfway to the screen.
constexpr double kPairSpacingCm = 6.0;
// Ctrl and the mouse wheel make a pair larger or smaller by this factor a step, from the
// smallest share of the fusable size kept (window_state.h) on; it grows until the pair fills
// the window.
constexpr double kPairZoomStep = 1.25;
double g_pair_zoom = 1.0;  // as the last window run left it
// The last present showed a pair (the views give a pair, and nothing else, a pair spacing), and
// showed it smaller than the window allows.
bool g_pair_shown = false;
bool g_pair_limited = false;
// Changed pixels in the same band of picture rows and fewer than this many columns apart are
// sent to the display as one rectangle.
constexpr int kBandRows = 16;
constexpr int kJoinColumns = 32;

// A pair is shown no larger than puts its two copies of a point without parallax 6 cm apart on
// the display, as far as the display tells its size (96 dots an inch when it does not), times
// the size the user chose with Ctrl and the wheel.
void limit_pair_shown(SDL_Rect& dest, int out_w, int picture_w, int spacing) {
    g_pair_limited = false;
    if (spacing <= 0 || picture_w <= 0) return;
    float hdpi = 0;
    const int display = SDL_GetWindowDisplayIndex(g_window);
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0 || hdpi < 50 ||
        hdpi > 1000)
        hdpi = 96;
    int win_w = 0, win_h = 0;
    SDL_GetWindowSize(g_window, &win_w, &win_h);
    const double out_per_point = win_w > 0 ? static_cast<double>(out_w) / win_w : 1.0;
    const double most = kPairSpacingCm / 2.54 * hdpi * out_per_point * g_pair_zoom;
    const PixelRect r =
        limit_pair({dest.x, dest.y, dest.w, dest.h}, picture_w, spacing, most, g_pair_limited);
    dest = SDL_Rect{r.x, r.y, r.w, r.h};
}

// The parts of the picture that differ from the one shown: per band of rows, runs of changed
// columns.
void changed_parts(const std::uint32_t* now, int w, int h, std::vector<PixelRect>& parts) {
    parts.clear();
    std::vector<bool> column(static_cast<std::size_t>(w));
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        const int y1 = std::min(h, y0 + kBandRows);
        std::fill(column.begin(), column.end(), false);
        bool any = false;
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                if (now[row + x] != g_shown[row + x]) {
                    column[x] = true;
                    any = true;
                }
            }
        }
        if (!any) continue;
        for (int x = 0; x < w;) {
            if (!column[x]) {
                ++x;
                continue;
            }
            int end = x, gap = 0;
            for (int c = x + 1; c < w && gap < kJoinColumns; ++c) {
                if (column[c]) {
                    end = c;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            parts.push_back({x, y0, end - x + 1, y1 - y0});
            x = end + 1;
        }
    }
}

// Every control of the window, and of the program's mouse when it has a pair to steer.
std::vector<std::string> help_lines() {
    std::vector<std::string> lines = {g_title + ": the window's controls", ""};
    const bool pair = g_host->stereo_layout() != nullptr;
    if (pair) {
        lines.insert(
            lines.end(),
            {"click             the window takes the mouse", "middle button     gives it back",
             "move the mouse    moves the model",
             "  right held      pushes it away or brings it near", "  left held       turns it",
             "  both held       turns it about the line of sight",
             "mouse wheel       the next or previous view",
             "Ctrl+wheel        a pair larger or smaller", ""});
    }
    lines.insert(lines.end(), {"Alt+Enter, F11    fullscreen and back",
                               "Ctrl+Alt+S        a picture of the view into your pictures folder",
                               "Ctrl+Alt+H        this help, and away again"});
    if (pair) {
        lines.insert(lines.end(), {"Ctrl+Alt+Right    the next view (or Ctrl+Alt+PageDown)",
                                   "Ctrl+Alt+Left     the previous view (or Ctrl+Alt+PageUp)",
                                   "Ctrl+Alt+E        swap the eyes"});
    }
    lines.insert(lines.end(), {"", "any other key goes to the program, which ends on it"});
    return lines;
}

// Shows the picture: scaled into the window's surface where it changed, and only those parts
// sent to the display. The surface is the cheapest way to the screen where there is no GPU (a
// software GL renderer spent most of a core scaling textures), and no dearer where there is one.
void present() {
    if (!g_window) return;
    g_pacing.presented(g_host->screen_generation(), SDL_GetTicks64());
    SDL_Surface* surface = SDL_GetWindowSurface(g_window);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    ViewPicture picture;
    g_host->fit_view(surface->w, surface->h);
    if (!g_text_screen.empty())
        picture = ViewPicture{
            g_text_screen.data(), kTextScreenWidth, kTextScreenHeight, 4, 3, 0, false, 0};
    // In text mode the last picture stays.
    else if (!g_host->view_picture(picture) && !g_shown.empty())
        picture = ViewPicture{g_shown.data(), g_shown_w, g_shown_h, 0, 0, 0, false, 0};
    g_changes_at = picture.changes_in_ms > 0 ? SDL_GetTicks64() + picture.changes_in_ms : 0;
    g_pair_shown = picture.pair_spacing > 0;
    SDL_Rect dest{0, 0, 0, 0};
    if (picture.pixels) {
        if (picture.interlaced && picture.width <= surface->w && picture.height <= surface->h) {
            // Every row (column, cell) is one eye's: scaled, rows of both eyes would mix. One
            // picture pixel a display pixel, its first row and column on even ones of the window.
            dest = {(surface->w - picture.width) / 4 * 2, (surface->h - picture.height) / 4 * 2,
                    picture.width, picture.height};
        } else if (picture.aspect_w > 0) {
            // The largest rectangle of the picture's shape; the screen is always shown at 4:3: the
            // 640x350 mode had tall pixels on the monitors it was made for.
            const PixelRect room =
                shape_rect(picture.aspect_w, picture.aspect_h, {0, 0, surface->w, surface->h});
            dest = SDL_Rect{room.x, room.y, room.w, room.h};
            limit_pair_shown(dest, surface->w, picture.width, picture.pair_spacing);
            // Whole blocks where they fill the room well, the rest a border.
            const PixelRect crisp =
                crisp_rect(picture.width, picture.height, {dest.x, dest.y, dest.w, dest.h});
            dest = SDL_Rect{crisp.x, crisp.y, crisp.w, crisp.h};
        } else {
            dest = g_shown_dest;  // text mode: the last picture stays
        }
    }
    // The help covers the picture: drawn again over the whole picture each time.
    const bool whole = g_redraw_all || g_help_shown || surface != g_shown_surface ||
                       picture.width != g_shown_w || picture.height != g_shown_h ||
                       dest.x != g_shown_dest.x || dest.y != g_shown_dest.y ||
                       dest.w != g_shown_dest.w || dest.h != g_shown_dest.h;
    std::vector<PixelRect> parts;
    if (whole) {
        if (picture.pixels) parts.push_back({0, 0, picture.width, picture.height});
    } else if (picture.pixels != g_shown.data()) {
        changed_parts(picture.pixels, picture.width, picture.height, parts);
        // Nothing changed: the display already shows this picture.
        if (parts.empty()) return;
    } else {
        return;
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                        surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!direct)
        g_frame.resize(static_cast<std::size_t>(std::max(dest.w, 0)) * std::max(dest.h, 0));
    g_updates.clear();
    for (const PixelRect& part : parts) {
        if (dest.w <= 0 || dest.h <= 0) break;
        // A part of the same picture at the same size: the scaler knows the shown pixels.
        const PixelRect r = whole ? PixelRect{0, 0, dest.w, dest.h} : g_scaler.shown_part(part);
        if (r.w <= 0 || r.h <= 0) continue;
        if (direct) {
            auto* base = static_cast<std::uint32_t*>(surface->pixels) +
                         static_cast<std::ptrdiff_t>(dest.y) * (surface->pitch / 4) + dest.x;
            g_scaler.scale(picture.pixels, picture.width, picture.height, dest.w, dest.h, r, base,
                           surface->pitch / 4);
        } else {
            g_scaler.scale(picture.pixels, picture.width, picture.height, dest.w, dest.h, r,
                           g_frame.data(), dest.w);
            auto* to = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(dest.y + r.y) * surface->pitch +
                       static_cast<std::ptrdiff_t>(dest.x + r.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888,
                              g_frame.data() + static_cast<std::ptrdiff_t>(r.y) * dest.w + r.x,
                              dest.w * 4, surface->format->format, to, surface->pitch);
        }
        g_updates.push_back({dest.x + r.x, dest.y + r.y, r.w, r.h});
    }
    if (g_help_shown) draw_help(surface, direct, help_lines());
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        g_updates.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    }
    SDL_UpdateWindowSurfaceRects(g_window, g_updates.data(), static_cast<int>(g_updates.size()));

    if (picture.pixels != g_shown.data())
        g_shown.assign(picture.pixels,
                       picture.pixels + static_cast<std::size_t>(picture.width) * picture.height);
    g_shown_w = picture.width;
    g_shown_h = picture.height;
    g_shown_dest = dest;
    g_shown_surface = surface;
    g_redraw_all = false;
}

// The title says which view is shown, how far apart the eyes are, and how to leave the pointer
// or change the view.
const StereoLayout* g_title_layout = nullptr;
double g_title_separation = 0;
bool title_outdated() {
    const StereoLayout* layout = g_host->stereo_layout();
    return (layout != nullptr) != (g_title_layout != nullptr) ||
           (layout && layout->eye_separation != g_title_separation);
}
void update_title() {
    g_title_layout = g_host->stereo_layout();
    g_title_separation = g_title_layout ? g_title_layout->eye_separation : 0;
    std::string title = g_title;
    if (!g_text_screen.empty()) {
        SDL_SetWindowTitle(g_window, (title + " - press a key to close").c_str());
        return;
    }
    // Every view of a stereo pair is named, the screen as drawn too, with the eye separation in
    // use and whether the eyes are swapped; a program without a pair has no views to name.
    if (g_title_layout) {
        title += std::string(" - ") + g_host->view_name(g_host->current_view()) + " view";
        char separation[48];
        std::snprintf(separation, sizeof separation, ", eyes %.3g apart", g_title_separation);
        title += separation;
        if (g_host->swap_eyes()) title += ", swapped";
    }
    if (!g_title_note.empty() && SDL_GetTicks64() < g_title_note_until)
        title += " - " + g_title_note;
    else
        g_title_note.clear();
    if (g_captured)
        title += " (middle button releases the mouse)";
    else if (g_host->stereo_layout())
        title += " (mouse wheel changes the view, Ctrl+Alt+H shows the help)";
    else
        title += " (Ctrl+Alt+H shows the help)";
    SDL_SetWindowTitle(g_window, title.c_str());
}

// The window shows something else than before (another view, the eyes swapped, the help, another
// size): the title says so and the whole picture is drawn again.
void show_anew() {
    update_title();
    g_redraw_all = true;
    present();
    // Once the window has its surface, which may have made it anew.
    watch_window(g_window);
}

// Shows the view step places on from the one shown; the next window run starts with it.
void show_view_step(int step) {
    g_host->select_view(g_host->step_view(g_host->current_view(), step));
    g_host->window_chosen(g_pair_zoom);
    show_anew();
}

// The mouse wheel, and a middle click while the pointer is free, go through the views: the
// program has no use for either. One view per stroke of a touchpad's stream of small scrolls.
void step_view_by(int step) {
    if (!g_host->stereo_layout()) return;
    if (!g_view_step_pause.take(SDL_GetTicks64())) return;
    show_view_step(step);
}

void toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    show_anew();
}

// A picture of the view shown into the user's pictures folder; the title and standard error say
// where it went, or why it did not.
void save_picture() {
    std::string saved, error;
    if (g_host->save_view_picture(saved, error)) {
        g_title_note = "picture saved as " + saved;
        std::fprintf(stderr, "%s: picture of the view saved as %s\n", g_title.c_str(),
                     saved.c_str());
    } else {
        g_title_note = "no picture: " + error;
        std::fprintf(stderr, "%s: no picture of the view: %s\n", g_title.c_str(), error.c_str());
    }
    g_title_note_until = SDL_GetTicks64() + kTitleNoteMs;
    update_title();
}

// The window's own keys: chords a person does not press to end a program (never a plain
// letter, digit, Space, Enter or Escape), as emulators choose them. True when the key was one;
// it then never reaches the program. Many desktops take Ctrl+Alt+Right and Left for their
// workspaces before the window sees them: Ctrl+Alt+PageDown and PageUp step the views there.
bool window_key(const SDL_Keysym& k) {
    const bool alt = (k.mod & KMOD_ALT) != 0, ctrl = (k.mod & KMOD_CTRL) != 0;
    const bool pair = g_host->stereo_layout() != nullptr;
    if (k.sym == SDLK_F11 || (alt && !ctrl && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER))) {
        toggle_fullscreen();
        return true;
    }
    if (!(alt && ctrl)) return false;
    switch (k.sym) {
        case SDLK_s: save_picture(); return true;
        case SDLK_h:
            g_help_shown = !g_help_shown;
            show_anew();
            return true;
        case SDLK_RIGHT:
        case SDLK_LEFT:
        case SDLK_PAGEDOWN:
        case SDLK_PAGEUP:
            if (!pair) return false;
            show_view_step(k.sym == SDLK_RIGHT || k.sym == SDLK_PAGEDOWN ? 1 : -1);
            return true;
        case SDLK_e:
            if (!pair) return false;
            g_host->set_swap_eyes(!g_host->swap_eyes());
            show_anew();
            return true;
        default: return false;
    }
}

// Ctrl and the mouse wheel make a pair larger (away from oneself) or smaller, for eyes that fuse
// a wider pair or a stereoscope; a step that would only grow it past the window is not taken.
void zoom_pair_by(int step) {
    if (!g_pair_shown) return;
    if (step > 0 && !g_pair_limited) return;
    g_pair_zoom = std::clamp(step > 0 ? g_pair_zoom * kPairZoomStep : g_pair_zoom / kPairZoomStep,
                             kLeastPairZoom, kMostPairZoom);
    g_host->window_chosen(g_pair_zoom);
    g_redraw_all = true;
    present();
    // Once the window has its surface, which may have made it anew.
    watch_window(g_window);
}

void set_captured(bool on) {
    if (on == g_captured) return;
    g_captured = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) {
        // Buttons held while the pointer leaves would otherwise stay down in the driver.
        if (g_left_down) g_host->mouse_button(pc::MouseButton::left, false);
        if (g_right_down) g_host->mouse_button(pc::MouseButton::right, false);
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
        case SDLK_F12: return 0x86;
        default:
            if (key >= SDLK_F1 && key <= SDLK_F10) return 0x3B + (key - SDLK_F1);
            return 0;
    }
}

void on_key_down(const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    g_swallow_text = window_key(e.keysym);
    if (g_swallow_text) return;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: g_host->key_press(13); return;
        case SDLK_ESCAPE: g_host->key_press(27); return;
        case SDLK_BACKSPACE: g_host->key_press(8); return;
        case SDLK_TAB: g_host->key_press(9); return;
        default: break;
    }
    if ((e.keysym.mod & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) {
        g_host->key_press(key - SDLK_a + 1);  // control codes carry no text of their own
        return;
    }
    if (int scan = extended_scan_code(key); scan != 0) {
        g_host->key_press(0);
        g_host->key_press(scan);
    }
    // Keys with a character arrive as text (SDL_TEXTINPUT), which knows the keyboard layout.
}

void on_text(const char* text) {
    if (g_swallow_text) {
        g_swallow_text = false;
        return;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            g_host->key_press(*p);
        } else if ((*p & 0xC0) == 0xC0) {
            // A character outside ASCII has no code in the program's character set; it still
            // counts as one key press.
            g_host->key_press('?');
        }
    }
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            g_took_input = true;
            on_key_down(e.key);
            break;
        case SDL_KEYUP:
            // A window key's text comes before its release, if at all.
            g_swallow_text = false;
            break;
        case SDL_TEXTINPUT:
            g_took_input = true;
            on_text(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (g_captured && (e.motion.xrel != 0 || e.motion.yrel != 0)) {
                g_took_input = true;
                g_host->mouse_motion(e.motion.xrel, e.motion.yrel);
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
                g_host->mouse_button(pc::MouseButton::left, down);
            } else if (e.button.button == SDL_BUTTON_RIGHT && down != g_right_down) {
                g_right_down = down;
                g_host->mouse_button(pc::MouseButton::right, down);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int step = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) step = -step;
            // Rolling the wheel toward oneself goes on to the next view; with Ctrl held it makes
            // the pair smaller.
            if (step != 0 && (SDL_GetModState() & KMOD_CTRL))
                zoom_pair_by(step > 0 ? 1 : -1);
            else if (step != 0)
                step_view_by(step < 0 ? 1 : -1);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: set_captured(false); break;
                case SDL_WINDOWEVENT_HIDDEN: check_window(); break;
                case SDL_WINDOWEVENT_CLOSE:
                    // Closing the window is a key press: both programs end on a key.
                    g_took_input = true;
                    g_host->key_press(' ');
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    g_pacing.changed();
                    g_redraw_all = true;
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

void present_if_due() {
    if (!g_window) return;
    if (g_changes_at != 0 && SDL_GetTicks64() >= g_changes_at) g_pacing.changed();
    if (g_pacing.due(g_host->screen_generation(), SDL_GetTicks64())) present();
}

}  // namespace

bool window_init(const HostCalls& host, const char* title, std::string& error) {
    g_host = &host;
    g_title = title;
    g_pair_zoom = host.pair_zoom();
    // Ctrl-C in the terminal should stop the program as usual, not arrive as a window event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface goes to the display through the window system's own shared memory
    // (X11) rather than through a GL texture: for pictures updated in small parts it costs a
    // fraction of a GL renderer, which without a GPU is a software rasterizer spending most of a
    // core. SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
        g_pacing.set_frame_interval(static_cast<std::uint64_t>(1000 / mode.refresh_rate));
    g_window =
        SDL_CreateWindow(g_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         640 * scale, 480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g_window) return;
    update_title();
    SDL_SetWindowMinimumSize(g_window, 320, 240);
    g_redraw_all = true;
    present();
    // Once the window has its surface, which may have made it anew.
    watch_window(g_window);
}

void window_close() {
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    g_shown_surface = nullptr;
}

void window_pump() {
    // The window opens with the first picture, however the program came to show it.
    if (!g_window && g_host->screen_mode() != pc::ScreenMode::text) window_open();
    // The program tells its stereo layout after the window has opened.
    if (g_window && title_outdated()) update_title();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    present_if_due();
}

void window_wait_events(std::uint64_t timeout_ms) {
    present_if_due();
    // Before the window opens nothing is shown, so no present falls due.
    std::uint64_t wait_ms = g_window ? g_pacing.wait_ms(timeout_ms, g_host->screen_generation())
                                     : std::min(timeout_ms, PresentPacing::kLongestWaitMs);
    // And in time for a picture that changes by itself.
    if (g_window && g_changes_at != 0) {
        const std::uint64_t now = SDL_GetTicks64();
        wait_ms = std::min(wait_ms, g_changes_at > now ? g_changes_at - now : 0);
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms))) handle(e);
    window_pump();
}

bool window_took_input() {
    const bool took = g_took_input;
    g_took_input = false;
    return took;
}

void window_show_text(const char* text) {
    g_text_screen = draw_text_screen(lay_out_text(text));
    if (!g_window) {
        window_open();
        return;
    }
    update_title();
    g_redraw_all = true;
    present();
}

void window_screen_changed(bool page_flip) {
    if (page_flip) {
        if (!g_window && g_host->screen_mode() != pc::ScreenMode::text) window_open();
        present();
    } else {
        g_pacing.changed();
    }
}

}  // namespace host
