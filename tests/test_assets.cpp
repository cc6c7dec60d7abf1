// test_assets.cpp -- the built pictures, sounds and stage maps: they load, fit every cut, and keep to the rules.
#include "platform/headless.h"
#include "frame/run_vars.h"
#include "platform/media_bytes.h"
#include "frame/layout.h"
#include "platform/platform.h"
#include "play/player.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string BUILD = TEST_BINARY_DIR;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t le32(const std::string& b, size_t at) { return le32_at(b.data() + at); }
uint16_t le16(const std::string& b, size_t at) { return uint16_t(le16_at(b.data() + at)); }

// A 24-bit bottom-up BMP read byte by byte, so the test sees exactly what the builder wrote.
struct Bmp {
    int w = 0, h = 0;
    std::vector<uint32_t> px; // 0xRRGGBB
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

Bmp read_bmp(const std::string& name) {
    std::string b = slurp(BUILD + "/image/" + name + ".bmp");
    Bmp m;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le16(b, 28) != 24) return m;
    size_t off = le32(b, 10);
    m.w = int(le32(b, 18));
    m.h = int(le32(b, 22));
    size_t stride = (size_t(m.w) * 3 + 3) & ~size_t(3);
    if (off + stride * m.h > b.size()) return Bmp{};
    m.px.resize(size_t(m.w) * m.h);
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            size_t p = off + (m.h - 1 - y) * stride + size_t(x) * 3;
            m.px[size_t(y) * m.w + x] = uint32_t(uint8_t(b[p + 2])) << 16 | uint32_t(uint8_t(b[p + 1])) << 8 | uint8_t(b[p]);
        }
    return m;
}

const uint32_t KEY = 0x000000, BG = 0x2F2D26, MID = 0x796D53, TEXT = 0xA99870, LIGHT = 0xDCD3BA;
const uint32_t SEA = 0x587078; // the Earth's muted sea, an accent no other picture may use
// accents: red, and the Earth's sea
const uint32_t ALLOWED[] = {KEY, BG, MID, TEXT, LIGHT, 0xFF0000, SEA};

struct Cut { int x, y, w, h; };
struct PictureCase {
    const char* name;
    int w, h;               // the whole picture's size, 0 when any size will do
    std::vector<Cut> cuts;  // every rectangle the game cuts or draws from it
    bool opaque;            // drawn without the colour key: no pixel may be the key
};

std::vector<Cut> grid(int n, int per_row, int cw, int ch) {
    std::vector<Cut> v;
    for (int i = 0; i < n; i++) v.push_back({(i % per_row) * cw, (i / per_row) * ch, cw, ch});
    return v;
}

std::vector<PictureCase> pictures() {
    const Cut whole{0, 0, 320, 240};
    std::vector<Cut> font2 = grid(10, 10, 8, 12);
    font2.push_back({80, 0, 16, 16});
    return {
        {"skin_main", 320, 240, {whole}, false},
        {"skin_play", 320, 240, {whole}, false},
        {"skin_boss", 320, 240, {whole}, false},
        {"skin_title", 320, 240, {whole}, false},
        {"skin_gameover", 320, 240, {whole}, false},
        {"main_back", 320, 240, {whole}, true},
        {"shutter", 320, 240, {whole}, true},
        {"pause", 64, 32, {{0, 0, 64, 32}}, false},
        {"count", 48, 80, grid(13, 3, 16, 16), false},
        {"font", 60, 8, grid(10, 10, 6, 8), false},
        {"font2", 96, 16, font2, false},
        {"block", 96, 40, grid(30, 6, 16, 8), false},
        {"player", 128, 16, grid(8, 8, 16, 16), false},
        {"p_weapon", 32, 8, grid(4, 4, 8, 8), false},
        {"arrow", 64, 32, {{0, 0, 64, 16}, {0, 16, 64, 16}, {0, 0, 48, 16}, {0, 16, 48, 16}}, false},
        {"boss", 96, 80, {{32, 0, 64, 80}, {0, 0, 32, 32}}, false},
        {"boss_weapon", 48, 16, {{0, 0, 6, 6}, {16, 0, 8, 16}, {24, 0, 8, 16}, {32, 0, 16, 16}}, false},
        {"ef_blast", 16, 64, grid(4, 1, 16, 16), false},
        {"logo", 768, 48, grid(12, 12, 64, 48), false},
        {"pxtone", 20, 10, {{0, 0, 20, 10}}, true},
        {"op_bier", 64, 48, grid(10, 4, 16, 16), false},
        {"planet", 0, 0, {}, false},
        {"peace", 160, 32, {{0, 0, 160, 32}}, false},
        {"icon", 32, 32, {{0, 0, 32, 32}}, true},
    };
}

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hl_enable(true);
        hl_reset();
        hl_set_base_dir(BUILD);
        ASSERT_EQ(pf_init(), 0);
    }
    void TearDown() override { pf_shutdown(); }
};

using AssetPictures = PlatformFixture;

TEST_F(AssetPictures, EveryPictureLoadsFitsItsCutsAndKeepsToThePalette) {
    for (const PictureCase& pc : pictures()) {
        SCOPED_TRACE(pc.name);
        std::string rel = std::string("image/") + pc.name + ".bmp";
        int img = pf_load_image(rel.c_str());
        ASSERT_NE(img, -1) << "the platform cannot load it";
        int w = 0, h = 0;
        pf_image_size(img, &w, &h);
        pf_delete_image(img);
        Bmp m = read_bmp(pc.name);
        ASSERT_EQ(m.w, w);
        ASSERT_EQ(m.h, h);
        if (pc.w) {
            EXPECT_EQ(w, pc.w);
            EXPECT_EQ(h, pc.h);
        }
        for (uint32_t p : m.px)
            ASSERT_NE(std::find(std::begin(ALLOWED), std::end(ALLOWED), p), std::end(ALLOWED))
                << "colour " << std::hex << p << " is neither a shade, the key nor a listed accent";
        for (const Cut& c : pc.cuts) {
            ASSERT_LE(c.x + c.w, w);
            ASSERT_LE(c.y + c.h, h);
            int drawn = 0;
            for (int y = c.y; y < c.y + c.h; y++)
                for (int x = c.x; x < c.x + c.w; x++) drawn += m.at(x, y) != KEY;
            EXPECT_GT(drawn, 0) << "the cell at (" << c.x << ", " << c.y << ") is empty";
        }
        if (pc.opaque) {
            EXPECT_EQ(std::count(m.px.begin(), m.px.end(), KEY), 0) << "drawn without the key, so black would show";
        }
        if (std::string(pc.name) != "boss") {
            EXPECT_EQ(std::count(m.px.begin(), m.px.end(), SEA), 0) << "the Earth's own accent";
        }
    }
}

TEST(AssetLayout, EndingPlanetFitsTheFieldFromWhereItIsDrawn) {
    Bmp m = read_bmp("planet");
    ASSERT_GT(m.w, 0);
    EXPECT_LE(32 + m.w, 220); // drawn at (32, 0), inside the field's frame
    EXPECT_LE(m.h, 236);
}

// What the HUD draws must stand out from the skin under it, and the skins must leave the field visible.
TEST(AssetLayout, SkinsLeaveTheFieldOpenAndGiveTheHudAContrastingGround) {
    Bmp main_skin = read_bmp("skin_main"), play = read_bmp("skin_play"), boss = read_bmp("skin_boss"),
        title = read_bmp("skin_title"), over = read_bmp("skin_gameover");
    ASSERT_EQ(main_skin.w, 320);
    // the field: blocks, the hero's box, the title hero with his swinging weapon
    struct P { int x, y; };
    for (P p : {P{24, 28}, P{200, 124}, P{112, 120}, P{POINTER_BOX_LEFT, POINTER_BOX_BOTTOM},
                P{POINTER_BOX_RIGHT, POINTER_BOX_BOTTOM}}) {
        EXPECT_EQ(main_skin.at(p.x, p.y), KEY) << p.x << "," << p.y;
        EXPECT_EQ(play.at(p.x, p.y), KEY) << p.x << "," << p.y;
        EXPECT_EQ(boss.at(p.x, p.y), KEY) << p.x << "," << p.y;
    }
    for (int y = 88; y <= 152; y += 4)
        for (int x = 80; x <= 144; x += 4) EXPECT_EQ(title.at(x, y), KEY) << "title hero hidden at " << x << "," << y;
    // labels and numbers are light: the windows behind them are dark
    for (P p : {P{MODE_NORMAL_TEXT.x, MODE_NORMAL_TEXT.y}, P{309, 32}, P{BOSS_STAGE_TEXT.x, BOSS_STAGE_TEXT.y}, P{316, 156},
                P{276, 102}, P{316, 109}, P{276, 211}, P{316, 218}})
        EXPECT_EQ(play.at(p.x, p.y), BG) << p.x << "," << p.y;
    // the menu words and the game-over choices are readable where the highlight frames go
    auto has_light = [](const Bmp& m, int cx, int cy) {
        for (int y = cy - 5; y <= cy + 5; y++)
            for (int x = cx - 23; x <= cx + 23; x++)
                if (m.at(x, y) == LIGHT) return true;
        return false;
    };
    for (ScreenPoint e : TITLE_ENTRY_CENTRE) EXPECT_TRUE(has_light(title, e.x, e.y));
    for (ScreenPoint e : {GAME_OVER_CONTINUE, GAME_OVER_TITLE}) EXPECT_TRUE(has_light(over, e.x, e.y));
}

// A rectangle of pixels, both corners included.
struct Area { int x0, y0, x1, y1; };

// The smallest area holding every pixel of `within` that is one of `inks`; x1 < x0 when there is none.
Area ink_area(const Bmp& m, Area within, std::vector<uint32_t> inks)
{
    Area a{within.x1 + 1, within.y1 + 1, within.x0 - 1, within.y0 - 1};
    for (int y = within.y0; y <= within.y1; y++)
        for (int x = within.x0; x <= within.x1; x++)
            if (std::find(inks.begin(), inks.end(), m.at(x, y)) != inks.end()) {
                a.x0 = std::min(a.x0, x);
                a.y0 = std::min(a.y0, y);
                a.x1 = std::max(a.x1, x);
                a.y1 = std::max(a.y1, y);
            }
    return a;
}

// Ink that keeps at least `margin` pixels from every side of `room` and sits centred in it within one pixel.
void expect_centred(Area ink, Area room, int margin)
{
    ASSERT_LE(ink.x0, ink.x1) << "no ink";
    int left = ink.x0 - room.x0, right = room.x1 - ink.x1, top = ink.y0 - room.y0, bottom = room.y1 - ink.y1;
    EXPECT_GE(std::min({left, right, top, bottom}), margin) << left << " " << right << " " << top << " " << bottom;
    EXPECT_LE(std::abs(left - right), 1) << "left " << left << ", right " << right;
    EXPECT_LE(std::abs(top - bottom), 1) << "top " << top << ", bottom " << bottom;
}

// The words under the menu boxes that the title and the game-over scene draw round their entries.
TEST(AssetSigns, MenuWordsSitCentredInTheBoxesDrawnRoundThem)
{
    struct Entry { const char* picture; int x, y, box_w, box_h; };
    const Entry entries[] = {
#define TITLE_ENTRY_AT(i) {"skin_title", TITLE_ENTRY_CENTRE[i].x, TITLE_ENTRY_CENTRE[i].y, TITLE_ENTRY_W, TITLE_ENTRY_H}
        TITLE_ENTRY_AT(0), TITLE_ENTRY_AT(1), TITLE_ENTRY_AT(2), TITLE_ENTRY_AT(3), TITLE_ENTRY_AT(4),
#undef TITLE_ENTRY_AT
        {"skin_gameover", GAME_OVER_CONTINUE.x, GAME_OVER_CONTINUE.y, GAME_OVER_CHOICE_W, GAME_OVER_CHOICE_H},
        {"skin_gameover", GAME_OVER_TITLE.x, GAME_OVER_TITLE.y, GAME_OVER_CHOICE_W, GAME_OVER_CHOICE_H},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.picture) + " entry at " + std::to_string(e.x) + "," + std::to_string(e.y));
        Bmp m = read_bmp(e.picture);
        ASSERT_EQ(m.w, 320);
        // the outline runs from (x - w/2, y - h/2) to (x + w/2 - 1, y + h/2 - 1); the word stays inside it
        Area inside{e.x - e.box_w / 2 + 1, e.y - e.box_h / 2 + 1, e.x + e.box_w / 2 - 2, e.y + e.box_h / 2 - 2};
        expect_centred(ink_area(m, inside, {LIGHT}), inside, 2);
    }
}

TEST(AssetSigns, PauseFitsInsideTheSignsInnerRim)
{
    Bmp m = read_bmp("pause");
    ASSERT_EQ(m.w, 64);
    const int RIM = 2; // the bevel and the inner frame
    Area inside{RIM, RIM, m.w - 1 - RIM, m.h - 1 - RIM};
    expect_centred(ink_area(m, inside, {LIGHT, TEXT}), inside, 2);
}

// The count digits fall over the light shutter: each stands on the darkest shade, which fills the
// space between its strokes and rings it, so no shutter shows through next to a light stroke.
TEST(AssetSigns, CountDigitsStandOnTheDarkestShade)
{
    Bmp m = read_bmp("count");
    ASSERT_EQ(m.w, 48);
    for (int cell = 0; cell < 9; cell++) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        Area c{cell % 3 * 16, cell / 3 * 16, cell % 3 * 16 + 15, cell / 3 * 16 + 15};
        Area ink = ink_area(m, c, {LIGHT, TEXT});
        ASSERT_LE(ink.x0, ink.x1) << "no digit";
        ASSERT_TRUE(ink.x0 > c.x0 && ink.y0 > c.y0 && ink.x1 < c.x1 && ink.y1 < c.y1) << "the digit reaches the cell's edge";
        for (int y = ink.y0 - 1; y <= ink.y1 + 1; y++)
            for (int x = ink.x0 - 1; x <= ink.x1 + 1; x++) {
                uint32_t p = m.at(x, y);
                EXPECT_TRUE(p == LIGHT || p == TEXT || p == BG) << x - c.x0 << "," << y - c.y0;
            }
    }
}

// The bar is drawn over the inside of its track in the darkest shade, blinking in the lightest: the
// inside is neither, so every width shows, and the rim round it is not dark, so a full bar keeps its
// edge instead of reading as an empty slot.
TEST(AssetLayout, GaugeTracksFrameTheBarInEitherColour)
{
    struct Gauge { const char* picture; Area bar; };
    const Gauge gauges[] = {{"skin_play", {275, 180, 317, 186}}, {"skin_play", {275, 196, 317, 202}},
                            {"skin_boss", {227, 52, 316, 58}}};
    for (const Gauge& g : gauges) {
        SCOPED_TRACE(std::string(g.picture) + " gauge at y " + std::to_string(g.bar.y0));
        Bmp m = read_bmp(g.picture);
        ASSERT_EQ(m.w, 320);
        for (int y = g.bar.y0 - 1; y <= g.bar.y1 + 1; y++)
            for (int x = g.bar.x0 - 1; x <= g.bar.x1 + 1; x++) {
                uint32_t p = m.at(x, y);
                bool inside = x >= g.bar.x0 && x <= g.bar.x1 && y >= g.bar.y0 && y <= g.bar.y1;
                bool dark_or_key = p == BG || p == KEY;
                EXPECT_FALSE(dark_or_key || (inside && p == LIGHT)) << (inside ? "inside at " : "rim at ") << x << "," << y;
            }
    }
}

// The rope gauge's rim turns red where the bar's end stands once the tether blinks red, and stays red to the
// end where it snaps; the life gauge has no danger end.
TEST(AssetLayout, RopeGaugeMarksItsDangerEndInRed)
{
    const uint32_t RED_ACCENT = 0xFF0000;
    const int span = ROPE_GAUGE.w - 1; // the bar's right edge moves this far from empty to full
    const int danger_x = ROPE_GAUGE.x + TETHER_WARNING_PX * span / TETHER_BREAKING_PX;
    Bmp m = read_bmp("skin_play");
    for (int x = ROPE_GAUGE.x; x < ROPE_GAUGE.x + ROPE_GAUGE.w; x++) {
        SCOPED_TRACE(x);
        EXPECT_EQ(m.at(x, ROPE_GAUGE.y - 1) == RED_ACCENT, x >= danger_x) << "rope rim above";
        EXPECT_EQ(m.at(x, ROPE_GAUGE.y + ROPE_GAUGE.h) == RED_ACCENT, x >= danger_x) << "rope rim below";
        EXPECT_NE(m.at(x, LIFE_GAUGE.y - 1), RED_ACCENT) << "life rim";
        EXPECT_NE(m.at(x, LIFE_GAUGE.y + LIFE_GAUGE.h), RED_ACCENT) << "life rim";
    }
}

// Name tags on the title: the tip at the left edge, level with what it names, and no plate hiding the hero.
TEST(AssetLayout, NameTagsPointFromTheirLeftEdgeAndLeaveWhatTheyCrossVisible)
{
    Bmp m = read_bmp("arrow");
    ASSERT_EQ(m.w, 64);
    for (int tag = 0; tag < 2; tag++) {
        SCOPED_TRACE(tag);
        int y0 = 16 * tag;
        EXPECT_NE(m.at(0, y0 + 8), KEY) << "the tip, level with the centre of what the tag names";
        int covered = 0;
        for (int y = y0; y < y0 + 16; y++)
            for (int x = 0; x < 48; x++) covered += m.at(x, y) != KEY;
        EXPECT_LE(covered, 48 * 16 / 3);
    }
}

// The title cuts the labels 64 px wide, the ending only 48: nothing may lie beyond the first 48.
TEST(AssetLayout, PointerLabelsFitTheEndingsNarrowerCut) {
    Bmp m = read_bmp("arrow");
    ASSERT_EQ(m.w, 64);
    for (int y = 0; y < 32; y++)
        for (int x = 48; x < 64; x++) EXPECT_EQ(m.at(x, y), KEY) << x << "," << y;
}

TEST(AssetLayout, GuardBlocksLookUnlikeEveryBreakableTile) {
    Bmp m = read_bmp("block");
    ASSERT_EQ(m.w, 96);
    auto tile = [&](int t) {
        std::vector<uint32_t> v;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 16; x++) v.push_back(m.at(16 * (t % 6) + x, 8 * (t / 6) + y));
        return v;
    };
    std::vector<uint32_t> guard = tile(6 * 4 + 5);
    for (int k = 0; k < 4; k++)
        for (int hp = 1; hp <= k + 1; hp++) EXPECT_NE(tile(6 * k + hp), guard);
    for (int k = 0; k < 4; k++) // a hit always changes the picture
        for (int hp = 1; hp <= k + 1; hp++) EXPECT_NE(tile(6 * k + hp), tile(6 * k + hp - 1)) << k << " " << hp;
}

using AssetHud = PlatformFixture;

// Words the program writes over the panel in its 12-pixel font keep two pixels of their dark window
// all round, with and without the boss stage's skin on top.
TEST_F(AssetHud, WordsTheProgramWritesStayClearOfTheirWindows)
{
    struct Label { const char* text; int x, y; bool boss_stage; };
    const Label labels[] = {{"NORMAL", 274, 21, false}, {"TRIAL", 280, 21, false},
                            {"VS地球", 281, 145, false}, {"VS地球", 281, 145, true}};
    int font = pf_create_font("ＭＳ ゴシック", 12, 1);
    const uint16_t* fb = hl_draw_buffer();
    const uint16_t dark = uint16_t(pf_color(47, 45, 38));
    for (const Label& l : labels) {
        SCOPED_TRACE(std::string(l.text) + (l.boss_stage ? " on the boss stage" : ""));
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, 0, true);
        for (const char* skin : {"image/skin_main.bmp", "image/skin_play.bmp", "image/skin_boss.bmp"}) {
            if (!l.boss_stage && std::string(skin) == "image/skin_boss.bmp") continue;
            int img = pf_load_image(skin);
            ASSERT_NE(img, -1);
            pf_draw_image(0, 0, img, true);
            pf_delete_image(img);
        }
        std::vector<uint16_t> ground(fb, fb + PF_SCREEN_W * PF_SCREEN_H);
        pf_draw_text(l.x, l.y, l.text, pf_color(220, 211, 186), font);
        int x0 = PF_SCREEN_W, y0 = PF_SCREEN_H, x1 = -1, y1 = -1;
        for (int y = 0; y < PF_SCREEN_H; y++)
            for (int x = 0; x < PF_SCREEN_W; x++)
                if (fb[y * PF_SCREEN_W + x] != ground[size_t(y) * PF_SCREEN_W + x]) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        ASSERT_LE(x0, x1) << "nothing was written";
        const int CLEAR = 2;
        for (int y = y0 - CLEAR; y <= y1 + CLEAR; y++)
            for (int x = x0 - CLEAR; x <= x1 + CLEAR; x++) {
                if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
                ASSERT_TRUE(x >= 0 && x < PF_SCREEN_W && y >= 0 && y < PF_SCREEN_H) << "off the screen at " << x << "," << y;
                EXPECT_EQ(ground[size_t(y) * PF_SCREEN_W + x], dark) << "the window ends at " << x << "," << y;
            }
    }
    pf_delete_font(font);
}

// ---- sounds ----

const char* SOUNDS[] = {"shutter", "pause", "count0", "countdown", "e_dead", "e_damage", "b_damage", "b_dead",
                        "b_guard", "p_dead", "p_damage", "s_dead", "enemy_wa", "enemy_wb", "enemy_wc", "enemy_wd",
                        "m_hit", "title_start", "foot", "splay", "jump", "decide", "cursor", "ending_change", "end"};
// The few that may run long: bursts, the Moon's warning and the ending's chords.
const char* LONG_SOUNDS[] = {"e_dead", "p_dead", "enemy_wd", "title_start", "ending_change", "end"};

struct Wav { int rate = 0, channels = 0, bits = 0; std::vector<int16_t> s; };

Wav read_wav(const std::string& name) {
    std::string b = slurp(BUILD + "/sound/" + name + ".wav");
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return w;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t len = le32(b, at + 4);
        if (id == "fmt ") {
            w.channels = le16(b, at + 10);
            w.rate = int(le32(b, at + 12));
            w.bits = le16(b, at + 22);
        } else if (id == "data") {
            len = std::min(len, b.size() - at - 8);
            for (size_t i = 0; i + 1 < len; i += 2) w.s.push_back(int16_t(le16(b, at + 8 + i)));
        }
        at += 8 + len + (len & 1);
    }
    return w;
}

using AssetSounds = PlatformFixture;

TEST_F(AssetSounds, EverySoundLoadsIsShortCleanAndAsLoudAsTheOthers) {
    std::vector<double> loudness;
    for (const char* name : SOUNDS) {
        SCOPED_TRACE(name);
        int snd = pf_load_sound((std::string("sound/") + name + ".wav").c_str());
        EXPECT_NE(snd, -1) << "the platform cannot load it";
        pf_delete_sound(snd);
        Wav w = read_wav(name);
        ASSERT_EQ(w.channels, 1);
        ASSERT_EQ(w.bits, 16);
        ASSERT_TRUE(w.rate == 22050 || w.rate == 44100);
        ASSERT_FALSE(w.s.empty());
        double secs = double(w.s.size()) / w.rate;
        bool may_be_long = std::any_of(std::begin(LONG_SOUNDS), std::end(LONG_SOUNDS), [&](const char* l) { return std::string(l) == name; });
        EXPECT_GT(secs, 0.02);
        EXPECT_LT(secs, may_be_long ? 2.0 : 0.5);
        int peak = 0;
        double sum = 0;
        int sounding = 0;
        for (int16_t v : w.s) peak = std::max(peak, std::abs(int(v)));
        for (int16_t v : w.s)
            if (std::abs(int(v)) > peak / 20) { sum += double(v) * v; sounding++; }
        EXPECT_LT(peak, 32767 * 9 / 10) << "too close to full scale";
        EXPECT_GT(peak, 32767 / 10) << "too quiet";
        EXPECT_LT(std::abs(int(w.s.front())), 300) << "starts with a click";
        EXPECT_LT(std::abs(int(w.s.back())), 300) << "ends with a click";
        loudness.push_back(std::sqrt(sum / std::max(1, sounding)));
    }
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < loudness.size(); i++) {
        EXPECT_GT(loudness[i], median / 2.5) << SOUNDS[i] << " is much quieter than the rest";
        EXPECT_LT(loudness[i], median * 2.5) << SOUNDS[i] << " is much louder than the rest";
    }
}

// ---- stage maps ----

std::vector<int> read_map(int n) {
    char name[32];
    snprintf(name, sizeof name, "/stage/No%02d.csv", n);
    std::string text = slurp(BUILD + name);
    std::vector<int> v;
    std::string tok;
    for (char c : text + "\n") { // CR LF ends a line like LF; a lone CR stays inside its token
        if (c != ',' && c != '\n') {
            tok += c;
        } else if (!tok.empty() && tok != "\r") {
            v.push_back(std::stoi(tok));
            tok.clear();
        } else {
            tok.clear();
        }
    }
    return v;
}

bool breakable(int v) { return v >= 0 && v <= 3; }

// The block stages: 1..20 in a run, 0 and 99 when save.dat holds them.
const int WARM_UP = 0, EXTRA = 99;
std::vector<int> block_stages()
{
    std::vector<int> stages = {WARM_UP, EXTRA};
    for (int n = 1; n <= LAST_BLOCK_STAGE; n++) stages.push_back(n);
    return stages;
}

TEST(AssetStages, EveryMapHolds132KnownValuesAndTheBossMapIsEmpty) {
    std::vector<int> stages = block_stages();
    stages.push_back(STAGE_BOSS);
    for (int n : stages) {
        SCOPED_TRACE(n);
        std::vector<int> v = read_map(n);
        ASSERT_EQ(v.size(), 132u);
        for (int x : v) EXPECT_TRUE((x >= 0 && x <= 4) || x == 255) << x;
        if (n == STAGE_BOSS) {
            EXPECT_EQ(std::count(v.begin(), v.end(), 255), 132);
        } else {
            EXPECT_GT(std::count_if(v.begin(), v.end(), breakable), 0);
        }
    }
}

// The ball cannot pass between two blocks, so a ring of guard blocks would make a stage unwinnable.
TEST(AssetStages, EveryBreakableBlockCanBeReachedFromOutside) {
    for (int n : block_stages()) {
        SCOPED_TRACE(n);
        std::vector<int> v = read_map(n);
        ASSERT_EQ(v.size(), 132u);
        std::vector<bool> seen(132, false);
        std::deque<int> todo;
        for (int i = 0; i < 132; i++) {
            int c = i % 11, r = i / 11;
            if ((c == 0 || c == 10 || r == 0 || r == 11) && v[i] != 4) { seen[i] = true; todo.push_back(i); }
        }
        while (!todo.empty()) {
            int i = todo.front();
            todo.pop_front();
            int c = i % 11, r = i / 11;
            const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; k++) {
                int nc = c + dc[k], nr = r + dr[k], j = nr * 11 + nc;
                if (nc < 0 || nc > 10 || nr < 0 || nr > 11 || seen[j] || v[j] == 4) continue;
                seen[j] = true;
                todo.push_back(j);
            }
        }
        for (int i = 0; i < 132; i++)
            if (breakable(v[i])) {
                EXPECT_TRUE(seen[i]) << "column " << i % 11 << ", row " << i / 11 << " is walled in";
            }
    }
}

int breakable_count(const std::vector<int>& v) { return (int)std::count_if(v.begin(), v.end(), breakable); }
int hits_to_clear(const std::vector<int>& v)
{
    int h = 0;
    for (int x : v) h += breakable(x) ? x + 1 : 0;
    return h;
}

const int GUARD = 4, EMPTY = 255, COLS = 11, ROWS = 12;
int cell(const std::vector<int>& v, int c, int r) { return c < 0 || c >= COLS || r < 0 || r >= ROWS ? EMPTY : v[r * COLS + c]; }

std::vector<int> mirrored(const std::vector<int>& v)
{
    std::vector<int> m(v.size());
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++) m[r * COLS + c] = cell(v, COLS - 1 - c, r);
    return m;
}

// The cells a map fills, whatever their kinds, moved to the top-left corner: two maps with the
// same shape differ only in kinds or place. A shape and its mirror image are one shape.
std::vector<bool> shape_of(const std::vector<int>& v)
{
    auto normal = [](const std::vector<int>& m) {
        int top = ROWS, left = COLS;
        for (int r = 0; r < ROWS; r++)
            for (int c = 0; c < COLS; c++)
                if (cell(m, c, r) != EMPTY) {
                    top = std::min(top, r);
                    left = std::min(left, c);
                }
        std::vector<bool> s(size_t(ROWS * COLS), false);
        for (int r = top; r < ROWS; r++)
            for (int c = left; c < COLS; c++) s[size_t((r - top) * COLS + c - left)] = cell(m, c, r) != EMPTY;
        return s;
    };
    return std::min(normal(v), normal(mirrored(v)));
}

// The warm-up is easier than stage 1 and holds only soft blocks; the extra stage is harder than every other.
TEST(AssetStages, TheWarmUpIsTheEasiestAndTheExtraStageTheHardest) {
    std::vector<int> warm_up = read_map(WARM_UP), first = read_map(1), extra = read_map(EXTRA);
    EXPECT_LT(breakable_count(warm_up), breakable_count(first));
    EXPECT_LT(hits_to_clear(warm_up), hits_to_clear(first));
    EXPECT_TRUE(std::all_of(warm_up.begin(), warm_up.end(), [](int x) { return x == 0 || x == 255; }));
    for (int n = 1; n <= 20; n++) {
        std::vector<int> v = read_map(n);
        EXPECT_GT(breakable_count(extra), breakable_count(v)) << "stage " << n;
        EXPECT_GT(hits_to_clear(extra), hits_to_clear(v)) << "stage " << n;
    }
    EXPECT_GT(std::count(extra.begin(), extra.end(), 3), 0) << "the extra stage uses four-hit blocks";
    EXPECT_GT(std::count(extra.begin(), extra.end(), 4), 0) << "and guard blocks";
}

TEST(AssetStages, NoTwoStagesShareAShape) {
    std::vector<int> stages = block_stages();
    for (size_t a = 0; a < stages.size(); a++)
        for (size_t b = a + 1; b < stages.size(); b++)
            EXPECT_NE(shape_of(read_map(stages[a])), shape_of(read_map(stages[b]))) << stages[a] << " and " << stages[b];
}

TEST(AssetStages, SomeMapsAreNotTheirOwnMirrorImage) {
    int lopsided = 0;
    for (int n = 1; n <= 20; n++) {
        std::vector<int> v = read_map(n);
        lopsided += v != mirrored(v);
    }
    EXPECT_GE(lopsided, 4);
}

// Guards shape the swing: a shelf with a gap to swing through, pillars beside a target; not only caps.
TEST(AssetStages, GuardsFormShelvesAndPillars) {
    int shelves = 0, pillars = 0;
    for (int n = 1; n <= 20; n++) {
        std::vector<int> v = read_map(n);
        bool shelf = false, pillar = false;
        for (int r = 0; r < ROWS; r++) {
            std::string row;
            for (int c = 0; c < COLS; c++) row += cell(v, c, r) == GUARD ? 'G' : '.';
            size_t first = row.find("GG"), gap = row.find('.', first == std::string::npos ? row.size() : first);
            shelf |= first != std::string::npos && gap != std::string::npos && row.find("GG", gap) != std::string::npos;
            for (int c = 0; c < COLS; c++)
                if (breakable(cell(v, c, r)) && (cell(v, c - 1, r) == GUARD || cell(v, c + 1, r) == GUARD ||
                                                 (cell(v, c - 1, r + 1) == GUARD && cell(v, c + 1, r + 1) == GUARD)))
                    pillar = true; // a guard beside it, or it tops a slot between two
        }
        shelves += shelf;
        pillars += pillar;
    }
    EXPECT_GE(shelves, 2) << "stages with a shelf of guards broken by a gap";
    EXPECT_GE(pillars, 2) << "stages with a target beside a pillar of guards";
}

// The first group teaches the reach: soft blocks only, the first stage's in the two lowest rows, and
// each stage's highest block no lower than the one before's.
TEST(AssetStages, TheFirstStagesAreSoftAndRiseStageByStage) {
    int previous_top = ROWS;
    for (int n = 1; n <= 5; n++) {
        SCOPED_TRACE(n);
        std::vector<int> v = read_map(n);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int x) { return x == 0 || x == EMPTY; }));
        int top = ROWS;
        for (int i = 0; i < ROWS * COLS; i++)
            if (breakable(v[size_t(i)])) top = std::min(top, i / COLS);
        if (n == 1) {
            EXPECT_GE(top, ROWS - 2);
        }
        EXPECT_LE(top, previous_top);
        previous_top = top;
    }
}

// Blocks that take several hits arrive in the second group, placed in pairs with a one-cell slot
// between them, where a ball sent up rattles from side to side: a quick series of hits.
TEST(AssetStages, TheSecondGroupHoldsSlotsBetweenStrongBlocks) {
    for (int n = 6; n <= 10; n++) {
        SCOPED_TRACE(n);
        std::vector<int> v = read_map(n);
        bool slot = false;
        for (int r = 0; r < ROWS; r++)
            for (int c = 1; c + 1 < COLS; c++) {
                bool open_below = true;
                for (int below = r; below < ROWS; below++) open_below &= cell(v, c, below) == EMPTY;
                slot |= open_below && cell(v, c - 1, r) >= 1 && cell(v, c - 1, r) <= 3 && cell(v, c + 1, r) >= 1 &&
                        cell(v, c + 1, r) <= 3;
            }
        EXPECT_TRUE(slot);
    }
}

} // namespace
