// test_field_media.cpp -- every play-field loader cuts its sheets, deletes them, and its release frees all it made.
#include "field_fixture.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "play/blast.h"
#include "frame/settings.h"

namespace {

struct FieldMedia : FieldTest {};

TEST_F(FieldMedia, LoadersAndReleasesBalance)
{
    // Flat grey sheets: the loaders are checked on sizes and counts, not on pixels.
    auto sheet = [](int w, int h) { return bmp_bytes(w, h, [](int, int) { return 0x808080u; }); };
    dir.write("image/block.bmp", sheet(96, 40));
    dir.write("image/player.bmp", sheet(128, 16));
    dir.write("image/p_weapon.bmp", sheet(32, 8));
    dir.write("image/arrow.bmp", sheet(64, 32));
    dir.write("image/boss.bmp", sheet(96, 80));
    dir.write("image/boss_weapon.bmp", sheet(48, 16));
    dir.write("image/ef_blast.bmp", sheet(16, 64));

    // Each count is what a loader leaves live after cutting its sheets; the player's 8 + 4 + 2
    // makes 14 images.
    struct Case { const char* name; const AssetList& assets; int images, sounds; } cases[] = {
        {"blocks", BLOCK_ASSETS, 30, 3},
        {"player", PLAYER_ASSETS, 8 + 4 + 2, 3},
        {"boss", BOSS_ASSETS, 6, 8},
        {"blasts", BLAST_ASSETS, 4, 0},
    };
    // Each case runs with sound effects on, then off; with se_flag at 0 no loader may add a sound.
    for (int se : {1, 0}) {
        se_flag = se;
        for (const Case& c : cases) {
            // Counts taken before each load make the checks deltas, so earlier cases' leftovers do
            // not affect later ones.
            int images = hl_live_images(), sounds = hl_live_sounds();
            load_assets(c.assets);
            EXPECT_EQ(hl_live_images() - images, c.images) << c.name; // the sheets are gone again
            EXPECT_EQ(hl_live_sounds() - sounds, se ? c.sounds : 0) << c.name;
            release_assets(c.assets);
            // Back to the starting counts means the release freed everything the loader made.
            EXPECT_EQ(hl_live_images(), images) << c.name;
            EXPECT_EQ(hl_live_sounds(), sounds) << c.name;
        }
    }
}

} // namespace
