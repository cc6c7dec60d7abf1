// test_player.cpp -- the hero following the pointer, the tether's pull, blink and break, losses and results, gauges.
#include "field_fixture.h"
#include "frame/layout.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "records/assist.h"
#include "play/blast.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/settings.h"

namespace {

enum { HERO_X = FIELD_CENTRE_X, HERO_Y = PLAYER_START_Y };

struct Player : FieldTest {
    void SetUp() override
    {
        FieldTest::SetUp();
        boss_stage = false;
        load_assets(PLAYER_ASSETS, ASSETS_SOUNDS);
        place_player(true);
        hl_set_mouse(HERO_START.x, HERO_START.y); // the hero stays where he is
    }
    void TearDown() override
    {
        release_assets(PLAYER_ASSETS);
        FieldTest::TearDown();
    }
    // the ball d subpixels straight above the hero, at rest
    static void ball_above(int32_t d)
    {
        p_weapon.x = player.x;
        p_weapon.y = player.y - d;
        p_weapon.vx = p_weapon.vy = 0;
    }
    static int running_blasts()
    {
        int n = 0;
        for (const Actor& b : blast_pool) n += b.state == ACTOR_ACTIVE;
        return n;
    }
};

// A new run in play: the hero stays put under the pointer, the ball hangs calm above him, he
// takes 19 points of damage and falls at the 20th, and the ball may be lost twice but not three times.
TEST_F(Player, PlacedForANewRun)
{
    int mx, my;
    pf_mouse_pos(&mx, &my);
    EXPECT_EQ(mx * SUBPIXELS_PER_PIXEL, player.x); // the pointer is put on him, so he does not move off
    EXPECT_EQ(my * SUBPIXELS_PER_PIXEL, player.y);
    EXPECT_EQ(player.state, ACTOR_ACTIVE);
    EXPECT_EQ(p_weapon.state, ACTOR_ACTIVE);
    EXPECT_EQ(tether_state, TETHER_ATTACHED);
    EXPECT_EQ(p_weapon.x, player.x);
    EXPECT_EQ(player.y - p_weapon.y, 16 * SUBPIXELS_PER_PIXEL); // 16 px above him, well short of the warning length
    EXPECT_LT(player.y - p_weapon.y, TETHER_WARNING);

    int32_t x = player.x, y = player.y;
    EXPECT_EQ(update_player(false, false), FIELD_GOES_ON);
    EXPECT_EQ(player.x, x);
    EXPECT_EQ(player.y, y);

    player.hp -= 19;
    EXPECT_EQ(update_player(false, false), FIELD_GOES_ON);
    player.hp -= 1;
    EXPECT_EQ(update_player(false, false), FIELD_PLAYER_LOST);

    place_player(true);
    for (int loss = 1; loss <= 3; loss++) {
        ball_above(TETHER_BREAKING + 4096);
        tether_state = TETHER_ATTACHED;
        EXPECT_EQ(update_player(false, false), loss < 3 ? FIELD_WEAPON_LOST : FIELD_WEAPON_EXPIRED) << "loss " << loss;
    }
}

TEST_F(Player, NextStageKeepsHitPointsStockAndAnimationButAtLeastOne)
{
    struct Case { int hp, stock, want_hp, want_stock; } cases[] = {
        {7, 2, 7, 2}, {0, 0, 1, 1}, {-5, -1, 1, 1},
    };
    for (const Case& c : cases) {
        player.hp = c.hp;
        p_weapon.hp = c.stock;
        player.anim = 48;
        p_weapon.vx = 99;
        tether_state = TETHER_BROKEN;
        place_player(false);
        EXPECT_EQ(player.hp, c.want_hp);
        EXPECT_EQ(p_weapon.hp, c.want_stock);
        EXPECT_EQ(player.anim, 48);
        EXPECT_EQ(p_weapon.vx, 0);
        EXPECT_EQ(tether_state, TETHER_ATTACHED);
    }
    place_player(true);
    EXPECT_EQ(player.hp, 20);
    EXPECT_EQ(p_weapon.hp, 3);
    EXPECT_EQ(player.anim, 0);
}

// Each aid on its own: two or three times the hit points (the same hits take the same points), and a ball more to lose.
TEST_F(Player, EachAidGivesANewRunMoreToLose)
{
    struct Case { int more_hp, spare, full_hp, stock; } cases[] = {
        {0, 0, 20, 3}, {1, 0, 40, 3}, {2, 0, 60, 3}, {0, 1, 20, 4}, {1, 1, 40, 4}, {2, 1, 60, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "more hp " << c.more_hp << ", spare " << c.spare);
        assist_more_hp = c.more_hp;
        assist_spare = c.spare;
        place_player(true);
        EXPECT_EQ(player.hp, c.full_hp);
        EXPECT_EQ(player.max_hp, c.full_hp);
        EXPECT_EQ(p_weapon.hp, c.stock);
        player.hp -= c.full_hp - 1;
        EXPECT_EQ(update_player(false, false), FIELD_GOES_ON);
        player.hp -= 1;
        EXPECT_EQ(update_player(false, false), FIELD_PLAYER_LOST);

        place_player(true);
        for (int loss = 1; loss <= c.stock; loss++) {
            ball_above(TETHER_BREAKING + 4096);
            tether_state = TETHER_ATTACHED;
            EXPECT_EQ(update_player(false, false), loss < c.stock ? FIELD_WEAPON_LOST : FIELD_WEAPON_EXPIRED) << "loss " << loss;
        }
        // the next stage of a TRIAL run keeps what is left, under the aid's larger full amount
        player.hp = c.full_hp - 3;
        p_weapon.hp = c.stock - 1;
        place_player(false);
        EXPECT_EQ(player.hp, c.full_hp - 3);
        EXPECT_EQ(player.max_hp, c.full_hp);
        EXPECT_EQ(p_weapon.hp, c.stock - 1);
    }
    reset_assist_module();
}

TEST_F(Player, HeroEasesAQuarterOfTheWayToTheClampedPointer)
{
    hl_set_mouse(0, 183);
    int32_t want[] = {23040, 18816, 15648}; // 90, 73.5, 61.125 px
    for (int32_t x : want) {
        update_player(false, false);
        EXPECT_EQ(player.x, x);
        EXPECT_EQ(player.y, HERO_Y);
        int mx, my;
        pf_mouse_pos(&mx, &my);
        EXPECT_EQ(mx, 24); // the pointer was moved back into the box
        EXPECT_EQ(my, 183);
        hl_set_mouse(0, 183);
    }
    EXPECT_EQ(player.vx, (6144 - 18816) / 4);
}

TEST_F(Player, ClampOrderAndMagnification)
{
    struct Case { int mode, mx, my, want_tx, want_ty, pointer_x, pointer_y; } cases[] = {
        {0, 300, 10, 51200, 36864, 200, 144},       // right bound first, then the top
        {0, 10, 300, 6144, 57088, 24, 223},
        {0, 60, 190, 15360, 48640, 60, 190},         // inside: the pointer stays
        {1, 60, 90, 30720, 46080, 60, 90},           // magnified 2 times: target (120, 180)
        {2, 40, 60, 30720, 46080, 40, 60},           // 3 times
        {3, 60, 190, 15360, 48640, 60, 190},         // full screen: no magnification
    };
    for (const Case& c : cases) {
        screen_mode = c.mode;
        place_player(true);
        hl_set_mouse(c.mx, c.my);
        update_player(false, false);
        EXPECT_EQ(player.vx, (c.want_tx - HERO_X) / 4) << c.mode << " " << c.mx << "," << c.my;
        EXPECT_EQ(player.vy, (c.want_ty - HERO_Y) / 4) << c.mode << " " << c.mx << "," << c.my;
        if (c.mode == 0 || c.mode == 3) {
            int px, py;
            pf_mouse_pos(&px, &py);
            EXPECT_EQ(px, c.pointer_x);
            EXPECT_EQ(py, c.pointer_y);
        }
    }
}

// The gentler button takes half the share of the ball's speed; the free swing is the same.
TEST_F(Player, TheGentleButtonBrakesHalfAsHard)
{
    struct Case { bool gentle, held; int want_vx; } cases[] = {
        {false, true, -480 + 2 + 20}, {true, true, -480 + 2 + 10}, {true, false, -480 + 2}, {false, false, -480 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gentle ? "gentle" : "normal") << (c.held ? " held" : ""));
        assist_gentle_damp = c.gentle;
        place_player(true);
        p_weapon.x = HERO_X - 3000;
        p_weapon.y = HERO_Y;
        p_weapon.vx = -480;
        p_weapon.vy = 0;
        hl_set_buttons(c.held ? 1 : 0);
        EXPECT_EQ(update_player(false, false), 0);
        EXPECT_EQ(p_weapon.vx, c.want_vx);
    }
    reset_assist_module();
}

TEST_F(Player, TetherPullAndBrake)
{
    struct Case { int rx, ry, vx, vy; bool held; int want_vx, want_vy; } cases[] = {
        {-1023, 5000, 47, -23, false, 47, -19},   // within 4 px: no pull on x
        {-1023, 5000, 47, -23, true, 46, -19},    // brake a 24th of the speed, truncating
        {-2048, -3072, 0, 0, false, -2, -3},
        {3000, 0, -480, 23, true, -480 + 2 + 20, 23},
    };
    for (const Case& c : cases) {
        place_player(true);
        p_weapon.x = HERO_X - c.rx;
        p_weapon.y = HERO_Y - c.ry;
        p_weapon.vx = c.vx;
        p_weapon.vy = c.vy;
        hl_set_buttons(c.held ? 1 : 0);
        int32_t x0 = p_weapon.x, y0 = p_weapon.y;
        EXPECT_EQ(update_player(false, false), 0);
        EXPECT_EQ(p_weapon.vx, c.want_vx) << c.rx << "," << c.ry << (c.held ? " held" : "");
        EXPECT_EQ(p_weapon.vy, c.want_vy) << c.rx << "," << c.ry << (c.held ? " held" : "");
        EXPECT_EQ(p_weapon.x, x0 + c.want_vx);
        EXPECT_EQ(p_weapon.y, y0 + c.want_vy);
        EXPECT_EQ(tether_length, std::abs(c.rx) + std::abs(c.ry));
    }
    hl_set_buttons(0);
}

TEST_F(Player, TetherBlinksOver140AndBreaksOver180Pixels)
{
    struct Case { int32_t d; int blink; bool broken; } cases[] = {
        {35840, 0, false}, {35841, 1, false}, {46080, 1, false}, {46081, 0, true},
    };
    for (const Case& c : cases) {
        place_player(true);
        ball_above(c.d);
        int r = update_player(false, false);
        EXPECT_EQ(tether_blink, c.blink) << c.d;
        EXPECT_EQ(r, c.broken ? 2 : 0) << c.d;
        EXPECT_EQ(tether_state, c.broken ? TETHER_BROKEN : TETHER_ATTACHED) << c.d;
    }
    // the blink runs 0..7 while over-stretched
    place_player(true);
    for (int i = 1; i <= 9; i++) {
        ball_above(40000);
        update_player(false, false);
        EXPECT_EQ(tether_blink, i % 8);
    }
}

TEST_F(Player, BreakCostsStockUnlessTheFlagIsSet)
{
    struct Case { int stock; bool flag; int result, stock_after; } cases[] = {
        {3, false, 2, 2}, {2, false, 2, 1}, {1, false, 3, 0}, {1, true, 2, 1}, {3, true, 2, 3},
    };
    for (const Case& c : cases) {
        place_player(true);
        p_weapon.hp = c.stock;
        ball_above(50000);
        p_weapon.vx = 300;
        int anim = player.anim;
        int before = times_played("s_dead.wav");
        EXPECT_EQ(update_player(false, c.flag), c.result);
        EXPECT_EQ(p_weapon.hp, c.stock_after);
        EXPECT_EQ(tether_state, TETHER_BROKEN);
        EXPECT_EQ(tether_length, 0);
        EXPECT_EQ(p_weapon.ax, 0);
        EXPECT_EQ(p_weapon.ay, 0);
        EXPECT_EQ(p_weapon.y, HERO_Y - 50000); // the rest of the frame is skipped
        EXPECT_EQ(player.anim, anim);
        EXPECT_EQ(times_played("s_dead.wav"), before + 1);
    }
    // then the ball flies on in a straight line
    int32_t x = p_weapon.x, y = p_weapon.y;
    for (int i = 1; i <= 3; i++) {
        EXPECT_EQ(update_player(false, false), 0);
        EXPECT_EQ(p_weapon.x, x + 300 * i);
        EXPECT_EQ(p_weapon.y, y);
    }
}

TEST_F(Player, TwoFallingBlocksCostFourHitPointsOneBurstOneSound)
{
    std::string map;
    for (int i = 0; i < 132; i++) map += i == 0 || i == 130 ? "1," : "255,";
    parse_stage_map(map.data(), map.size());
    // two falling blocks at the hero
    for (int k = 0; k < 2; k++) {
        blocks[k] = blocks[0];
        blocks[k].state = ACTOR_FINISHED;
        blocks[k].x = HERO_X + 256 * k;
        blocks[k].y = HERO_Y;
    }
    EXPECT_EQ(update_play_field(false), 0);
    EXPECT_EQ(player.hp, 16);
    EXPECT_EQ(running_blasts(), 4);
    EXPECT_EQ(times_played("p_damage.wav"), 1);
    EXPECT_EQ(blocks[0].state, ACTOR_FREE);
    EXPECT_EQ(blocks[1].state, ACTOR_FREE);
}

TEST_F(Player, HeroLostByWeaponDWhateverHisHitPoints)
{
    boss_stage = true;
    init_boss();
    weapon_d.x = HERO_X + 20 * SUBPIXELS_PER_PIXEL - 1; // half boxes 14 + 6: just inside
    weapon_d.y = HERO_Y;
    EXPECT_EQ(update_play_field(false), 1);
    EXPECT_EQ(player.state, ACTOR_FINISHED);
    EXPECT_EQ(player.hp, 0);
    EXPECT_EQ(tether_state, TETHER_LOST);
    EXPECT_EQ(running_blasts(), 8);
    EXPECT_EQ(times_played("p_dead.wav"), 1);
    EXPECT_EQ(times_played("p_damage.wav"), 0);

    // afterwards hero and ball move on, hit nothing and the result stays 0
    int32_t ax = p_weapon.ax;
    EXPECT_EQ(update_play_field(false), 0);
    EXPECT_EQ(p_weapon.ax, ax);
    EXPECT_EQ(player.state, ACTOR_FINISHED);

    place_player(true);
    weapon_d.x = HERO_X + 20 * SUBPIXELS_PER_PIXEL; // touching only
    EXPECT_EQ(update_play_field(false), 0);
    EXPECT_EQ(player.hp, 20);
}

// With the Moon aid a touch of the circling body costs 8 hit points once, however long it lasts;
// the next touch costs 8 more, and a touch that takes the last points loses the hero as any hit does.
TEST_F(Player, WithTheMoonAidATouchCostsHitPointsOnce)
{
    assist_soft_moon = 1;
    boss_stage = true;
    init_boss();
    place_player(true);
    auto frame_with_moon = [](bool touching) {
        weapon_d.x = HERO_X + (touching ? 10 : 60) * SUBPIXELS_PER_PIXEL;
        weapon_d.y = HERO_Y;
        return update_play_field(false);
    };
    const bool touches[] = {true, true, true, false, true, false};
    const int hp_after[] = {12, 12, 12, 12, 4, 4};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(frame_with_moon(touches[i]), FIELD_GOES_ON) << "frame " << i;
        EXPECT_EQ(player.hp, hp_after[i]) << "frame " << i;
        EXPECT_EQ(player.state, ACTOR_ACTIVE);
    }
    EXPECT_EQ(times_played("p_damage.wav"), 2);
    EXPECT_EQ(frame_with_moon(true), FIELD_PLAYER_LOST);
    EXPECT_EQ(player.hp, 0);
    reset_assist_module();
}

// With hits that cost nothing the hero still flashes and cries out at a hit, keeps every point,
// and the circling body's touch is one such hit, however long it lasts.
TEST_F(Player, WithHitsThatCostNothingTheHeroKeepsHisHitPoints)
{
    assist_more_hp = ASSIST_HP_UNHURT;
    place_player(true);
    EXPECT_EQ(player.hp, 20);
    EXPECT_EQ(player.max_hp, 20);
    std::string map;
    for (int i = 0; i < BLOCK_COUNT; i++) map += i == 0 || i == 130 ? "1," : "255,"; // one to fall, one left
    parse_stage_map(map.data(), map.size());
    blocks[0].state = ACTOR_FINISHED; // a falling block lands on him
    blocks[0].x = HERO_X;
    blocks[0].y = HERO_Y;
    EXPECT_EQ(update_play_field(false), FIELD_GOES_ON);
    EXPECT_EQ(player.hp, 20);
    EXPECT_EQ(blocks[0].state, ACTOR_FREE);
    EXPECT_EQ(running_blasts(), 4);
    EXPECT_EQ(times_played("p_damage.wav"), 1);

    boss_stage = true;
    init_boss();
    place_player(true);
    const bool touches[] = {true, true, false, true};
    for (bool touching : touches) {
        weapon_d.x = HERO_X + (touching ? 10 : 60) * SUBPIXELS_PER_PIXEL;
        weapon_d.y = HERO_Y;
        EXPECT_EQ(update_play_field(false), FIELD_GOES_ON);
        EXPECT_EQ(player.hp, 20);
        EXPECT_EQ(player.state, ACTOR_ACTIVE);
    }
    EXPECT_EQ(times_played("p_damage.wav"), 3); // the first hit and two touches
    reset_assist_module();
}

// The ball is put 7 px under the block at (112, 120) and rises into it this frame.
static void ball_rising_into_the_last_block()
{
    std::string map;
    for (int i = 0; i < 132; i++) map += i == 126 ? "0," : "255,"; // column 5, row 11
    parse_stage_map(map.data(), map.size());
    p_weapon.x = HERO_X;
    p_weapon.y = 30720 + 1792;
    p_weapon.vy = -600;
}

TEST_F(Player, BlockClearWinsOverTheHeroLostInTheSameFrame)
{
    ball_rising_into_the_last_block();
    Actor& falling = blocks[0];
    falling = box_at(HERO_X, HERO_Y, 12, 6);
    falling.state = ACTOR_FINISHED;
    player.hp = 2;
    EXPECT_EQ(update_play_field(false), 4);
    EXPECT_EQ(player.state, ACTOR_FINISHED);
    EXPECT_EQ(p_weapon.y, 30720 + 1536); // bounced 6 px under the block
    EXPECT_EQ(p_weapon.vy, 586);
    EXPECT_EQ(score, 10);
}

TEST_F(Player, BlockClearWinsOverTheWeaponExpired)
{
    ball_rising_into_the_last_block();
    blocks[126 % 11 * 12 + 126 / 11].hp = 0; // already broken, falls in this frame's update
    p_weapon.hp = 1;
    p_weapon.y = HERO_Y - 46081;
    EXPECT_EQ(update_play_field(false), 4);
    EXPECT_EQ(p_weapon.hp, 0);
}

TEST_F(Player, BossClearWinsOverTheHeroLost)
{
    boss_stage = true;
    init_boss();
    boss.hp = 2;
    p_weapon.x = boss.x;
    p_weapon.y = boss.y + 30 * SUBPIXELS_PER_PIXEL + 300; // rising into the boss's underside
    p_weapon.vy = -700;
    weapon_a[7] = box_at(HERO_X, HERO_Y, 2, 2);
    player.hp = 1;
    EXPECT_EQ(update_play_field(false), 5);
    EXPECT_EQ(player.state, ACTOR_FINISHED);
    EXPECT_EQ(boss.hp, 0);
    EXPECT_EQ(boss.state, ACTOR_FINISHED);
}

TEST_F(Player, ComboRunsDownOncePerFieldUpdate)
{
    combo = 3;
    combo_timer = 2;
    update_play_field(false);
    EXPECT_EQ(combo_timer, 1);
    update_play_field(false);
    EXPECT_EQ(combo, 0);
}

struct PlayerDrawing : Player {
    unsigned bg, light;
    void SetUp() override
    {
        Player::SetUp();
        bg = COLOR_BG = pf_color(47, 45, 38);
        light = COLOR_LIGHT = pf_color(220, 211, 186);
        dir.write("image/p_weapon.bmp", bmp_bytes(32, 8, [](int x, int) { return x < 8 ? 0x00FC00u : 0xF80000u; }));
        load_assets(PLAYER_ASSETS, ASSETS_PICTURES);
    }
};

TEST_F(PlayerDrawing, SpareWeaponMarks)
{
    const unsigned green = pf_color(0, 0xFC, 0);
    struct Case { int stock; int marks; } cases[] = {{3, 2}, {2, 1}, {1, 0}};
    for (const Case& c : cases) {
        p_weapon.hp = c.stock;
        pf_clear_draw_screen();
        draw_player_gauges();
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(pixel_at(244 + 16 * i, 164) == green, i < c.marks) << "stock " << c.stock << " mark " << i;
            EXPECT_EQ(pixel_at(251 + 16 * i, 171) == green, i < c.marks) << "stock " << c.stock << " mark " << i;
        }
    }
}

TEST_F(PlayerDrawing, HitPointGaugeLengthAndBlink)
{
    pf_clear_draw_screen();
    draw_player_gauges();
    EXPECT_EQ(pixel_at(275, 180), bg);
    EXPECT_EQ(pixel_at(317, 186), bg); // 276 + 42, right edge exclusive
    EXPECT_EQ(pixel_at(318, 186), 0);
    EXPECT_EQ(pixel_at(317, 187), 0);

    player.hp = 4;
    std::string seen;
    for (int frame = 0; frame < 16; frame++) {
        blink_gauges();
        pf_clear_draw_screen();
        draw_player_gauges();
        EXPECT_EQ(pixel_at(284, 183), 0); // 276 + 4 * 42 / 20 = 284, exclusive
        seen += pixel_at(282, 183) == light ? 'L' : pixel_at(282, 183) == bg ? 'b' : '?';
    }
    EXPECT_EQ(seen, "bbbLLLLbbbbLLLLb");
    player.state = ACTOR_FINISHED;
    pf_clear_draw_screen();
    draw_player_gauges();
    EXPECT_EQ(pixel_at(275, 180), 0);
}

// With twice the hit points the gauge is as long when full and blinks from the same share of it;
// the fourth ball of the spare aid shows as a third mark.
TEST_F(PlayerDrawing, TheAidsFitTheSameGaugeAndMarks)
{
    assist_more_hp = 1;
    assist_spare = 1;
    place_player(true);
    pf_clear_draw_screen();
    draw_player_gauges();
    EXPECT_EQ(pixel_at(317, 186), bg); // full: as long as 20 of 20
    EXPECT_EQ(pixel_at(318, 186), 0);
    const unsigned green = pf_color(0, 0xFC, 0);
    for (int i = 0; i < 3; i++) EXPECT_EQ(pixel_at(244 + 16 * i, 164), green) << "mark " << i;

    struct Case { int hp, end; bool blinks; } cases[] = {
        {20, 297, false}, // 276 + 20 * 42 / 40, exclusive
        {9, 285, false},
        {8, 284, true},   // the same share as 4 of 20
        {1, 277, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        player.hp = c.hp;
        hp_blink = 0;
        std::string seen;
        for (int frame = 0; frame < 8; frame++) {
            blink_gauges();
            pf_clear_draw_screen();
            draw_player_gauges();
            EXPECT_EQ(pixel_at(c.end - 1, 183) != 0, true);
            EXPECT_EQ(pixel_at(c.end, 183), 0);
            seen += pixel_at(c.end - 1, 183) == light ? 'L' : 'b';
        }
        EXPECT_EQ(seen, c.blinks ? "bbbLLLLb" : "bbbbbbbb");
    }
    reset_assist_module();
}

TEST_F(PlayerDrawing, TetherGaugeAndLineTurnRedWhileOverStretched)
{
    tether_length = 46080;
    tether_blink = 0;
    p_weapon.y = HERO_Y - 30 * SUBPIXELS_PER_PIXEL;
    pf_clear_draw_screen();
    draw_player_gauges();
    draw_player();
    EXPECT_EQ(pixel_at(317, 200), bg);
    EXPECT_EQ(pixel_at(318, 200), 0);
    EXPECT_EQ(pixel_at(112, 170), light);

    tether_blink = 4;
    pf_clear_draw_screen();
    draw_player_gauges();
    draw_player();
    EXPECT_EQ(pixel_at(317, 200), light);
    EXPECT_EQ(pixel_at(112, 170), pf_color(255, 0, 0));

    tether_state = TETHER_BROKEN;
    pf_clear_draw_screen();
    draw_player_gauges();
    draw_player();
    EXPECT_EQ(pixel_at(275, 200), 0);
    EXPECT_EQ(pixel_at(112, 170), 0);
}

} // namespace

namespace {

// A stage played by a pointer sweeping to and fro and up and down: the ball swings up and breaks blocks.
TEST_F(Player, SweepingPointerBreaksTheWall)
{
    std::string map;
    for (int i = 0; i < BLOCK_COUNT; i++) map += i < 66 ? "255," : i % 7 == 0 ? "4," : "0,";
    parse_stage_map(map.data(), map.size());
    int result = 0, frame = 0;
    for (; frame < 3000 && result != 4; frame++) {
        int phase = frame % 400;
        hl_set_mouse(phase < 200 ? 40 + phase * 3 / 4 : 190 - (phase - 200) * 3 / 4, frame / 100 % 2 ? 144 : 223);
        result = update_play_field(true);
        ASSERT_NE(result, 1) << "frame " << frame;
        if (result == 2) { // put the ball back as the weapon-lost event does
            p_weapon.x = player.x;
            p_weapon.y = player.y - 4096;
            p_weapon.vx = p_weapon.vy = p_weapon.ax = p_weapon.ay = 0;
            tether_state = TETHER_ATTACHED;
        }
        ASSERT_GE(tether_length, 0);
        ASSERT_LE(tether_length, 46080);
    }
    int standing = 0;
    for (const Actor& b : blocks) standing += b.state == ACTOR_ACTIVE && b.kind != BLOCK_KIND_GUARD;
    EXPECT_GT(score, 0);
    EXPECT_LT(standing, 57); // of 57 breakable blocks
    EXPECT_EQ(p_weapon.hp, 3); // the stock flag kept the stock
}

} // namespace
