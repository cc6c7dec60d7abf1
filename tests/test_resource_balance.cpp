// test_resource_balance.cpp -- a long game returns every picture, sound and font it takes, and its memory stays flat.
#include "game_walk.h"
#include "play/blocks.h"
#include "play/player.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include <cstdio>
#include <malloc.h>
#include <gtest/gtest.h>

namespace {

long resident_kb()
{
    long pages_total = 0, pages_resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
    std::fclose(f);
    return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes handed out by malloc and not yet freed, in the heap and in mapped blocks.
long heap_in_use()
{
    struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

enum { ROUNDS = 2 };

struct Sample {
    int scene, se, images, sounds, fonts;
    long rss_kb, heap;
    size_t played; // sounds in the headless log, whose own memory grows with it
};

// Two rounds of: the title opens the settings twice, switching sound effects off and then on
// again, and applies each time; a new game; ten stages played, lost and cleared by turns, each
// loss continued, the tenth leading back to the title. The figures are taken at the 30th frame
// of every visit of the title, the stage intro and the play scene: each scene must hold the
// same handles on every visit with the same sound setting. (The game-over screen frees every
// picture and sound when it begins, so a stage that is cleared, not lost, is where a
// forgotten handle would pile up.)
TEST(ResourceBalance, LongGameGivesBackEveryHandleAtEachVisit)
{
    TempDir dir;
    write_game_folder(dir, ASSETS_GOOD);
    SceneWalk walk;
    std::vector<Sample> titles, samples;
    int plays = 0;                // in this round
    bool se_switched = false;     // in this config visit
    int rc = run_game(dir.path, 60000, [&](int) {
        int f = walk.frame();
        int visit = walk.visit();
        if (f == 30) {
            samples.push_back({scene_no, se_flag, hl_live_images(), hl_live_sounds(), hl_live_fonts(), resident_kb(), heap_in_use(), hl_sounds_played().size()});
            if (scene_no == SCENE_TITLE) titles.push_back(samples.back());
        }
        switch (scene_no) {
        case SCENE_TITLE:
            if (titles.size() == 3 * ROUNDS + 1) hl_set_escape(true);
            if (walk.can_click() && f >= 60) {
                if (visit % 3 == 0) {
                    plays = 0;
                    walk.click(TITLE_NEW_GAME_X, TITLE_NEW_GAME_Y);
                } else {
                    se_switched = false;
                    walk.click(TITLE_CONFIG_X, TITLE_CONFIG_Y);
                }
            }
            break;
        case SCENE_CONFIG:
            if (walk.can_click() && f >= 10) {
                walk.click(CONFIG_ENTRY_X, se_switched ? CONFIG_APPLY_Y : CONFIG_SE_Y);
                se_switched = true;
            }
            break;
        case SCENE_PLAY:
            if (f == 60) { // clear the first play, lose the second, and so on
                if (plays % 2) {
                    player.hp = 0;
                } else {
                    for (Actor& b : blocks)
                        if (b.state == ACTOR_ACTIVE && b.kind != BLOCK_KIND_GUARD) b.hp = 0;
                }
                plays++;
            }
            break;
        case SCENE_GAME_OVER:
            if (walk.can_click() && f >= 10) {
                if (plays < 10) walk.click(GAMEOVER_CONTINUE_X, GAMEOVER_CONTINUE_Y);
                else walk.click(GAMEOVER_TITLE_X, GAMEOVER_TITLE_Y);
            }
            break;
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(hl_messages().empty());
    ASSERT_EQ(titles.size(), 3 * ROUNDS + 1) << walk.describe();
    EXPECT_EQ(walk.visit_count[SCENE_PLAY], 10 * ROUNDS) << walk.describe();

    for (size_t i = 0; i < titles.size(); i++) {
        const Sample& t = titles[i];
        std::printf("title visit %zu: se %d, %d images, %d sounds, %d fonts, %ld kB resident, %ld bytes in use, %zu played\n", i + 1, t.se,
                    t.images, t.sounds, t.fonts, t.rss_kb, t.heap, t.played);
    }
    for (const Sample& s : samples) {
        const Sample* first = &s;
        for (const Sample& earlier : samples)
            if (earlier.scene == s.scene && earlier.se == s.se) {
                first = &earlier;
                break;
            }
        EXPECT_EQ(s.images, first->images) << "scene " << s.scene << ", se " << s.se;
        EXPECT_EQ(s.sounds, first->sounds) << "scene " << s.scene << ", se " << s.se;
        EXPECT_EQ(s.fonts, 3) << "scene " << s.scene;
    }
    EXPECT_EQ(titles[1].se, 0);
    EXPECT_EQ(titles[6].se, 1);
    // After the first round has warmed the caches, a round of ten stages leaves (apart from
    // the headless log of played sounds) a few kilobytes more in use at most; a tune or a
    // picture forgotten on every stage would leave far more. Resident memory moves by whole
    // pages as buffers are first touched, so only a gross growth is caught there.
    // (AddressSanitizer keeps freed memory in quarantine, so there the figures mean nothing.)
    const Sample& warm = titles[3];
    const Sample& last = titles.back();
    std::printf("second round: %+ld bytes in use, %+ld kB resident\n", last.heap - warm.heap, last.rss_kb - warm.rss_kb);
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LE(last.heap - warm.heap, 64 * 1024) << "memory in use grew over the second round";
    EXPECT_LE(last.rss_kb - warm.rss_kb, 4 * 1024) << "resident memory grew over the second round";
#endif
}

} // namespace
