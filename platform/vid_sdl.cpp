// vid_sdl.cpp -- the SDL window: magnified or full-screen desktop, whole-factor letterboxed present.
#include "platform/sdl_local.h"
#include <algorithm>
#include <vector>

SDL_Window* vid_window = nullptr;
static bool icon_wanted = false;

static uint32_t lut[65536];
static uint32_t lut_format = SDL_PIXELFORMAT_UNKNOWN;
static SDL_Surface* staging = nullptr; // used only when the window surface is not 32-bit
// Only where the video driver gives a window no framebuffer of its own (Wayland, KMS/DRM).
static SDL_Renderer* renderer = nullptr;
static SDL_Texture* texture = nullptr;
static bool renderer_failed = false; // tried once; nothing can be shown

void vid_sdl_apply_title()
{
    if (vid_window) SDL_SetWindowTitle(vid_window, vid_title.c_str());
}

static void apply_icon()
{
    if (!vid_window || !icon_wanted) return;
    std::string file = pf_path(pf_identity().icon_file);
    SDL_Surface* icon = file.empty() ? nullptr : SDL_LoadBMP(file.c_str());
    if (!icon) return;
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 0, 0, 0));
    SDL_SetWindowIcon(vid_window, icon);
    SDL_FreeSurface(icon);
}

int vid_sdl_init()
{
    // The frame goes to the window's own framebuffer. SDL would otherwise upload the whole
    // magnified picture as a GL texture every frame (costly where GL is drawn in software) and
    // re-create the window to get a GL context on it, a visible second window.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    int f = vid_window_factor();
    Uint32 flags = vid_windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    vid_window = SDL_CreateWindow(vid_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PF_SCREEN_W * f,
                                  PF_SCREEN_H * f, flags);
    if (!vid_window) return -1;
    apply_icon();
    return 0;
}

void vid_sdl_shutdown()
{
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    renderer_failed = false;
    if (staging) SDL_FreeSurface(staging);
    staging = nullptr;
    lut_format = SDL_PIXELFORMAT_UNKNOWN;
    if (vid_window) SDL_DestroyWindow(vid_window);
    vid_window = nullptr;
    icon_wanted = false;
}

void vid_sdl_apply_mode()
{
    if (!vid_window) return;
    if (vid_windowed) {
        SDL_SetWindowFullscreen(vid_window, 0);
        int f = vid_window_factor(), w, h;
        SDL_GetWindowSize(vid_window, &w, &h);
        if (w != PF_SCREEN_W * f || h != PF_SCREEN_H * f) {
            SDL_SetWindowSize(vid_window, PF_SCREEN_W * f, PF_SCREEN_H * f);
            SDL_SetWindowPosition(vid_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    } else {
        SDL_SetWindowFullscreen(vid_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

// The game's icon resource is a picture among its assets, as its identity says.
void pf_set_window_icon(int resource_id)
{
    if (resource_id != pf_identity().icon_resource || !pf_identity().icon_file) return;
    icon_wanted = true;
    apply_icon();
}

bool vid_sdl_leave_fullscreen()
{
    if (!vid_window || vid_windowed) return false;
    SDL_SetWindowFullscreen(vid_window, 0);
    return true;
}

void vid_sdl_enter_fullscreen()
{
    if (vid_window) SDL_SetWindowFullscreen(vid_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The largest whole factor that fits, centred; the window of a magnified mode fits exactly.
static void place(int w, int h, int* factor, int* off_x, int* off_y)
{
    int f = std::max(1, std::min(w / PF_SCREEN_W, h / PF_SCREEN_H));
    *factor = f;
    *off_x = (w - PF_SCREEN_W * f) / 2;
    *off_y = (h - PF_SCREEN_H * f) / 2;
}

void vid_sdl_placement(int* factor, int* off_x, int* off_y)
{
    int w = PF_SCREEN_W, h = PF_SCREEN_H;
    if (vid_window) SDL_GetWindowSize(vid_window, &w, &h);
    place(w, h, factor, off_x, off_y);
}

static void build_lut(const SDL_PixelFormat* fmt)
{
    for (uint32_t c = 0; c < 65536; c++) {
        uint32_t rgb = vid_565_to_rgb(uint16_t(c));
        lut[c] = SDL_MapRGB(fmt, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    lut_format = fmt->format;
}

// The frame as a texture, drawn at the same whole factor and place as the framebuffer path.
static void present_with_renderer()
{
    if (!renderer) {
        if (renderer_failed) return;
        renderer = SDL_CreateRenderer(vid_window, -1, 0);
        renderer_failed = !renderer;
        if (!renderer) return;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, PF_SCREEN_W,
                                    PF_SCREEN_H);
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    if (!texture) return;
    int w, h, f, ox, oy;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
    place(w, h, &f, &ox, &oy);
    SDL_UpdateTexture(texture, nullptr, vid_shown_buf, PF_SCREEN_W * int(sizeof vid_shown_buf[0]));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect where = {ox, oy, PF_SCREEN_W * f, PF_SCREEN_H * f};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
}

void vid_sdl_show_frame()
{
    if (!pf_running || !vid_window) return;
    SDL_Surface* screen = renderer ? nullptr : SDL_GetWindowSurface(vid_window);
    if (!screen) {
        present_with_renderer();
        return;
    }
    SDL_Surface* target = screen;
    if (screen->format->BytesPerPixel != 4) {
        if (!staging || staging->w != screen->w || staging->h != screen->h) {
            if (staging) SDL_FreeSurface(staging);
            staging = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_RGB888);
            if (!staging) return;
        }
        target = staging;
    }
    if (lut_format != target->format->format) build_lut(target->format);
    int f, ox, oy;
    place(target->w, target->h, &f, &ox, &oy);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    vid_scale_frame(vid_shown_buf, (uint32_t*)target->pixels, target->w, target->h, target->pitch / 4, f, ox, oy,
                    lut, SDL_MapRGB(target->format, 0, 0, 0));
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target != screen) SDL_BlitSurface(target, nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(vid_window);
}

bool vid_decode_bmp(const std::string& file, int* w, int* h, std::vector<uint32_t>& rgb)
{
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    *w = converted->w;
    *h = converted->h;
    rgb.resize(size_t(std::max(*w, 0)) * size_t(std::max(*h, 0)));
    SDL_LockSurface(converted);
    for (int y = 0; y < *h; y++) {
        const uint32_t* s = (const uint32_t*)((const uint8_t*)converted->pixels + size_t(y) * size_t(converted->pitch));
        for (int x = 0; x < *w; x++) rgb[size_t(y) * size_t(*w) + size_t(x)] = s[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}
