// canvas.h -- a picture being built: pixels in RGB, the game's palette, drawing and lettering.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef uint32_t rgb; // 0xRRGGBB

// The four shades of the game, darkest first, the colour key and the accents.
enum : rgb {
    KEY = 0x000000,
    DK = 0x2F2D26,   // (47, 45, 38)
    MD = 0x796D53,   // (121, 109, 83)
    TX = 0xA99870,   // (169, 152, 112)
    LT = 0xDCD3BA,   // (220, 211, 186)
    RED = 0xFF0000,
    SEA = 0x587078,  // (88, 112, 120): a muted slate, the Earth's oceans and nothing else
};
extern const rgb PALETTE[7];
bool in_palette(rgb c);

struct Canvas {
    int w = 0, h = 0;
    std::vector<rgb> px;
    Canvas() = default;
    Canvas(int w_, int h_, rgb fill = KEY) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    rgb get(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? KEY : px[size_t(y) * w + x]; }
    void set(int x, int y, rgb c) { if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c; }
};

// shapes; rectangles are given as x, y, width, height
void fill_rect(Canvas& c, int x, int y, int w, int h, rgb col);
void frame_rect(Canvas& c, int x, int y, int w, int h, rgb col);
void bevel_rect(Canvas& c, int x, int y, int w, int h, rgb face, rgb light, rgb dark); // raised panel
void fill_disc(Canvas& c, int cx2, int cy2, int r2, rgb col); // centre and radius in half pixels
void line(Canvas& c, int x0, int y0, int x1, int y1, rgb col);
void blit(Canvas& dst, const Canvas& src, int x, int y, bool keyed = true);
void blit_part(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed = true);
void outline(Canvas& c, rgb ink, rgb edge);               // edge around every ink pixel, 4 neighbours
void shadow(Canvas& c, rgb ink, rgb shade, int dx, int dy); // drop shadow of ink pixels onto key
Canvas scaled(const Canvas& c, int sx, int sy);
uint32_t hash32(uint32_t x); // a fixed noise source for patterns

// lettering: our one small pixel font (lettering.h), each pixel drawn as a scale x scale block
int text_width(const char* s, int scale = 1);
void draw_text(Canvas& c, int x, int y, const char* s, rgb col, int scale = 1);
void draw_text_centered(Canvas& c, int cx, int y, const char* s, rgb col, int scale = 1);
// Japanese lettering, rendered 1-bit from the IPA Gothic font at a pixel size; returns the ink mask as a canvas
Canvas render_ttf(const char* utf8, int px_size, rgb col);

// pixel map source: "c = r, g, b" legend lines, "size w h", "@ x y" placement, rows; ';' comments
Canvas load_pixmap(const std::string& path);

bool write_bmp(const std::string& path, const Canvas& c);
Canvas read_bmp(const std::string& path); // a 24-bit BMP as written above
