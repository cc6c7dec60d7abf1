// test_blocks.cpp -- the stage map reader, the block hits, the tile columns, the fall and block clear.
#include "field_fixture.h"
#include "play/blocks.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include <string>

namespace {

// The field in reading order (row by row, 11 to a row): '.' empty, a digit for a standing block's kind.
std::string field_text()
{
    std::string s;
    for (int i = 0; i < BLOCK_COUNT; i++) {
        // blocks is stored column by column (column * BLOCK_ROWS + row), so reading index i maps
        // to column i % 11 and row i / 11; for example i = 14 is column 3, row 1.
        const Actor& b = blocks[(i % BLOCK_COLS) * BLOCK_ROWS + i / BLOCK_COLS];
        // Only a free record shows as '.'; a finished, falling block still shows its kind.
        s += b.state == ACTOR_FREE ? '.' : char('0' + b.kind);
    }
    return s;
}

// Pads to all 132 cells with '.', so each case only lists its leading cells.
std::string padded(const std::string& head) { return head + std::string(BLOCK_COUNT - head.size(), '.'); }

// The size is passed explicitly, so an embedded NUL is part of the text rather than its end.
void parse(const std::string& text) { parse_stage_map(text.data(), text.size()); }

TEST(StageMap, TokensFillCellsInReadingOrder)
{
    reset_blocks_module();
    // Empty tokens between separators take no cell; every other token takes one, and if its
    // leading number is not 0 to 4 (255, -1, 5, overflow, no digits) that cell stays empty.
    // Leading blanks and a sign are allowed, and anything after the digits is ignored.
    struct Case { std::string text, field; } cases[] = {
        {"0,,1", "01"},
        {"4,0,0,1,1,2,1,1,0,0,4\n3,3", "4001121100433"},
        {"1,2\r\n3,4\r\n", "1234"},
        {"1,\r\n\r\n,2", "12"},       // CR LF is one line end, so blank CR LF lines take no cell
        {"1\r2", "1"},                 // a lone CR ends the number but not the token
        {"1,2\r3\r\r4", "12"},
        {"\r3,\r 2", "32"},            // before a number a lone CR is a blank
        {"1\r\r\n2", "12"},           // CR, then CR LF
        {"3\r", "3"},
        {"\n\n1\n\n,,\n2\n", "12"},
        {"255,1,255,2", ".1.2"},
        {"  3,\t2", "32"},
        {"3abc,2x", "32"},
        {"+2,-0,0003", "203"},
        {"x,1", ".1"},
        {"-1,1", ".1"},
        {"5,1", ".1"},
        {"256,1", ".1"},
        {"99999999999999999999999,1", ".1"},
        {"- 2,1", ".1"},
        {" ,1", ".1"},
        {std::string("1\0,2", 4), "12"},
        {"", ""},
        {std::string(5000, ',') + "2", "2"},
    };
    for (const Case& c : cases) {
        parse(c.text);
        // Only the first 40 characters are printed, so the 5000-comma case does not flood the log.
        EXPECT_EQ(field_text(), padded(c.field)) << '"' << c.text.substr(0, 40) << '"';
    }
}

TEST(StageMap, OnlyTheFirst132ValuesCount)
{
    reset_blocks_module();
    std::string text;
    // The first 132 values cycle through 0 to 4, and the extra 68 are 4 or 3, which would show in
    // the field if read; a line end follows every 11th value.
    for (int i = 0; i < 200; i++) text += std::to_string(i < 132 ? i % 5 : 4 - i % 2) + (i % 11 == 10 ? "\n" : ",");
    parse(text);
    std::string want;
    for (int i = 0; i < 132; i++) want += char('0' + i % 5);
    EXPECT_EQ(field_text(), want);

    // 100000 digits overflow, so the first cell is empty and the 1 lands in the second.
    parse(std::string(100000, '7') + ",1"); // one huge number: empty cell
    EXPECT_EQ(field_text(), padded(".1"));
}

TEST(StageMap, BinaryTextNeverOverruns)
{
    reset_blocks_module();
    std::string junk;
    // A fixed seed makes the junk the same on every run; each byte is bits 16 to 23 of the
    // generator state.
    uint32_t r = 12345;
    for (int i = 0; i < 20000; i++) {
        r = r * 1103515245 + 12345;
        junk += char(r >> 16);
    }
    parse(junk);
    // Whatever the bytes, each record must be either free, or active with a kind from 0 to 4.
    for (const Actor& b : blocks) EXPECT_TRUE(b.state == ACTOR_FREE || (b.state == ACTOR_ACTIVE && b.kind >= 0 && b.kind <= 4));
}

TEST(StageMap, BlockRecordsAndGeometry)
{
    reset_blocks_module();
    // Three tokens, then eleven empty ones, put the 4 at reading index 14: the line end after the
    // 2 does not move parsing to the next row.
    std::string text = "255,255,2\n";
    for (int i = 3; i < 14; i++) text += "255,";
    parse(text + "4");
    const Actor& b = blocks[2 * BLOCK_ROWS + 0]; // column 2, row 0
    EXPECT_EQ(b.state, ACTOR_ACTIVE);
    EXPECT_EQ(b.x, BLOCK_LEFT_X + 2 * BLOCK_STEP_X);
    EXPECT_EQ(b.y, BLOCK_TOP_Y);
    // The hit box (12 x 6) is smaller than the 16 x 8 draw box.
    EXPECT_EQ(b.hit_w, 12);
    EXPECT_EQ(b.hit_h, 6);
    EXPECT_EQ(b.w, 16);
    EXPECT_EQ(b.h, 8);
    // A kind 2 block starts with 3 hit points; the kind 4 below starts with 5.
    EXPECT_EQ(b.hp, 3);
    EXPECT_EQ(b.max_hp, 3);
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.alpha, 255);
    EXPECT_EQ(b.key, 1);
    EXPECT_EQ(b.anim, 0);
    const Actor& g = blocks[3 * BLOCK_ROWS + 1]; // value 14: column 3, row 1
    EXPECT_EQ(g.kind, 4);
    EXPECT_EQ(g.hp, 5);
    EXPECT_EQ(g.x, BLOCK_LEFT_X + 3 * BLOCK_STEP_X);
    EXPECT_EQ(g.y, BLOCK_TOP_Y + BLOCK_STEP_Y);
    std::string all;
    for (int i = 0; i < 132; i++) all += "0,";
    // 132 zeros reach the last record, column 10 and row 11 (10 * 12 + 11 = 131).
    parse(all);
    EXPECT_EQ(blocks[131].x, BLOCK_LEFT_X + 10 * BLOCK_STEP_X);
    EXPECT_EQ(blocks[131].y, BLOCK_TOP_Y + 11 * BLOCK_STEP_Y);
}

struct BlockField : FieldTest {
    // Each tile t gets its own red level, (t + 1) * 8, with fixed green and blue, so a drawn pixel
    // names its tile.
    static uint32_t tile_rgb(int t) { return uint32_t((t + 1) * 8) << 16 | 0x8040; }
    void write_sheet()
    {
        // A 96 x 40 sheet of 16 x 8 tiles, 6 across and 5 down, numbered 6 * row + column.
        dir.write("image/block.bmp", bmp_bytes(96, 40, [](int x, int y) { return tile_rgb(6 * (y / 8) + x / 16); }));
    }
    unsigned tile_colour(int t)
    {
        uint32_t c = tile_rgb(t);
        return pf_color(c >> 16, (c >> 8) & 255, c & 255);
    }
    void load()
    {
        write_sheet();
        load_assets(BLOCK_ASSETS);
    }
};

TEST_F(BlockField, MapFileOfTheStage)
{
    // The stage number has at least two digits in the file name: 7 reads No07, and 100 reads
    // No100.
    dir.write("stage/No07.csv", "1,2,3\n");
    dir.write("stage/No99.csv", "4\n");
    dir.write("stage/No100.csv", "0,0\n");
    stage_no = 7;
    load_stage_map();
    EXPECT_EQ(field_text(), padded("123"));
    stage_no = 99;
    load_stage_map();
    EXPECT_EQ(field_text(), padded("4"));
    stage_no = 100;
    load_stage_map();
    EXPECT_EQ(field_text(), padded("00"));

    std::string big; // far longer than any map
    for (int i = 0; i < 300000; i++) big += "1,";
    // Leading blanks and a CR LF before the first value are harmless, and a file far longer than
    // the map fills just the 132 cells.
    dir.write("stage/No01.csv", "  2\r\n" + big);
    stage_no = 1;
    load_stage_map();
    EXPECT_EQ(field_text(), "2" + std::string(131, '1'));

    // The file is read in pieces; a CR LF split between two pieces is still one line end,
    // and a lone CR at a piece's end still joins the characters around it into one token.
    for (size_t at = 500; at < 530; at++) {
        // at - 1 spaces place the 3 just before position at and the CR at position at, sweeping it
        // over positions 500 to 529.
        std::string spaces(at - 1, ' ');
        dir.write("stage/No02.csv", spaces + "3\r\n2");
        // A lone CR ends the 3 but keeps the 2 in the same token, so the 2 is dropped and the 1
        // fills the second cell.
        dir.write("stage/No03.csv", spaces + "3\r2,1");
        stage_no = 2;
        load_stage_map();
        EXPECT_EQ(field_text(), padded("32")) << "CR at " << at;
        stage_no = 3;
        load_stage_map();
        EXPECT_EQ(field_text(), padded("31")) << "CR at " << at;
    }
}

TEST_F(BlockField, MissingOrUnreadableMapIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each EXPECT_EXIT runs its block in a child process, which must exit with code 1 and print
    // the map error message on stderr.
    EXPECT_EXIT(
        {
            SetUp();
            stage_no = 3;
            load_stage_map();
        },
        ::testing::ExitedWithCode(1), "ERROR: マップファイルが開けません");
    EXPECT_EXIT(
        {
            SetUp();
            std::filesystem::create_directories(dir.file("stage/No04.csv")); // opens, but cannot be read
            stage_no = 4;
            load_stage_map();
        },
        ::testing::ExitedWithCode(1), "ERROR: マップファイルが開けません");
}

TEST_F(BlockField, NoBreakableBlockIsClearAtOnce)
{
    // A map of only guard blocks, an empty map and a map of only empty cells all leave nothing to
    // break, so the first update already reports the stage clear.
    for (const char* text : {"255,4,255,4,4", "", "255"}) {
        parse(text);
        EXPECT_TRUE(update_blocks()) << text;
    }
    parse("4,4,0");
    // One breakable kind 0 block keeps the stage from clearing.
    EXPECT_FALSE(update_blocks());
}

TEST_F(BlockField, KindThreeTakesFourHitsShowingItsHitPoints)
{
    load();
    parse("255,3");
    // The 3 is reading index 1, which is column 1, row 0.
    Actor& b = blocks[1 * BLOCK_ROWS];
    // The block's x and y in pixels; the corner check below shows this is the tile's centre.
    int px = b.x / SUBPIXELS_PER_PIXEL, py = b.y / SUBPIXELS_PER_PIXEL;
    for (int hits = 0; hits <= 4; hits++) {
        // The pass with zero hits checks the untouched block.
        if (hits > 0) hit_block(b);
        bool clear = update_blocks();
        EXPECT_EQ(clear, hits == 4);
        // anim is the tile column: 4 at full hit points and one less per hit, while the kind picks
        // the tile row, giving tile 6 * 3 + anim.
        EXPECT_EQ(b.anim, 4 - hits) << "tile column after " << hits << " hits";
        EXPECT_EQ(b.state, hits == 4 ? ACTOR_FINISHED : ACTOR_ACTIVE);
        if (hits < 4) {
            pf_clear_draw_screen();
            draw_blocks();
            EXPECT_EQ(pixel_at(px, py), tile_colour(6 * 3 + 4 - hits));
            EXPECT_EQ(pixel_at(px - 8, py - 4), tile_colour(6 * 3 + 4 - hits)); // the 16 x 8 tile's corner
            // One pixel left of the tile's edge must stay undrawn.
            EXPECT_EQ(pixel_at(px - 9, py), 0);
        }
    }
    // Every hit plays b_damage, and only the breaking hit also plays b_dead.
    EXPECT_EQ(times_played("b_damage.wav"), 4);
    EXPECT_EQ(times_played("b_dead.wav"), 1);
    EXPECT_EQ(score, 10 + 20 + 20 + 20);
    // A broken block turns semi-transparent and starts falling in the same update, so y has
    // already moved by its first speed of 64.
    EXPECT_EQ(b.alpha, 160);
    EXPECT_EQ(b.vy, 64); // falls from rest in the update that broke it
    EXPECT_EQ(b.y, BLOCK_TOP_Y + 64);
    release_assets(BLOCK_ASSETS);
}

TEST_F(BlockField, FallingBlockLeavesPast248Pixels)
{
    // Only the sounds are loaded, so b_dead can be counted without any tiles.
    load_assets(BLOCK_ASSETS, ASSETS_SOUNDS);
    parse("0");
    Actor& b = blocks[0];
    // Zero hit points break it on the first update.
    b.hp = 0;
    int updates = 0;
    while (b.state != ACTOR_FREE && updates < 100) {
        update_blocks();
        updates++;
        if (b.state) {
            EXPECT_LE(b.y, BLOCK_FALL_END_Y);
        }
    }
    // The speed grows by 64 each update, so after n updates the block has fallen 64 * n * (n + 1)
    // / 2.
    EXPECT_EQ(updates, 42); // BLOCK_TOP_Y + 64 * 42 * 43 / 2 is the first position past BLOCK_FALL_END_Y
    EXPECT_EQ(times_played("b_dead.wav"), 1);
    release_assets(BLOCK_ASSETS);
}

TEST_F(BlockField, LastBreakableBlockClearsWhileOthersStillFall)
{
    parse("0,0,4");
    // The first block breaks at once; the 4 is a guard and never counts.
    blocks[0].hp = 0;
    EXPECT_FALSE(update_blocks()); // the second block still stands
    // The second 0, at column 1, breaks with a single hit.
    hit_block(blocks[BLOCK_ROWS]);
    EXPECT_TRUE(update_blocks());
    // Both blocks are still falling, yet the clear was reported.
    EXPECT_EQ(blocks[0].state, ACTOR_FINISHED);
    EXPECT_EQ(blocks[BLOCK_ROWS].state, ACTOR_FINISHED);
}

TEST_F(BlockField, GuardBlockNeverBreaks)
{
    load();
    parse("4");
    for (int i = 0; i < 20; i++) {
        // Each hit on a guard only plays b_guard: no hit points, tile or score change.
        hit_block(blocks[0]);
        update_blocks();
    }
    EXPECT_EQ(blocks[0].state, ACTOR_ACTIVE);
    EXPECT_EQ(blocks[0].hp, 5);
    EXPECT_EQ(blocks[0].anim, 5);
    EXPECT_EQ(times_played("b_guard.wav"), 20);
    EXPECT_EQ(times_played("b_damage.wav"), 0);
    EXPECT_EQ(score, 0);
    release_assets(BLOCK_ASSETS);
}

TEST_F(BlockField, FallingBlocksHurtThePlayerStandingOnesDoNot)
{
    std::string map;
    // Tokens 0, 11 and 22 are zeros (column 0, rows 0 to 2); every other token leaves its cell
    // empty.
    for (int i = 0; i <= 22; i++) map += i % 11 == 0 ? "0," : "255,";
    parse(map);                                                         // column 0, rows 0..2
    Actor p = box_at(blocks[0].x, blocks[0].y + 1024, 12, 12);          // overlaps rows 0 and 1
    p.hp = 20;
    // Standing blocks do no harm even when they overlap the player.
    blocks_hit_player(p);
    EXPECT_EQ(p.hp, 20);
    // Once all three are falling, the two that overlap the player cost 2 hit points each and are
    // freed; row 2 is out of reach and keeps falling.
    for (int r = 0; r < 3; r++) blocks[r].state = ACTOR_FINISHED;
    blocks_hit_player(p);
    EXPECT_EQ(p.hp, 16);
    EXPECT_EQ(blocks[0].state, ACTOR_FREE);
    EXPECT_EQ(blocks[1].state, ACTOR_FREE);
    EXPECT_EQ(blocks[2].state, ACTOR_FINISHED);
}

TEST_F(BlockField, NothingDrawnWithoutTiles)
{
    parse("0,1,2,3,4");
    pf_clear_draw_screen();
    draw_blocks();
    // No tiles were loaded, so every pixel of the draw buffer stays 0.
    for (int i = 0; i < PF_SCREEN_W * PF_SCREEN_H; i++) ASSERT_EQ(hl_draw_buffer()[i], 0);
}

TEST_F(BlockField, SoundsOffLoadNothing)
{
    // se_flag 0 turns sounds off, so loading adds no sounds and hits play nothing.
    se_flag = 0;
    int before = hl_live_sounds();
    load();
    EXPECT_EQ(hl_live_sounds(), before);
    parse("0");
    hit_block(blocks[0]);
    update_blocks();
    EXPECT_TRUE(hl_sounds_played().empty());
    int images = hl_live_images();
    release_assets(BLOCK_ASSETS);
    // Pictures do not depend on se_flag: the tiles were loaded and are released.
    EXPECT_EQ(hl_live_images(), images - BLOCK_TILES);
}

} // namespace
