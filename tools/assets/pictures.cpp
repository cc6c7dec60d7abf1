// pictures.cpp -- the game's pictures: skins, backgrounds, lettering and sprites, drawn in the four shades.
#include "tools/assets/pictures.h"
#include "tools/draw/lettering.h"
#include "frame/layout.h"
#include "play/player_rules.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// ---- helpers ----

struct Blob { int x, y, r; };

// a picture drawn by hand: its pixel map in the image source folder
Canvas pixmap_of(const std::string& dir, const char* name) { return load_pixmap(dir + "/" + name + ".txt"); }

// a canvas grown by n pixels on each side
Canvas pad(const Canvas& c, int n) {
    Canvas o(c.w + 2 * n, c.h + 2 * n);
    blit(o, c, n, n);
    return o;
}

// ---- lettering: the small font as it is, and one display style for big words ----

const int DISPLAY_LOW_ROW = 4; // glyph rows from here down take the display style's second shade

// The display style: the small font blown up `scale` times, light above and a second shade below,
// outlined dark; letters stand scale - 1 pixels apart so words stay compact at every size.
Canvas display(const char* s, int scale) {
    int n = (int)strlen(s), advance = GLYPH_W * scale + scale - 1;
    Canvas t(std::max(1, n * advance - (scale - 1)), GLYPH_H * scale);
    for (int i = 0; i < n; i++) {
        char one[2] = {s[i], 0};
        draw_text(t, i * advance, 0, one, LT, scale);
    }
    for (int y = DISPLAY_LOW_ROW * scale; y < t.h; y++)
        for (int x = 0; x < t.w; x++)
            if (t.get(x, y) == LT) t.set(x, y, TX);
    Canvas o = pad(t, 1);
    outline(o, LT, DK);
    outline(o, TX, DK);
    return o;
}

// light lettering with a dark drop shadow, the look of every caption on the panels
void caption(Canvas& c, int x, int y, const char* s, rgb col = LT) {
    draw_text(c, x + 1, y + 1, s, DK);
    draw_text(c, x, y, s, col);
}

void stars(Canvas& c, int x, int y, int w, int h, int per_mille, uint32_t seed) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) {
            uint32_t r = hash32(seed ^ uint32_t(j * 977 + i * 131071));
            if (int(r % 1000) < per_mille) c.set(i, j, (r >> 12) % 5 == 0 ? TX : MD);
            if (r % 20000 == 7 && i > x && j > y && i < x + w - 1 && j < y + h - 1) { // a rare twinkle
                c.set(i, j, LT); c.set(i - 1, j, TX); c.set(i + 1, j, TX); c.set(i, j - 1, TX); c.set(i, j + 1, TX);
            }
        }
}

// a ringed planet like ピルカ: lit from the upper left, bands, a tilted ring
void ringed_planet(Canvas& c, int cx, int cy, int r, bool ring) {
    auto ring_pass = [&](bool front) {
        if (!ring) return;
        for (int k = 0; k < 720; k++) {
            double t = k * M_PI / 360;
            if ((std::sin(t) > 0) != front) continue;
            for (int th = 0; th < 2; th++) {
                double a = r * 1.7 + th, b = r * 0.45 + th * 0.5;
                int x = cx + (int)std::lround(a * std::cos(t));
                int y = cy + (int)std::lround(b * std::sin(t) - 0.25 * a * std::cos(t));
                c.set(x, y, th == 0 ? LT : MD);
            }
        }
    };
    ring_pass(false);
    fill_disc(c, 2 * cx + 1, 2 * cy + 1, 2 * r + 1, DK);
    fill_disc(c, 2 * cx + 1, 2 * cy + 1, 2 * r - 1, MD);
    Canvas lit(c.w, c.h);
    fill_disc(lit, 2 * cx - r / 3, 2 * cy - r / 3, 2 * r - 2, TX);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            if (c.get(x, y) != MD || lit.get(x, y) == KEY) continue;
            int band = (y - cy + r) * 6 / (2 * r + 1);
            c.set(x, y, band == 2 || band == 4 ? MD : TX);
            if (band == 2 && (x + y) % 2 == 0) c.set(x, y, TX);
        }
    Canvas hi(c.w, c.h);
    fill_disc(hi, 2 * cx - r, 2 * cy - r, r / 2 + 2, LT);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (hi.get(x, y) == LT && c.get(x, y) != KEY && c.get(x, y) != DK) c.set(x, y, LT);
    ring_pass(true);
}

// ---- frames and panels ----

// The field hole and the panel hole share their top and their height.
const int FIELD_X = FIELD_HOLE.x, FIELD_W = FIELD_HOLE.w, PANEL_X = PANEL_HOLE.x, PANEL_W = PANEL_HOLE.w;
const int HOLE_Y = FIELD_HOLE.y, HOLE_H = FIELD_HOLE.h;
static_assert(PANEL_HOLE.y == HOLE_Y && PANEL_HOLE.h == HOLE_H);

// A gauge's track, rim included: a light rim round a pale empty track, so the dark bar the game
// draws inside reads as how full the gauge is (the track is never the lightest shade either, which
// the bar blinks in). Ticks under the track mark the quarters. From danger_x on (when given) the
// rim is red: the end a gauge must not reach.
void gauge_track(Canvas& c, int x, int y, int w, int h, int danger_x = -1) {
    frame_rect(c, x, y, w, h, LT);
    for (int j = y + 1; j < y + h - 1; j++)
        for (int i = x + 1; i < x + w - 1; i++) c.set(i, j, (i + j) % 4 == 0 ? MD : TX);
    for (int q = 1; q < 4; q++) c.set(x + 1 + (w - 2) * q / 4, y + h, DK);
    if (danger_x < 0) return;
    fill_rect(c, danger_x, y, x + w - danger_x, 1, RED);
    fill_rect(c, danger_x, y + h - 1, x + w - danger_x, 1, RED);
    fill_rect(c, x + w - 1, y, 1, h, RED);
    for (int j = y + 1; j < y + h - 1; j++)
        for (int i = danger_x; i < x + w - 1; i++)
            if ((i + j) % 3 == 0) c.set(i, j, RED);
}

// the track round a gauge's full bar
void gauge_track(Canvas& c, const ScreenBox& bar, int danger_x = -1) {
    gauge_track(c, bar.x - 1, bar.y - 1, bar.w + 2, bar.h + 2, danger_x);
}

// The tether gauge's bar grows over its width less one up to the stretch where the tether breaks; it
// blinks red past the warning stretch, so the gauge's danger end starts where the bar's end stands there.
const int ROPE_DANGER_X = ROPE_GAUGE.x + TETHER_WARNING_PX * (ROPE_GAUGE.w - 1) / TETHER_BREAKING_PX;

// a dark window for light numbers and words: a dark rim, lit along its lower and right edges
void dark_window(Canvas& c, int x, int y, int w, int h) {
    fill_rect(c, x, y, w, h, DK);
    fill_rect(c, x, y + h - 1, w, 1, TX);
    fill_rect(c, x + w - 1, y, 1, h, TX);
}
void dark_window(Canvas& c, const ScreenBox& b) { dark_window(c, b.x, b.y, b.w, b.h); }

// the side panel's face: the ground every panel skin starts from
void panel_face(Canvas& c) {
    bevel_rect(c, PANEL_X, HOLE_Y, PANEL_W, HOLE_H, MD, TX, DK);
    const int FOOTER_Y = 223; // the weave stops above the footer line, which reads better on a clean face
    for (int y = HOLE_Y + 3; y < FOOTER_Y; y += 2)
        for (int x = PANEL_X + 3 + (y / 2) % 2; x < PANEL_X + PANEL_W - 3; x += 4)
            if (hash32(uint32_t(x * 7 + y * 131)) % 3 == 0) c.set(x, y, TX); // a faint weave
}

Canvas skin_play(const std::string&) {
    Canvas c(320, 240);
    panel_face(c);
    caption(c, 228, 23, "MODE");
    dark_window(c, MODE_WINDOW);
    // the emblem under the mode label: the boss skin covers it with the boss gauge
    Canvas title = render_ttf("ポロンチカ", 14, LT);
    Canvas t2 = pad(title, 1);
    outline(t2, LT, DK);
    blit(c, t2, 271 - t2.w / 2, 40);
    // combo: the digits pop in the dark well; its name sits at the foot, below where they shake
    dark_window(c, COMBO_WINDOW);
    draw_text(c, 316 - text_width("COMBO"), 83, "COMBO", MD);
    caption(c, 228, 102, "HISCORE");
    dark_window(c, HISCORE_WINDOW);
    caption(c, 228, 147, "STAGE");
    dark_window(c, STAGE_WINDOW);
    dark_window(c, SPARE_WINDOW);
    draw_text(c, 315 - text_width("SPARE"), 164, "SPARE", MD);
    caption(c, 228, 180, "LIFE");
    gauge_track(c, LIFE_GAUGE);
    caption(c, 228, 196, "ROPE");
    gauge_track(c, ROPE_GAUGE, ROPE_DANGER_X);
    caption(c, 228, 211, "SCORE");
    dark_window(c, SCORE_WINDOW);
    draw_text_centered(c, PANEL_X + PANEL_W / 2, 225, "MUGWORKS 2026", TX);
    return c;
}

Canvas skin_boss(const std::string&) {
    Canvas c(320, 240);
    // the Earth's plate over the emblem: its name in both scripts, then its gauge
    bevel_rect(c, PANEL_X + 1, 36, PANEL_W - 1, 26, MD, TX, DK); // x 225..317
    caption(c, 228, 40, "EARTH");
    Canvas kanji = render_ttf("地球", 10, LT);
    blit(c, kanji, 315 - kanji.w, 37 + (14 - kanji.h) / 2); // two pixels clear of the plate's edges
    gauge_track(c, BOSS_GAUGE);
    return c;
}

Canvas title_lettering(int size) {
    Canvas t = pad(render_ttf("ポロンチカ", size, LT), 2);
    // the lower half of each stroke in the second shade, for a printed look
    for (int y = t.h / 2 + 2; y < t.h; y++)
        for (int x = 0; x < t.w; x++)
            if (t.get(x, y) == LT) t.set(x, y, TX);
    outline(t, LT, DK);
    outline(t, TX, DK);
    shadow(t, DK, MD, 1, 2);
    return t;
}

// The title menu: what each entry says, on a plate inside its highlight box.
const int MENU_PLATE_W = 44, MENU_PLATE_H = 10;
const char* const TITLE_WORD[TITLE_ENTRY_COUNT] = {"START", "RESUME", "TRIAL", "CONFIG", "QUIT"};

Canvas skin_title(const std::string&) {
    Canvas c(320, 240);
    Canvas t = title_lettering(32);
    blit(c, t, 112 - t.w / 2, 18);
    draw_text_centered(c, 112, 62, "TALBO AND PIRUKA", TX);
    draw_text_centered(c, 112, 224, "(C) 2026 MUGWORKS", MD);
    // a few stars, kept clear of the hero, his swinging weapon and their labels
    Canvas field_sky(FIELD_W, HOLE_H);
    stars(field_sky, 0, 0, FIELD_W, HOLE_H, 6, 4321);
    for (int y = 0; y < HOLE_H; y++)
        for (int x = 0; x < FIELD_W; x++) {
            int sx = FIELD_X + x, sy = HOLE_Y + y;
            bool clear = (sx >= 60 && sx < 220 && sy >= 76 && sy < 172) || c.get(sx, sy) != KEY;
            if (!clear && field_sky.get(x, y) != KEY) c.set(sx, sy, field_sky.get(x, y));
        }
    panel_face(c);
    // a view of ピルカ's sky at the top of the panel
    dark_window(c, 228, 9, 86, 104);
    Canvas sky(84, 102, DK);
    stars(sky, 0, 0, 84, 102, 25, 99);
    ringed_planet(sky, 42, 50, 17, true);
    blit(c, sky, 229, 10);
    caption(c, 228, 122, "MENU");
    fill_rect(c, 255, 126, 58, 1, TX);
    dark_window(c, 228, 138, 87, 88);
    // each entry a plate two pixels inside the highlight box the title draws round it, the word centred
    for (int i = 0; i < TITLE_ENTRY_COUNT; i++) {
        int x = TITLE_ENTRY_CENTRE[i].x, y = TITLE_ENTRY_CENTRE[i].y, n = (int)strlen(TITLE_WORD[i]);
        bevel_rect(c, x - MENU_PLATE_W / 2, y - MENU_PLATE_H / 2, MENU_PLATE_W, MENU_PLATE_H, MD, TX, DK);
        caption(c, x - n * LETTER_ADVANCE / 2, y - 4, TITLE_WORD[i]);
    }
    return c;
}

Canvas skin_gameover(const std::string&) {
    Canvas c(320, 240);
    Canvas big = display("GAME OVER", 3);
    shadow(big, DK, DK, 2, 2);
    bevel_rect(c, 112 - big.w / 2 - 8, 88, big.w + 16, big.h + 14, MD, TX, DK);
    blit(c, big, 112 - big.w / 2, 95);
    panel_face(c);
    dark_window(c, 228, 9, 86, 104);
    Canvas sky(84, 102, DK);
    stars(sky, 0, 0, 84, 102, 25, 7);
    ringed_planet(sky, 56, 34, 9, true); // ピルカ drifting away
    blit(c, sky, 229, 10);
    Canvas lost = render_ttf("ピルカ…", 12, TX);
    blit(c, lost, 271 - lost.w / 2, 80);
    caption(c, 240, 124, "TRY AGAIN?");
    dark_window(c, 236, 140, 72, 40);
    // each choice's word centred on the box the game lights round it
    caption(c, GAME_OVER_CONTINUE.x - text_width("CONTINUE") / 2, GAME_OVER_CONTINUE.y - 3, "CONTINUE");
    caption(c, GAME_OVER_TITLE.x - text_width("TITLE") / 2, GAME_OVER_TITLE.y - 3, "TITLE");
    return c;
}

// skin_main.bmp: the frame round the field and the side panel. Scenes that show no panel skin of their
// own (the opening, the settings, the ending) show this panel: the game's name over a picture of
// タルボ swinging ピルカ under the stars.
Canvas skin_main(const std::string& dir) {
    Canvas c(320, 240, MD);
    fill_rect(c, 0, 0, 320, 1, LT);
    fill_rect(c, 0, 0, 1, 240, LT);
    fill_rect(c, 0, 239, 320, 1, DK);
    fill_rect(c, 319, 0, 1, 240, DK);
    for (int x : {FIELD_X, PANEL_X}) {
        int w = x == FIELD_X ? FIELD_W : PANEL_W;
        frame_rect(c, x - 2, HOLE_Y - 2, w + 4, HOLE_H + 4, TX);
        frame_rect(c, x - 1, HOLE_Y - 1, w + 2, HOLE_H + 2, DK);
        fill_rect(c, x, HOLE_Y, w, HOLE_H, KEY);
    }
    Canvas rivet = pixmap_of(dir, "rivet");
    for (int y = 12; y < 236; y += 24) blit(c, rivet, 221, y); // rivets on the divider
    panel_face(c);
    Canvas name = title_lettering(14);
    blit(c, name, PANEL_X + (PANEL_W - name.w) / 2, 9);
    const int sky_x = 228, sky_y = 34, sky_w = 86, sky_h = 150;
    dark_window(c, sky_x, sky_y, sky_w, sky_h);
    Canvas sky(sky_w - 2, sky_h - 2, DK);
    stars(sky, 0, 0, sky.w, sky.h, 25, 57);
    ringed_planet(sky, 50, 36, 15, true);
    Canvas hero = load_pixmap(dir + "/player.txt"), ball = load_pixmap(dir + "/p_weapon.txt");
    const int hero_x = 34, hero_y = 118, ball_x = 58, ball_y = 92; // centres; the tether between
    line(sky, hero_x, hero_y, ball_x, ball_y, LT);
    blit_part(sky, hero, 0, 0, 16, 16, hero_x - 8, hero_y - 8);
    blit_part(sky, ball, 0, 0, 8, 8, ball_x - 4, ball_y - 4);
    fill_rect(sky, 0, sky.h - 6, sky.w, 6, MD); // the ground he stands on
    for (int x = 0; x < sky.w; x += 2) sky.set(x + 1, sky.h - 6, TX);
    blit(c, sky, sky_x + 1, sky_y + 1);
    caption(c, 271 - text_width("TALBO AND") / 2, 192, "TALBO AND");
    caption(c, 271 - text_width("PIRUKA") / 2, 202, "PIRUKA");
    draw_text_centered(c, PANEL_X + PANEL_W / 2, 225, "MUGWORKS 2026", TX);
    return c;
}

Canvas main_back(const std::string&) {
    Canvas c(320, 240, DK);
    stars(c, 0, 0, 320, 240, 9, 1234);
    // a quiet horizon under the hero's box
    for (int x = 0; x < 320; x++) {
        int h = 231 + (int)std::lround(3 * std::cos((x - 112) / 70.0));
        for (int y = h; y < 240; y++) c.set(x, y, (y == h) ? MD : ((x + y) % 2 ? DK : MD));
    }
    return c;
}

Canvas shutter(const std::string&) {
    Canvas c(320, 240);
    for (int y = 0; y < 240; y += 12) {
        bevel_rect(c, 0, y, 320, 12, MD, TX, DK);
        fill_rect(c, 0, y + 5, 320, 1, TX);
        for (int x = 10; x < 320; x += 40) { c.set(x, y + 2, LT); c.set(x, y + 9, DK); }
    }
    fill_rect(c, 0, 228, 320, 12, DK); // the heavy bottom rail, striped
    for (int x = 0; x < 320; x++)
        for (int y = 230; y < 238; y++)
            if ((x + y) / 4 % 2 == 0) c.set(x, y, TX);
    fill_rect(c, 0, 228, 320, 1, LT);
    bevel_rect(c, 92, 218, 40, 7, TX, LT, DK); // the handle
    fill_rect(c, 96, 221, 32, 1, MD);
    return c;
}

// pause.bmp: a dark sign with a double rim and the word in the display style, clear of the inner rim
Canvas pause_sign(const std::string&) {
    Canvas c(64, 32);
    bevel_rect(c, 0, 0, 64, 32, DK, TX, MD);
    frame_rect(c, 1, 1, 62, 30, MD);
    c.set(0, 0, KEY); c.set(63, 0, KEY); c.set(0, 31, KEY); c.set(63, 31, KEY);
    Canvas w = display("PAUSE", 2);
    blit(c, w, (c.w - w.w) / 2, (c.h - w.h) / 2);
    return c;
}

// count.bmp: the count-down's cells, drawn by hand in count.txt
Canvas count(const std::string& dir) { return pixmap_of(dir, "count"); }

Canvas font(const std::string&) {
    Canvas c(60, 8);
    for (int i = 0; i < 10; i++) {
        char s[2] = {char('0' + i), 0};
        draw_text(c, 6 * i, 0, s, LT);
    }
    return c;
}

// font2.bmp: the combo digits in the display style, and the combo label: a red spark beside them (font2.txt)
Canvas font2(const std::string& dir) {
    Canvas c = pixmap_of(dir, "font2");
    for (int i = 0; i < 10; i++) {
        char s[2] = {char('0' + i), 0};
        blit(c, display(s, 1), 8 * i, 1);
    }
    return c;
}

// block.bmp: row = kind, column = hit points left, column 0 = the broken block (block.txt)
Canvas block(const std::string& dir) { return pixmap_of(dir, "block"); }

// arrow.bmp: name tags pointing left, at the hero and at ピルカ. Only the tip and the outlined name
// are drawn, no plate, so whatever a tag passes over still shows between its letters.
Canvas arrow(const std::string&) {
    Canvas c(64, 32);
    const char* names[2] = {"タルボ", "ピルカ"};
    for (int i = 0; i < 2; i++) {
        int mid = 16 * i + 8; // the row level with the centre of what the tag points at
        Canvas tag(48, 16);   // the whole tag stays within the 48 px the ending cuts
        for (int k = 0; k < 3; k++) fill_rect(tag, k, 8 - k, 1, 2 * k + 1, LT); // the tip, at the left edge
        Canvas name = render_ttf(names[i], 10, LT);
        blit(tag, name, 5, 8 - name.h / 2);
        outline(tag, LT, DK);
        blit(c, tag, 0, mid - 8);
    }
    return c;
}

Canvas boss(const std::string& dir) {
    Canvas c(96, 80);
    // weapon d, the Moon: 32 x 32 at the left
    fill_disc(c, 32, 32, 29, DK);
    fill_disc(c, 32, 32, 27, TX);
    fill_disc(c, 28, 28, 18, LT);
    fill_disc(c, 30, 30, 17, TX);
    const Blob craters[] = {{12, 11, 3}, {21, 20, 2}, {9, 21, 2}, {19, 9, 1}};
    for (auto [x, y, r] : craters)
        { fill_disc(c, 2 * x, 2 * y, 2 * r + 1, MD); fill_disc(c, 2 * x - 1, 2 * y - 1, 2 * r - 1, TX); }
    blit(c, load_pixmap(dir + "/moon_face.txt"), 0, 0);
    // the Earth: 64 x 64 with its face, resting on clouds that hang 16 px lower. Its sea is the one
    // muted accent; land, ice and clouds are the game's own shades.
    const int ox = 32, EARTH_SHADE_DITHER = 50, EARTH_SHADE_FULL = 64; // in half pixels from the lit point
    fill_disc(c, 2 * ox + 64, 64, 59, DK);
    fill_disc(c, 2 * ox + 64, 64, 57, SEA);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            if (c.get(ox + x, y) != SEA) continue;
            // continents from a smooth value noise on a coarse grid
            double fx = x / 11.0 + 0.3, fy = y / 9.0 + 0.7;
            int ix = (int)fx, iy = (int)fy;
            auto v = [](int a, int b) { return (hash32(uint32_t(a * 73 + b * 1031 + 5)) % 1000) / 1000.0; };
            double sx = fx - ix, sy = fy - iy;
            sx = sx * sx * (3 - 2 * sx); sy = sy * sy * (3 - 2 * sy);
            double n = (v(ix, iy) * (1 - sx) + v(ix + 1, iy) * sx) * (1 - sy) + (v(ix, iy + 1) * (1 - sx) + v(ix + 1, iy + 1) * sx) * sy;
            if (n > 0.55) c.set(ox + x, y, TX); // land in the game's own sand colour
            if (y < 7 || y > 58) c.set(ox + x, y, LT); // polar ice
        }
    // shade away from the light at the upper left: a checker dither, then the darker shade of each colour
    auto darker = [](rgb p) { return p == SEA ? DK : p == TX ? MD : p == LT ? TX : p; };
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            int dx = 2 * x + 1 - 64, dy = 2 * y + 1 - 64;
            if (dx * dx + dy * dy > 57 * 57) continue;
            int d2 = (dx + 14) * (dx + 14) + (dy + 14) * (dy + 14);
            rgb p = c.get(ox + x, y);
            if (d2 > EARTH_SHADE_FULL * EARTH_SHADE_FULL || (d2 > EARTH_SHADE_DITHER * EARTH_SHADE_DITHER && (x + y) % 2))
                c.set(ox + x, y, darker(p));
        }
    blit(c, load_pixmap(dir + "/earth_face.txt"), ox, 0);
    // clouds under the planet
    const Blob clouds[] = {{10, 66, 7}, {22, 70, 8}, {34, 68, 9}, {46, 70, 8}, {56, 66, 6}};
    for (auto [x, y, r] : clouds) fill_disc(c, 2 * (ox + x), 2 * y, 2 * r + 2, DK);
    for (auto [x, y, r] : clouds) {
        fill_disc(c, 2 * (ox + x), 2 * y, 2 * r, TX);
        fill_disc(c, 2 * (ox + x) - 2, 2 * y - 3, 2 * r - 3, LT);
    }
    return c;
}

// ef_blast.bmp: a blast's four frames, drawn by hand in ef_blast.txt
Canvas ef_blast(const std::string& dir) { return pixmap_of(dir, "ef_blast"); }

// the team's logo: MUGWORKS lettered over its rising bubbles (logo.txt); cells build it up with a wipe
Canvas logo_full(const std::string& dir) {
    Canvas l = pixmap_of(dir, "logo");
    Canvas name = display("MUG", 2);
    blit(l, name, 32 - name.w / 2, 1);
    draw_text(l, 32 - text_width("WORKS") / 2, 19, "WORKS", TX);
    return l;
}

Canvas logo(const std::string& dir) {
    Canvas full = logo_full(dir), glint = pixmap_of(dir, "glint");
    Canvas c(768, 48);
    for (int i = 0; i < 12; i++) {
        Canvas cell(64, 48);
        if (i == 0) { // before the tune: a single glint where the logo will appear
            blit(cell, glint, 32 - 1, 14 - 1);
        } else {
            int reveal = i * 64 / 10; // a wipe from the left with a bright edge
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < std::min(reveal, 64); x++) cell.set(x, y, full.get(x, y));
            if (i < 11)
                for (int y = 2; y < 28; y++)
                    if (reveal < 64 && (y % 3 != 0)) cell.set(reveal, y, y % 2 ? LT : TX);
            if (i >= 10) blit(cell, glint, 60 - 1, 3 - 1);
        }
        blit(c, cell, 64 * i, 0);
    }
    return c;
}

// the badge of the tune under the logo: two beamed notes in a frame (pxtone.txt)
Canvas pxtone_badge(const std::string& dir) { return pixmap_of(dir, "pxtone"); }

Canvas planet(const std::string& dir) {
    Canvas c(160, 96); // stays above the hero's box at y 96
    ringed_planet(c, 80, 50, 30, true);
    Canvas glint = pixmap_of(dir, "glint");
    const Blob glints[] = {{12, 20, 0}, {140, 14, 0}, {24, 80, 0}, {150, 70, 0}, {60, 6, 0}};
    for (auto [x, y, r] : glints) blit(c, glint, x - 1, y - 1);
    return c;
}

Canvas peace(const std::string& dir) {
    Canvas c(160, 32);
    Canvas big = display("PEACE", 3);
    blit(c, big, 4, 0);
    // タルボ and ピルカ, at rest together
    Canvas hero = load_pixmap(dir + "/player.txt"), ball = load_pixmap(dir + "/p_weapon.txt");
    line(c, 124, 14, 144, 8, LT);
    blit_part(c, hero, 0, 0, 16, 16, 116, 7);
    blit_part(c, ball, 0, 0, 8, 8, 141, 4);
    draw_text(c, 110, 24, "THE END", TX);
    return c;
}

Canvas icon(const std::string&) {
    Canvas c(32, 32, DK);
    stars(c, 0, 0, 32, 32, 30, 5);
    ringed_planet(c, 16, 16, 7, true);
    return c;
}

Canvas player(const std::string& dir) { return pixmap_of(dir, "player"); }
Canvas p_weapon(const std::string& dir) { return pixmap_of(dir, "p_weapon"); }
Canvas boss_weapon(const std::string& dir) { return pixmap_of(dir, "boss_weapon"); }
Canvas op_bier(const std::string& dir) { return pixmap_of(dir, "op_bier"); }

} // namespace

const std::vector<Picture> PICTURES = {
    {"skin_main", skin_main},     {"skin_play", skin_play},   {"skin_boss", skin_boss},
    {"skin_title", skin_title},   {"skin_gameover", skin_gameover},
    {"main_back", main_back},     {"shutter", shutter},       {"pause", pause_sign},
    {"count", count},             {"font", font},             {"font2", font2},
    {"block", block},             {"player", player},         {"p_weapon", p_weapon},
    {"arrow", arrow},             {"boss", boss},             {"boss_weapon", boss_weapon},
    {"ef_blast", ef_blast},       {"logo", logo},             {"pxtone", pxtone_badge},
    {"op_bier", op_bier},         {"planet", planet},         {"peace", peace},
    {"icon", icon},
};
