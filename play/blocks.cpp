// blocks.cpp -- the wall of blocks: reading the stage map, the standing and falling blocks, their tiles and sounds.
#include "play/blocks.h"
#include <cstdio>
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/sound_effects.h"
#include "platform/platform.h"
#include "play/stage_table.h"

Actor blocks[BLOCK_COUNT];
int block_tiles[BLOCK_TILES];
static bool tiles_loaded;
static int se_b_damage, se_b_dead, se_b_guard;

Actor standing_block(int cell, int kind)
{
    Actor b{};
    b.state = ACTOR_ACTIVE;
    b.x = BLOCK_LEFT_X + (cell / BLOCK_ROWS) * BLOCK_STEP_X;
    b.y = BLOCK_TOP_Y + (cell % BLOCK_ROWS) * BLOCK_STEP_Y;
    b.hit_w = 12;
    b.hit_h = 6;
    b.w = 16;
    b.h = 8;
    b.max_hp = kind + 1;
    b.hp = kind + 1;
    b.kind = kind;
    b.alpha = 255;
    b.key = 1;
    return b;
}

// The map is read as a stream of characters so that no text, however long or
// strange, can overrun anything. Commas and line ends separate values; a run of
// them counts as one. A line end is LF or CR LF; a CR on its own is an ordinary
// character, a blank before a number and the end of it after one ("1\r2" is 1).
// A value is a decimal number after optional blanks and sign, with anything after
// the digits ignored. A value other than 0..4 (255 among them), or a token with
// no number, leaves its cell empty but still takes its place.
enum { TOKEN_BLANKS = 0, TOKEN_SIGN = 1, TOKEN_DIGITS = 2, TOKEN_NOT_A_NUMBER = 3, TOKEN_REST = 4 };
struct MapReader {
    int index;       // values read so far
    bool in_token;
    int phase;       // TOKEN_*: leading blanks, after a sign, digits, not a number, the rest ignored
    bool negative;
    int value;       // saturates above any kind
    bool held_cr;    // a CR whose meaning waits for the next character (it may be half of CR LF)
};

static void end_token(MapReader& m)
{
    if (!m.in_token)
        return;
    bool number = m.phase == TOKEN_DIGITS || m.phase == TOKEN_REST;
    int v = m.negative ? -m.value : m.value;
    if (m.index < BLOCK_COUNT) {
        int col = m.index % BLOCK_COLS, row = m.index / BLOCK_COLS;
        int cell = col * BLOCK_ROWS + row;
        if (number && v >= 0 && v <= BLOCK_KIND_GUARD)
            blocks[cell] = standing_block(cell, v);
        m.index++;
    }
    m = MapReader{m.index, false, 0, false, 0, false};
}

static void feed_token_char(MapReader& m, char ch)
{
    m.in_token = true;
    bool digit = ch >= '0' && ch <= '9';
    bool blank = ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r';
    switch (m.phase) {
    case TOKEN_BLANKS:
        if (blank)
            break;
        if (ch == '+' || ch == '-') {
            m.negative = ch == '-';
            m.phase = TOKEN_SIGN;
            break;
        }
        [[fallthrough]];
    case TOKEN_SIGN:
        m.phase = digit ? TOKEN_DIGITS : TOKEN_NOT_A_NUMBER;
        if (digit)
            m.value = ch - '0';
        break;
    case TOKEN_DIGITS:
        if (!digit)
            m.phase = TOKEN_REST;
        else if (m.value < 100000)
            m.value = m.value * 10 + (ch - '0');
        break;
    default:
        break;
    }
}

static void feed_map_char(MapReader& m, char ch)
{
    if (m.held_cr) {
        m.held_cr = false;
        if (ch != '\n')
            feed_token_char(m, '\r');
    }
    if (ch == ',' || ch == '\n')
        end_token(m);
    else if (ch == '\r')
        m.held_cr = true;
    else
        feed_token_char(m, ch);
}

static void feed_map_text(MapReader& m, const char* text, size_t len)
{
    for (size_t i = 0; i < len && m.index < BLOCK_COUNT; i++)
        feed_map_char(m, text[i]);
}

// The end of the text: a CR held at the very end belongs to the last token.
static void end_map_text(MapReader& m)
{
    if (m.held_cr)
        feed_token_char(m, '\r');
    end_token(m);
}

static void clear_grid()
{
    for (Actor& b : blocks)
        b = Actor{};
}

void parse_stage_map(const char* text, size_t len)
{
    clear_grid();
    MapReader m{};
    feed_map_text(m, text, len);
    end_map_text(m);
}

void load_stage_map()
{
    std::string name = stage_files(stage_no).map;
    if (name.empty())
        fatal_error("ファイルパス取得に失敗", "ERROR");
    std::string path = pf_path(name.c_str());
    FILE* f = path.empty() ? nullptr : fopen(path.c_str(), "rb");
    if (!f)
        fatal_error("マップファイルが開けません", "ERROR");

    clear_grid();
    MapReader m{};
    char chunk[512];
    size_t got;
    while (m.index < BLOCK_COUNT && (got = fread(chunk, 1, sizeof chunk, f)) > 0)
        feed_map_text(m, chunk, got);
    bool unreadable = ferror(f) != 0; // a folder of that name, a failing disk
    fclose(f);
    if (unreadable)
        fatal_error("マップファイルが開けません", "ERROR");
    end_map_text(m);
}

// tile 6 * kind + hit points left, six to a row
static const Asset BLOCK_LINES[] = {
    sheet("image/block.bmp"),
    cells(block_tiles, BLOCK_TILES, 16, 8, 6),
    loaded_mark(tiles_loaded),
    sound("sound/b_damage.wav", se_b_damage),
    sound("sound/b_dead.wav", se_b_dead),
    sound("sound/b_guard.wav", se_b_guard),
};
const AssetList BLOCK_ASSETS = asset_list(BLOCK_LINES);

void draw_blocks()
{
    if (!tiles_loaded)
        return;
    for (const Actor& b : blocks) {
        int tile = 6 * b.kind + b.anim;
        if (b.state != ACTOR_FREE && tile >= 0 && tile < BLOCK_TILES)
            draw_actor(b, block_tiles[tile]);
    }
}

bool update_blocks()
{
    int breakable = 0;
    for (Actor& b : blocks) {
        if (b.state == ACTOR_FREE)
            continue;
        b.old_x = b.x;
        b.old_y = b.y;
        b.old_hp = b.hp;
        if (b.state == ACTOR_ACTIVE) {
            if (b.hp <= 0) {
                play_se(se_b_dead);
                b.state = ACTOR_FINISHED;
            }
            b.anim = b.hp;
            if (b.hp != 0 && b.hp != 5)
                breakable++;
        }
        if (b.state == ACTOR_FINISHED) {
            fall_step(b);
            b.alpha = 160;
            if (b.y > BLOCK_FALL_END_Y)
                b = Actor{};
        }
    }
    return breakable == 0;
}

void hit_block(Actor& block)
{
    if (block.kind == BLOCK_KIND_GUARD) {
        play_se(se_b_guard);
        return;
    }
    block.hp--;
    play_se(se_b_damage);
    add_hit_score();
}

void blocks_hit_player(Actor& player)
{
    for (Actor& b : blocks) {
        if (b.state == ACTOR_FINISHED && actors_overlap(b, player)) {
            b = Actor{};
            player.hp -= FALLING_BLOCK_DAMAGE;
        }
    }
}

void reset_blocks_module()
{
    clear_grid();
    reset_assets(BLOCK_ASSETS);
}

