// test_boss.cpp -- the boss's weapon phases and fire intervals, its shots, the orbit of weapon d, its fall.
#include "field_fixture.h"
#include "play/boss.h"
#include "play/p_weapon.h"
#include "play/blast.h"
#include "frame/colors_fonts.h"

namespace {

// Fixture helpers that count shots in flight and active blasts, and measure a weapon's fire
// interval.
struct Boss : BossFieldTest {
    static int in_flight(const Actor* shots)
    {
        int n = 0;
        for (int i = 0; i < SHOT_SLOTS; i++) n += shots[i].state == ACTOR_ACTIVE;
        return n;
    }
    static int running_blasts()
    {
        int n = 0;
        for (const Actor& b : blast_pool) n += b.state == ACTOR_ACTIVE;
        return n;
    }
    // Frames between two shots of the weapon whose timer this is, at the boss's hit points.
    static int interval(int* timer)
    {
        *timer = 0;
        update_boss(); // fires now
        int frames = 0, last = *timer;
        do {
            last = *timer;
            update_boss();
            frames++;
        } while (*timer <= last && frames < 1000);
        return frames;
    }
};

// What the set-up means in play: where the ball meets the boss, how many hits bring it down,
// where weapon d's orbit starts, and that its shield never wears out.
TEST_F(Boss, SetUp)
{
    EXPECT_EQ(boss.state, ACTOR_ACTIVE);
    EXPECT_EQ(boss.x, FIELD_CENTRE_X);
    EXPECT_EQ(boss.old_x, boss.x); // a bounce in the first frame sees it standing still
    EXPECT_EQ(boss.old_y, boss.y);
    // A 6 x 6 ball meets the boss up to 29 px from its centre on either axis, but not at 30 px.
    struct Reach { int dx, dy; bool meets; } reaches[] = {
        {29, 0, true}, {30, 0, false}, {-29, 0, true}, {-30, 0, false},
        {0, 29, true}, {0, 30, false}, {0, -29, true}, {0, -30, false},
    };
    for (const Reach& r : reaches) {
        Actor ball = box_at(boss.x + r.dx * SUBPIXELS_PER_PIXEL, boss.y + r.dy * SUBPIXELS_PER_PIXEL, 6, 6);
        EXPECT_EQ(actors_overlap(boss, ball), r.meets) << r.dx << ", " << r.dy;
    }

    // thirty hits of the ball bring it down, twenty-nine do not
    weapon_d.state = ACTOR_FREE; // out of the way of the ball
    for (int hit = 1; hit <= 30; hit++) {
        Actor ball = box_at(boss.x, boss.y + 29 * SUBPIXELS_PER_PIXEL, 6, 6);
        ball.vy = -256;
        p_weapon_hit_boss_stage(ball);
        timer_a = timer_b = timer_c = 1000; // no shots in the way
        // update_boss returns true once the boss is destroyed, and here that is only on the 30th
        // hit.
        EXPECT_EQ(update_boss(), hit == 30) << "hit " << hit;
    }

    // weapon d's orbit starts at the boss's right, 144 px out, and no number of hits wears it out
    init_boss();
    // 14 hit points is within the band where weapon d runs, as the phase table below shows.
    boss.hp = 14;
    timer_a = timer_b = timer_c = 1000;
    update_boss();
    EXPECT_NEAR(weapon_d.x - boss.x, 144 * SUBPIXELS_PER_PIXEL, 256);
    EXPECT_NEAR(weapon_d.y - boss.y, 0, 3 * SUBPIXELS_PER_PIXEL);
    int shield = weapon_d.hp;
    // A hundred hits leave weapon d's hit points and state unchanged.
    for (int hit = 0; hit < 100; hit++) {
        Actor ball = box_at(weapon_d.x, weapon_d.y, 6, 6);
        p_weapon_hit_boss_stage(ball);
    }
    EXPECT_EQ(weapon_d.hp, shield);
    EXPECT_EQ(weapon_d.state, ACTOR_ACTIVE);
}

TEST_F(Boss, WeaponPhasesFollowHitPoints)
{
    // Weapon b joins below 45 hit points, c below 30 and d below 15: a timer set to 5 only changes
    // if that weapon's update ran, and d's angle is 91 after its first step.
    struct Case { int hp; bool b, c, d; } cases[] = {
        {60, false, false, false}, {45, false, false, false}, {44, true, false, false}, {30, true, false, false},
        {29, true, true, false}, {15, true, true, false}, {14, true, true, true}, {1, true, true, true},
    };
    for (const Case& c : cases) {
        init_boss();
        boss.hp = c.hp;
        timer_b = timer_c = 5;
        update_boss();
        EXPECT_EQ(timer_b != 5, c.b) << c.hp;
        EXPECT_EQ(timer_c != 5, c.c) << c.hp;
        EXPECT_EQ(weapon_d_angle == 91, c.d) << c.hp;
        EXPECT_EQ(weapon_d.x != FIELD_CENTRE_X, c.d) << c.hp;
    }
}

TEST_F(Boss, FireIntervals)
{
    // Weapon a's interval falls by 40 frames per 15 hit points lost (201, 161, 121, 81, 41); b's
    // falls from 101 to 51 below 30, and c's stays 71.
    struct Case { char weapon; int hp, frames; } cases[] = {
        {'a', 60, 201}, {'a', 59, 161}, {'a', 45, 161}, {'a', 44, 121}, {'a', 30, 121},
        {'a', 29, 81}, {'a', 15, 81}, {'a', 14, 41}, {'a', 1, 41},
        {'b', 44, 101}, {'b', 30, 101}, {'b', 29, 51}, {'b', 1, 51},
        {'c', 29, 71}, {'c', 1, 71},
    };
    for (const Case& c : cases) {
        init_boss();
        boss.hp = c.hp;
        int* timer = c.weapon == 'a' ? &timer_a : c.weapon == 'b' ? &timer_b : &timer_c;
        EXPECT_EQ(interval(timer), c.frames) << c.weapon << " at " << c.hp;
    }
}

TEST_F(Boss, FirstShotsOfTheFirstFightAndTimersCarriedOver)
{
    // After reset_boss_module, each weapon's first shot comes after the given number of updates,
    // found by waiting for a shot in flight.
    struct Case { int hp; Actor* shots; int first; } cases[] = {
        {60, weapon_a, 41}, {44, weapon_b, 61}, {29, weapon_c, 201},
    };
    for (const Case& c : cases) {
        reset_boss_module();
        init_boss();
        boss.hp = c.hp;
        int frame = 0;
        while (in_flight(c.shots) == 0 && frame < 500) {
            update_boss();
            frame++;
        }
        EXPECT_EQ(frame, c.first) << c.hp;
    }
    // init_boss leaves the three timers and boss_blast_count as they were, so a new fight keeps
    // them.
    timer_a = 7;
    timer_b = 8;
    timer_c = 9;
    boss_blast_count = 3;
    init_boss();
    EXPECT_EQ(timer_a, 7);
    EXPECT_EQ(timer_b, 8);
    EXPECT_EQ(timer_c, 9);
    EXPECT_EQ(boss_blast_count, 3);
}

TEST_F(Boss, FullShotArrayFiresOnceASlotIsFree)
{
    // Every slot holds an active 2 x 2 shot, so weapon a has nowhere to fire.
    for (Actor& s : weapon_a) s = box_at(0, 0, 2, 2);
    timer_a = 0;
    update_boss();
    update_boss();
    // With no free slot the timer keeps counting past 0 (0, -1, -2) and firing is tried again each
    // frame, without a sound.
    EXPECT_EQ(timer_a, -2); // tried again every frame
    EXPECT_EQ(times_played("enemy_wa.wav"), 0);
    weapon_a[10] = Actor{};
    // Once slot 10 is free the shot fires at once, resets the timer, plays its sound and starts a
    // blast.
    update_boss();
    EXPECT_EQ(timer_a, 200);
    EXPECT_EQ(times_played("enemy_wa.wav"), 1);
    EXPECT_EQ(weapon_a[10].state, ACTOR_ACTIVE);
    EXPECT_EQ(weapon_a[10].hit_w, 2);
    EXPECT_EQ(weapon_a[10].w, 6);
    EXPECT_EQ(running_blasts(), 1);
}

TEST_F(Boss, ShotsStartAsTheirTablesSay)
{
    // Weapon a's possible start offsets from the boss, in sub-pixels; 200 rounds make it near
    // certain that each one is seen.
    const int32_t muzzles[5][2] = {{-512, 768}, {-5120, -3584}, {-6656, 4096}, {2048, -1536}, {4864, 6912}};
    bool seen[5] = {};
    for (int n = 0; n < 200; n++) {
        timer_a = timer_b = timer_c = 0;
        // Emptying every slot puts each weapon's new shot in slot 0.
        for (int i = 0; i < SHOT_SLOTS; i++) weapon_a[i] = weapon_b[i] = weapon_c[i] = Actor{};
        clear_blasts();
        create_weapon_a();
        create_weapon_b();
        create_weapon_c();
        const Actor &a = weapon_a[0], &b = weapon_b[0], &c = weapon_c[0];
        int muzzle = -1;
        for (int m = 0; m < 5; m++)
            if (a.x - boss.x == muzzles[m][0] && a.y - boss.y == muzzles[m][1]) muzzle = m;
        ASSERT_NE(muzzle, -1) << a.x - boss.x << "," << a.y - boss.y;
        seen[muzzle] = true;
        EXPECT_TRUE(a.vx >= -80 && a.vx <= 80 && a.vy >= 80 && a.vy <= 160);
        EXPECT_TRUE(std::abs(b.x - boss.x) <= 5888 && std::abs(b.y - boss.y) <= 5888);
        EXPECT_TRUE(b.vx >= -64 && b.vx <= 64);
        EXPECT_EQ(b.vy, -128);
        EXPECT_EQ(b.ay, 16);
        EXPECT_TRUE(std::abs(c.x - boss.x) <= 5888 && std::abs(c.y - boss.y) <= 5888);
        EXPECT_TRUE(c.vx >= -64 && c.vx <= 64 && c.vy >= 64 && c.vy <= 128);
        // Weapon a starts one blast, b starts two and c starts four.
        EXPECT_EQ(running_blasts(), 1 + 2 + 4);
        EXPECT_EQ(timer_b, 150); // (60 / 30 + 1) * 50
        EXPECT_EQ(timer_c, 70);
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_EQ(times_played("enemy_wb.wav"), 200);
    EXPECT_EQ(times_played("enemy_wc.wav"), 200);
}

TEST_F(Boss, ShotsMoveAndLeaveOnlyBelowTheScreen)
{
    timer_b = 0;
    create_weapon_b();
    // Weapon b's vy rises from -128 by its ay of 16 per move, reaching 0 after 8 moves (8 * 16 =
    // 128), while anim grows by 8 per move.
    for (int i = 0; i < 8; i++) move_weapon_b();
    EXPECT_EQ(weapon_b[0].vy, 0); // rising, then falling
    EXPECT_EQ(weapon_b[0].anim, 64);

    // A shot far off the left edge stays in flight: at exactly y 65536 it is still active, and
    // only the next move, which takes it past, frees it.
    weapon_a[3] = box_at(-90000, 65536 - 100, 2, 2); // far off the left edge
    weapon_a[3].vy = 100;
    move_weapon_a();
    EXPECT_EQ(weapon_a[3].state, ACTOR_ACTIVE);
    EXPECT_EQ(weapon_a[3].y, 65536);
    move_weapon_a();
    EXPECT_EQ(weapon_a[3].state, ACTOR_FREE);
}

TEST_F(Boss, ShotsHurtTheHero)
{
    Actor hero = box_at(20000, 50000, 12, 12);
    hero.hp = 20;
    weapon_a[0] = box_at(20000, 50000, 2, 2);
    weapon_a[63] = box_at(20000 + 1792, 50000, 2, 2);   // 7 px apart: touching only
    // One sub-pixel closer than the 7 px shot above, so this one overlaps.
    weapon_a[5] = box_at(20000 + 1791, 50000, 2, 2);
    weapon_b[2] = box_at(20000, 50000 - 3000, 6, 12);
    weapon_c[4] = box_at(20000 - 3000, 50000, 12, 12);
    weapon_a_hit_player(hero);
    weapon_b_hit_player(hero);
    weapon_c_hit_player(hero);
    // A shot of weapon a costs 1 hit point, b costs 2 and c costs 4, and every shot that hits is
    // freed.
    EXPECT_EQ(hero.hp, 20 - 1 - 1 - 2 - 4);
    EXPECT_EQ(in_flight(weapon_a), 1);
    EXPECT_EQ(weapon_a[63].state, ACTOR_ACTIVE);
    EXPECT_EQ(in_flight(weapon_b), 0);
    EXPECT_EQ(in_flight(weapon_c), 0);

    // A finished hero takes no hits from weapon c, and the shot stays in flight.
    hero.state = ACTOR_FINISHED;
    weapon_c[4] = box_at(20000, 50000, 12, 12);
    weapon_c_hit_player(hero);
    EXPECT_EQ(weapon_c[4].state, ACTOR_ACTIVE);
}

TEST_F(Boss, WeaponDOrbit)
{
    boss.hp = 14;
    timer_a = timer_b = timer_c = 1000;
    update_boss();
    EXPECT_EQ(weapon_d_angle, 91);
    // old_x still holds the centre, where d stood before its first orbit step.
    EXPECT_EQ(weapon_d.old_x, FIELD_CENTRE_X);

    // The angle advances before the position is set, so 359 gives the bottom of the circle: boss y
    // of 48 px plus the 144 px radius is 192 px.
    weapon_d_angle = 359;
    update_boss();
    EXPECT_EQ(weapon_d.x, FIELD_CENTRE_X);
    EXPECT_EQ(weapon_d.y, 49152); // straight below at 192 px

    weapon_d_angle = 179;
    update_boss();
    EXPECT_EQ(weapon_d.x, FIELD_CENTRE_X);
    EXPECT_EQ(weapon_d.y, 12288 - 36864 + 1); // truncated toward zero: -24575.99 -> -24575

    // The sound plays when the angle reaches 240: 238 to 239 is silent and 239 to 240 plays, and
    // it takes a full 360 steps to play again.
    weapon_d_angle = 238;
    update_boss();
    EXPECT_EQ(times_played("enemy_wd.wav"), 0);
    update_boss();
    EXPECT_EQ(weapon_d_angle, 240);
    EXPECT_EQ(times_played("enemy_wd.wav"), 1);
    for (int i = 0; i < 359; i++) update_boss();
    EXPECT_EQ(times_played("enemy_wd.wav"), 1);
    update_boss();
    EXPECT_EQ(times_played("enemy_wd.wav"), 2);
}

TEST_F(Boss, ShakeAfterAHit)
{
    // The shake counts down one per update, and while it lasts each offset is -256, 0 or 256 (one
    // pixel either way).
    boss.shake = 10;
    timer_a = 1000;
    for (int i = 0; i < 10; i++) {
        update_boss();
        EXPECT_TRUE(boss_shake_x == -256 || boss_shake_x == 0 || boss_shake_x == 256);
        EXPECT_TRUE(boss_shake_y == -256 || boss_shake_y == 0 || boss_shake_y == 256);
    }
    EXPECT_EQ(boss.shake, 0);
    boss_shake_x = 256;
    update_boss();
    EXPECT_EQ(boss_shake_x, 256); // kept once the shake is over
    EXPECT_EQ(boss.x, FIELD_CENTRE_X);
}

TEST_F(Boss, DestructionBurstsOnlyInTheFirstFightOfARun)
{
    // A shot in flight, to show that shots stop moving once the boss is destroyed.
    weapon_a[0] = box_at(1000, 2000, 2, 2);
    weapon_a[0].vy = 100;
    boss.hp = 0;
    EXPECT_TRUE(update_boss());
    EXPECT_EQ(boss.state, ACTOR_FINISHED);
    // In the first fight, destruction starts a full burst of 32 blasts and a count of 20 further
    // frames.
    EXPECT_EQ(running_blasts(), 32);
    EXPECT_EQ(boss_blast_count, 20);
    // Over the next 20 updates the boss jitters within 4 px of (112, 48) px while the count runs
    // down; moving the blasts lets the 16-update bursts run out.
    for (int frame = 2; frame <= 21; frame++) {
        EXPECT_TRUE(update_boss());
        EXPECT_GE(boss.x, 108 * SUBPIXELS_PER_PIXEL);
        EXPECT_LE(boss.x, 116 * SUBPIXELS_PER_PIXEL);
        EXPECT_GE(boss.y, 44 * SUBPIXELS_PER_PIXEL);
        EXPECT_LE(boss.y, 52 * SUBPIXELS_PER_PIXEL);
        move_blasts();
    }
    EXPECT_EQ(boss_blast_count, 0);
    EXPECT_EQ(running_blasts(), 0);
    update_boss(); // below 0: a burst of 8..12 and a new count
    EXPECT_GE(running_blasts(), 8);
    EXPECT_LE(running_blasts(), 12);
    EXPECT_GE(boss_blast_count, 10);
    EXPECT_LE(boss_blast_count, 20);
    EXPECT_EQ(weapon_a[0].y, 2000); // the shots in flight stand still
    EXPECT_EQ(weapon_d.x, FIELD_CENTRE_X);

    // the next fight of the same run
    clear_blasts();
    init_boss();
    boss.hp = -3;
    int count = boss_blast_count;
    EXPECT_TRUE(update_boss());
    EXPECT_EQ(running_blasts(), 0);
    EXPECT_EQ(boss_blast_count, count - 1);
}

TEST_F(Boss, GaugeAndShakenDrawing)
{
    // The gauge is drawn in COLOR_BG, so that colour marks its pixels.
    COLOR_BG = pf_color(47, 45, 38);
    pf_clear_draw_screen();
    draw_boss_hp();
    EXPECT_EQ(pixel_at(227, 52), COLOR_BG);
    EXPECT_EQ(pixel_at(316, 58), COLOR_BG); // 228 + 89, right edge exclusive
    EXPECT_EQ(pixel_at(317, 58), 0);
    // With 0 hit points the gauge area stays unpainted.
    boss.hp = 0;
    pf_clear_draw_screen();
    draw_boss_hp();
    EXPECT_EQ(pixel_at(227, 52), 0);

    release_assets(BOSS_ASSETS);
    // The first 32 image columns are blue and the rest red, so the red pixels mark where the drawn
    // cell lands.
    dir.write("image/boss.bmp", bmp_bytes(96, 80, [](int x, int) { return x < 32 ? 0x0000F8u : 0xF80000u; }));
    load_assets(BOSS_ASSETS, ASSETS_PICTURES);
    const unsigned red = pf_color(0xF8, 0, 0);
    boss_shake_x = 256; // drawn 1 px to the left
    boss_shake_y = -256;
    pf_clear_draw_screen();
    draw_boss();
    // The centre (112, 48) px minus 32, shifted 1 px left by shake_x 256 and 1 px down by shake_y
    // -256, puts the cell's top-left at (79, 17) and its last column at 142.
    EXPECT_EQ(pixel_at(112 - 32 - 1, 48 - 32 + 1), red);
    EXPECT_EQ(pixel_at(112 + 32 - 2, 48 - 32 + 1), red);
    EXPECT_NE(pixel_at(112 + 32 - 1, 48 - 32 + 1), red);
    EXPECT_NE(pixel_at(112 - 32 - 1, 48 - 32), red);
}

} // namespace
