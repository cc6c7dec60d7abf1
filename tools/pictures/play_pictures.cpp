// play_pictures.cpp -- the README's pictures of play, taken from the autoplayer's runs: the pump, the sidestep,
// the damp, the side panel's gauges, the blocks and the first moments of chosen stages.
//   play_pictures FOLDER   writes them into FOLDER (docs/pictures); run from the build folder's tools/
//   play_pictures --scenes FOLDER   frames of the title, settings, play, pause and the boss, as 1x BMP files
#include "tools/bots/autoplayer.h"
#include "tools/draw/canvas.h"
#include "tools/draw/png.h"
#include "frame/run_vars.h"
#include "frame/layout.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "play/playing.h"
#include "platform/platform.h"
#include "platform/vid_rgb565.h"
#include "harness/harness.h"
#include "harness/scene_script.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int RUN_FRAMES = 16000;       // presented frames a run may take
constexpr int STAGE_SHOT_FRAMES = 800;  // enough to reach play on any stage
constexpr int STAGE_SHOT_DELAY = 100;   // play frames before a stage's picture: the shutter is open, the hero has moved
const int FIELD_X = FIELD_HOLE.x, FIELD_Y = FIELD_HOLE.y, FIELD_W = FIELD_HOLE.w, FIELD_H = FIELD_HOLE.h;
const int PANEL_CROP_X = 224, PANEL_CROP_Y = 158, PANEL_CROP_W = 96, PANEL_CROP_H = 50; // SPARE, LIFE, ROPE
constexpr int CELL_GAP = 4;             // px between the cells of a strip, before scaling
constexpr int HELD_RIM = 2;             // px of red round a cell whose frame had the left button held



// The last presented frame as a picture (the frame buffer is RGB565).
Canvas screen()
{
    const uint16_t* fb = hl_frame_buffer();
    Canvas c(320, 240);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) c.set(x, y, vid_565_to_rgb(fb[y * 320 + x], RGB565_SCALE));
    return c;
}

Canvas crop(const Canvas& c, int x, int y, int w, int h)
{
    Canvas o(w, h);
    blit_part(o, c, x, y, w, h, 0, 0, false);
    return o;
}

struct Cell {
    Canvas picture;
    bool held;
};

// Cells side by side on the panel's mid shade, each ringed red when its frame had the button held.
Canvas strip(const std::vector<Cell>& cells, int scale)
{
    int w = 0, h = 0;
    for (const Cell& c : cells) {
        w += c.picture.w + 2 * HELD_RIM + CELL_GAP;
        h = std::max(h, c.picture.h + 2 * HELD_RIM);
    }
    Canvas o(w + CELL_GAP, h + 2 * CELL_GAP, MD);
    int x = CELL_GAP;
    for (const Cell& c : cells) {
        fill_rect(o, x, CELL_GAP, c.picture.w + 2 * HELD_RIM, c.picture.h + 2 * HELD_RIM, c.held ? RED : DK);
        blit(o, c.picture, x + HELD_RIM, CELL_GAP + HELD_RIM, false);
        x += c.picture.w + 2 * HELD_RIM + CELL_GAP;
    }
    return scaled(o, scale, scale);
}

void save(const std::string& folder, const char* name, const Canvas& c)
{
    std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << png_bytes(c);
    std::printf("%s: %d x %d\n", path.c_str(), c.w, c.h);
}

// What the hero and his ball did in one presented frame of play.
struct Moment {
    int frame;
    bool play;           // the field runs (not the count-down, a clear or a loss)
    int hero_x, hero_y;  // px
    int ball_y, ball_vy; // px, subpixels a frame
    int tether;          // px while attached, else -1
    bool blinking;       // the tether shows its warning colour
    bool held;           // the left button was held through this frame
    int hp;
    int fell_x = -1;     // px: a block broke this frame and starts to fall here
    int fell_y = -1;
};

// The input of one autoplayer run, and a replay of it that looks at every frame.
struct Run {
    std::string dir;
    int stage;
    std::vector<ScriptFrame> input;
    int extra_buttons = 0; // held on top of the recorded ones (the right button pauses)

    void start_files() const
    {
        for (const char* f : {"save.dat", "config.dat", "hiscore.dat"}) std::filesystem::remove(dir + "/" + f);
        std::ofstream(dir + "/save.dat") << stage;
    }

    // look(frame, moment) sees each presented frame; before(frame) may change the play state just before
    // the next frame is played (the gauges' pictures set the hit points shown).
    void replay(const std::function<void(const Moment&)>& look, const std::function<void(int)>& before = nullptr)
    {
        start_files();
        int standing[BLOCK_COUNT] = {};
        run_game(dir, int(input.size()) + 1, [&](int frame) {
            Moment m{};
            m.frame = frame;
            m.play = scene_no == SCENE_PLAY && st_prog_num == PLAY_STEP_FIELD;
            m.hero_x = player.x / SUBPIXELS_PER_PIXEL;
            m.hero_y = player.y / SUBPIXELS_PER_PIXEL;
            m.ball_y = p_weapon.y / SUBPIXELS_PER_PIXEL;
            m.ball_vy = p_weapon.vy;
            m.tether = tether_state == TETHER_ATTACHED ? tether_length / SUBPIXELS_PER_PIXEL : -1;
            m.blinking = tether_state == TETHER_ATTACHED && tether_blink / 4 == 1;
            m.held = frame >= 2 && size_t(frame - 2) < input.size() && (input[frame - 2].buttons & 1);
            m.hp = player.hp;
            for (int i = 0; i < BLOCK_COUNT; i++) {
                if (standing[i] == ACTOR_ACTIVE && blocks[i].state == ACTOR_FINISHED && scene_no == SCENE_PLAY) {
                    m.fell_x = blocks[i].x / SUBPIXELS_PER_PIXEL;
                    m.fell_y = blocks[i].y / SUBPIXELS_PER_PIXEL;
                }
                standing[i] = scene_no == SCENE_PLAY ? blocks[i].state : 0;
            }
            look(m);
            if (before) before(frame);
            if (size_t(frame - 1) < input.size()) {
                hl_set_mouse(input[frame - 1].x, input[frame - 1].y);
                hl_set_buttons(input[frame - 1].buttons | extra_buttons);
            } else {
                hl_request_close();
            }
        });
    }
};

Run record(const std::string& dir, int stage, AutoplayStyle style, int frames = RUN_FRAMES)
{
    Run run{dir, stage, {}};
    StageRun r = autoplay_run(dir, stage, style, frames, &run.input);
    std::printf("stage %d: %zu frames recorded, %s\n", stage, run.input.size(), r.cleared ? "cleared" : "not cleared");
    return run;
}

struct Rect { int x, y, w, h; };
const Rect WHOLE_FIELD = {FIELD_X, FIELD_Y, FIELD_W, FIELD_H};

// Cells of a part of the screen (the whole field unless told) at the given frames of a replay.
std::vector<Cell> field_cells(Run& run, const std::vector<int>& frames, Rect part = WHOLE_FIELD)
{
    std::vector<Cell> cells;
    run.replay([&](const Moment& m) {
        for (int f : frames)
            if (f == m.frame) cells.push_back({crop(screen(), part.x, part.y, part.w, part.h), m.held});
    });
    return cells;
}

std::vector<Moment> moments_of(Run& run)
{
    std::vector<Moment> all;
    run.replay([&](const Moment& m) { all.push_back(m); });
    return all;
}

// A swing of the pump: from the ball at the top of its arc to the next top.
struct Swing {
    int from = -1, to = -1; // frames
    int lift = 0;            // px between the hero's highest and lowest place in it
    int held = 0;            // frames with the button held
    int score() const { return lift - held; }
};

// The swing of a run in which the hero lifts and lowers himself the most and holds the button the least.
Swing best_pump(const std::vector<Moment>& all)
{
    Swing best;
    size_t top = 0; // index of the last top seen, 0 before the first
    for (size_t i = 1; i < all.size(); i++) {
        if (!all[i].play || !all[i - 1].play) {
            top = 0;
            continue;
        }
        if (!(all[i - 1].ball_vy < 0 && all[i].ball_vy >= 0)) continue;
        if (top > 0) {
            Swing swing{all[top].frame, all[i].frame, 0, 0};
            int high = 1 << 30, low = -1;
            for (size_t k = top; k <= i; k++) {
                high = std::min(high, all[k].hero_y);
                low = std::max(low, all[k].hero_y);
                swing.held += all[k].held;
            }
            swing.lift = low - high;
            if (swing.score() > best.score()) best = swing;
        }
        top = i;
    }
    return best;
}

// The pump: one whole swing, top to top, in five cells.
void pump(Run& run, const Swing& swing, const std::string& folder)
{
    std::vector<int> frames;
    for (int k = 0; k < 5; k++) frames.push_back(swing.from + (swing.to - swing.from) * k / 4);
    std::printf("pump: stage %d, frames %d to %d (%d frames a swing), the hero lifted %d px, %d frames held\n",
                run.stage, swing.from, swing.to, swing.to - swing.from, swing.lift, swing.held);
    save(folder, "how-pump.png", strip(field_cells(run, frames), 1));
}

// The sidestep: a block breaks over where the hero stood and its piece falls beside him. A hit where he had
// already stepped out of the piece's way when the ball struck is shown if the run has one; else the
// nearest piece that missed him. From just before the hit until the piece has passed him.
bool sidestep(Run& run, const std::vector<Moment>& all, const std::string& folder)
{
    constexpr int LOOK = 40, BEFORE = 10, STEP = 5, CLEAR_DX = 12, UNDER_DX = 6;
    int best = -1, best_score = 1 << 30;
    for (size_t i = BEFORE; i + LOOK < all.size(); i++) {
        if (all[i].fell_x < 0) continue;
        bool hurt = false;
        for (int k = 0; k < LOOK; k++) hurt |= all[i + k].hp < all[i].hp;
        int dx = std::abs(all[i].fell_x - all[i].hero_x), under = 1 << 30;
        for (int k = 1; k <= BEFORE; k++) under = std::min(under, std::abs(all[i].fell_x - all[i - k].hero_x));
        int score = dx >= CLEAR_DX && under <= UNDER_DX ? dx : 1000 + dx; // stepped aside before the hit first
        if (!hurt && score < best_score) {
            best_score = score;
            best = int(i);
        }
    }
    if (best < 0) return false;
    // frames until the piece is as low as the top of the hero: it falls from rest, a quarter pixel a frame faster each frame
    int drop = all[best].hero_y - 8 - all[best].fell_y, t = 0;
    while (t * t / 8 < drop) t++;
    std::printf("sidestep: hit at frame %d, hero %d px off the piece (%s), the piece reaches his height %d frames later\n",
                all[best].frame, std::abs(all[best].fell_x - all[best].hero_x),
                best_score < 1000 ? "stepped aside before the hit" : "stepped aside after the hit", t);
    std::vector<int> frames;
    for (int k = 0; k < 5; k++) frames.push_back(all[best].frame - BEFORE + k * STEP);
    constexpr int HALF_W = 48, ABOVE = 24; // the part shown: round the piece's column, from above its block down
    int x = std::clamp(all[best].fell_x - HALF_W, FIELD_X, FIELD_X + FIELD_W - 2 * HALF_W);
    int y = std::max(FIELD_Y, all[best].fell_y - ABOVE);
    save(folder, "how-sidestep.png", strip(field_cells(run, frames, {x, y, 2 * HALF_W, FIELD_Y + FIELD_H - y}), 2));
    return true;
}

// The damp: the tether blinks red, the button is held, the stretch comes back. Returns false when the run
// never holds the button on a tether stretched that far.
bool damp(Run& run, const std::vector<Moment>& all, const std::string& folder)
{
    constexpr int BEFORE = 12, STEP = 6;
    for (size_t i = BEFORE; i < all.size(); i++) {
        if (!all[i].play || !all[i].held || all[i].tether <= TETHER_WARNING_PX) continue;
        std::printf("damp: stage %d, held at frame %d with %d px of tether\n", run.stage, all[i].frame, all[i].tether);
        std::vector<int> frames;
        for (int k = 0; k < 5; k++) frames.push_back(all[i].frame - BEFORE + k * STEP);
        save(folder, "how-damp.png", strip(field_cells(run, frames), 1));
        return true;
    }
    return false;
}

// The gauges full, half and near empty: the rope at rest, half stretched and in its danger end, and the
// hero's hit points set to match for the frame shown.
bool gauges(Run& run, const std::vector<Moment>& all, const std::string& folder)
{
    constexpr int HALF_STRETCH = 90, NEAR_EMPTY_HP = 3, BLINK_LEAD = 2; // frames the hit points are set before
    const int hp_shown[3] = {20, 10, NEAR_EMPTY_HP};
    int shot[3] = {-1, -1, -1};
    int play_frames = 0; // the hit points are set only once the play scene has set the hero up
    for (const Moment& m : all) {
        play_frames = m.play ? play_frames + 1 : 0;
        if (play_frames <= BLINK_LEAD + 1) continue;
        if (shot[0] < 0 && m.tether >= 0 && m.tether < 20) shot[0] = m.frame;
        if (shot[1] < 0 && m.tether >= HALF_STRETCH - 3 && m.tether <= HALF_STRETCH + 3) shot[1] = m.frame;
        if (shot[2] < 0 && m.tether > TETHER_WARNING_PX && !m.blinking) shot[2] = m.frame;
    }
    for (int k = 0; k < 3; k++)
        if (shot[k] < 0) return false;
    std::vector<Cell> cells(3);
    int kept_hp = 0;
    run.replay(
        [&](const Moment& m) {
            for (int k = 0; k < 3; k++)
                if (m.frame == shot[k]) {
                    cells[k] = {crop(screen(), PANEL_CROP_X, PANEL_CROP_Y, PANEL_CROP_W, PANEL_CROP_H), false};
                    player.hp = kept_hp;
                }
        },
        [&](int frame) {
            for (int k = 0; k < 3; k++)
                if (frame + BLINK_LEAD == shot[k]) {
                    kept_hp = player.hp;
                    player.hp = hp_shown[k];
                }
        });
    std::printf("gauges: frames %d, %d, %d\n", shot[0], shot[1], shot[2]);
    save(folder, "gauges.png", strip(cells, 3));
    return true;
}

// Every block kind as it stands, then as it cracks (one column a kind), from the built block sheet.
void block_kinds(const std::string& folder)
{
    Canvas sheet = read_bmp(built_asset_root() + "/image/block.bmp");
    constexpr int TILE_W = 16, TILE_H = 8, KINDS = 5, SPACE = 4;
    Canvas o(KINDS * (TILE_W + SPACE) + SPACE, 4 * (TILE_H + SPACE) + SPACE, DK);
    constexpr int GUARD = 4; // the guard never cracks: one tile
    for (int k = 0; k < KINDS; k++) {
        int hp = k + 1;
        for (int left = hp, row = 0; left >= 1 && row < (k == GUARD ? 1 : 4); left--, row++)
            blit_part(o, sheet, left * TILE_W, k * TILE_H, TILE_W, TILE_H, SPACE + k * (TILE_W + SPACE),
                      SPACE + row * (TILE_H + SPACE), false);
    }
    save(folder, "blocks.png", scaled(o, 4, 4));
}

// The whole screen a moment after each chosen stage has started.
void stage_starts(const std::string& dir, const std::string& folder)
{
    for (int stage : {1, 5, 10, 15, 20}) {
        Run run = record(dir, stage, STYLE_EXPERT, STAGE_SHOT_FRAMES);
        int play_frames = 0;
        Canvas shot;
        run.replay([&](const Moment& m) {
            if (m.play && ++play_frames == STAGE_SHOT_DELAY) shot = screen();
        });
        char name[32];
        std::snprintf(name, sizeof name, "stage%02d.png", stage);
        if (shot.w) save(folder, name, scaled(shot, 2, 2));
    }
}

constexpr int TITLE_SHOT_FRAMES = 2000;  // presented frames that reach a settled title
constexpr int TITLE_SETTLED = 120;      // title frames before its picture
constexpr int PRESS_EVERY = 10;         // frames between presses through the opening
constexpr int TIP_SHOT_FRAME = 150;    // stage intro frames before a tip's picture: the count is bouncing
constexpr int INTRO_FRAMES = 800;       // presented frames that reach the count-down of any stage
constexpr int BOSS_RUN_FRAMES = 20000;  // presented frames the autoplayer may take to beat the boss
constexpr int SWING_STEP = 24;          // frames between the cells of a swing at the boss
constexpr int ORBIT_STEP = 20;          // frames between the cells of the circling body's pass
constexpr int BELOW_FIELD_Y = 244;      // px: the ball's centre this far down is out of sight
constexpr int HALF_LIFE = 10;           // hit points of the half-life picture
constexpr int HALF_LIFE_AT = 600;       // play frames before the life is set to half, if he has more
constexpr int PAUSE_SETTLE = 12;        // frames after the right button before the paused picture

// The stage intro of a few stages late in the count-down: the tip under the bouncing count.
void tips(const std::string& dir, const std::string& folder)
{
    std::vector<Cell> cells;
    for (int stage : {1, 3, 5, 7, 11, 16}) {
        Run run = record(dir, stage, STYLE_EXPERT, INTRO_FRAMES);
        int intro = 0;
        run.replay([&](const Moment& m) {
            if (scene_no == SCENE_SET_STAGE && ++intro == TIP_SHOT_FRAME) cells.push_back({crop(screen(), FIELD_X, FIELD_Y, FIELD_W, FIELD_H), m.held});
        });
    }
    save(folder, "tips.png", strip(cells, 1));
}

// The boss: one swing up the slant from the side while the shells come down under it, the circling
// body passing under the hero who stays at the top of his box, and the intro's tip; all from one
// run of the autoplayer.
bool boss_pictures(const std::string& dir, const std::string& folder, Canvas* fight)
{
    Run run = record(dir, STAGE_BOSS, STYLE_EXPERT, BOSS_RUN_FRAMES);
    int hit_frame = -1, orbit_frame = -1, intro = 0, last_hp = -1;
    Canvas intro_shot;
    run.replay([&](const Moment& m) {
        if (scene_no == SCENE_SET_STAGE && ++intro == TIP_SHOT_FRAME) intro_shot = screen();
        if (!m.play || boss.state != ACTOR_ACTIVE) return;
        bool shells = false;
        for (const Actor& b : weapon_b) shells = shells || b.state == ACTOR_ACTIVE;
        if (hit_frame < 0 && last_hp >= 30 && boss.hp < last_hp && boss.hp < 40 && shells) hit_frame = m.frame;
        if (orbit_frame < 0 && boss.hp < WEAPON_D_BELOW_HP && weapon_d_angle == 300 && m.hero_y < 160) orbit_frame = m.frame;
        last_hp = boss.hp;
    });
    if (intro_shot.w) save(folder, "boss-tip.png", scaled(intro_shot, 2, 2));
    if (hit_frame > 0)
        run.replay([&](const Moment& m) {
            if (m.frame == hit_frame) *fight = screen();
        });
    if (hit_frame > 0) {
        std::vector<int> frames;
        for (int k = -4; k <= 1; k++) frames.push_back(hit_frame + k * SWING_STEP);
        save(folder, "boss-slant.png", strip(field_cells(run, frames), 1));
    }
    if (orbit_frame > 0) {
        std::vector<int> frames;
        for (int k = 0; k < 6; k++) frames.push_back(orbit_frame + k * ORBIT_STEP);
        save(folder, "boss-orbit.png", strip(field_cells(run, frames), 1));
    }
    return hit_frame > 0 && orbit_frame > 0 && intro_shot.w > 0;
}

// The title with its menu settled and START lit, as a player sees it before choosing.
Canvas title_screen(const std::string& dir)
{
    Canvas shot;
    int title_frames = 0, up = 0;
    for (const char* f : {"save.dat", "config.dat", "hiscore.dat"}) std::filesystem::remove(dir + "/" + f);
    run_game(dir, TITLE_SHOT_FRAMES, [&](int) {
        hl_set_buttons(0);
        if (scene_no < SCENE_TITLE) {
            if (++up % PRESS_EVERY == 0) hl_set_buttons(1); // through the opening
            return;
        }
        hl_set_mouse(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y);
        if (scene_no == SCENE_TITLE && ++title_frames == TITLE_SETTLED) {
            shot = screen();
            hl_request_close();
        }
    });
    return shot;
}

// The README's top picture: the title, stage 1 as play starts and the boss stage, side by side.
void screenshot(const Canvas& title, const Canvas& stage_one, const Canvas& boss_fight, const std::string& path)
{
    Canvas all(3 * PF_SCREEN_W, PF_SCREEN_H);
    blit(all, title, 0, 0, false);
    blit(all, stage_one, PF_SCREEN_W, 0, false);
    blit(all, boss_fight, 2 * PF_SCREEN_W, 0, false);
    std::ofstream(path, std::ios::binary) << png_bytes(scaled(all, 2, 2));
    std::printf("%s: %d x %d\n", path.c_str(), 2 * all.w, 2 * all.h);
}

// The ball out of sight below the field, and the mark that shows where it is.
bool ball_below(Run& run, const std::vector<Moment>& all, const std::string& folder)
{
    for (size_t i = 1; i < all.size(); i++) {
        if (!all[i].play || all[i].ball_y < BELOW_FIELD_Y || all[i - 1].ball_y >= BELOW_FIELD_Y) continue;
        std::vector<int> frames = {all[i].frame - 10, all[i].frame + 5, all[i].frame + 20};
        int y = FIELD_Y + FIELD_H / 2;
        save(folder, "ball-below.png", strip(field_cells(run, frames, {FIELD_X, y, FIELD_W, FIELD_Y + FIELD_H - y}), 2));
        return true;
    }
    return false;
}

// The README's screens of stage 1: as play starts ("GO"), with half the hero's life gone, and paused.
bool stage_one_screens(Run& run, const std::string& folder, Canvas* first)
{
    Canvas start, half, paused;
    int paused_at = -1, field_frames = 0;
    run.replay(
        [&](const Moment& m) {
            // the first frame with the shutter all open, while "GO" still flies
            if (scene_no == SCENE_PLAY && !start.w && shutter.y <= -PF_SCREEN_H * SUBPIXELS_PER_PIXEL && count_sprite.y < PF_SCREEN_H * SUBPIXELS_PER_PIXEL)
                start = screen();
            if (m.play && m.hp == HALF_LIFE && !half.w) half = screen();
            if (paused_at > 0 && m.frame == paused_at + PAUSE_SETTLE) paused = screen();
        },
        [&](int frame) {
            run.extra_buttons = 0;
            if (scene_no == SCENE_PLAY && st_prog_num == PLAY_STEP_FIELD && ++field_frames == HALF_LIFE_AT && player.hp > HALF_LIFE)
                player.hp = HALF_LIFE; // as the gauges' pictures do: the life shown, the play as it was
            if (half.w && paused_at < 0 && scene_no == SCENE_PLAY && st_prog_num == PLAY_STEP_FIELD) {
                paused_at = frame;
                run.extra_buttons = 2; // the right button, for one frame: pause
            }
        });
    run.extra_buttons = 0;
    if (start.w) save(folder, "play-stage1-start.png", scaled(start, 2, 2));
    *first = start;
    if (half.w) save(folder, "play-half-life.png", scaled(half, 2, 2));
    if (paused.w) save(folder, "pause.png", scaled(paused, 2, 2));
    return start.w && half.w && paused.w;
}

// ---- --scenes: frames of the menus, play, pause and the boss as the game shows them, 1x BMP ----

// A run of the game in a fresh copy of the built assets, started in start_scene (and game mode
// mode, unless it is KEEP_MODE); script(n) gets the frame number within the scene's visit.
constexpr int KEEP_MODE = -1;
void scene_run(int start_scene, int mode, const char* save_dat, std::function<void(int n)> script)
{
    const int MAX_FRAMES = 2000;
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    if (save_dat) dir.write("save.dat", save_dat);
    SceneFrames frames;
    run_game(dir.path, MAX_FRAMES, [&](int frame) {
        if (frame == 1) {
            scene_no = start_scene;
            if (mode != KEEP_MODE) game_mode = mode;
        }
        script(frames.tick());
    });
}

// The title with each entry pointed at in turn, then the settings.
void menu_scenes(const std::function<void(const std::string&)>& save)
{
    const char* entry_name[5] = {"start", "resume", "trial", "config", "quit"};
    Mouse mouse;
    scene_run(SCENE_TITLE, KEEP_MODE, nullptr, [&](int n) {
        mouse.tick();
        if (scene_no == SCENE_TITLE) {
            int i = (n - 10) / 10;
            if (n >= 10 && i < 5 && (n - 10) % 10 == 0) mouse.move(TITLE_ENTRY_CENTRE[i].x, TITLE_ENTRY_CENTRE[i].y);
            if (n >= 10 && i < 5 && (n - 10) % 10 == 5) save(std::string("title_") + entry_name[i]);
            if (n == 70) mouse.press(260, 200);
        } else if (scene_no == SCENE_CONFIG) {
            if (n == 5) mouse.move(104, 32);
            if (n == 10) save("config");
            if (n == 11) hl_set_escape(true);
        }
    });
}

// Stage 1 as it starts, with half the hero's life, paused, and with one point left (the gauge blinks:
// four frames dark, four light).
void play_scenes(const std::function<void(const std::string&)>& save)
{
    scene_run(SCENE_SET_STAGE, MODE_NEW_GAME, nullptr, [&](int n) {
        if (scene_no != SCENE_PLAY) return;
        if (n == 40) save("play_stage1_start");
        if (n == 60) player.hp = 10;
        if (n > 60 && n < 300) hl_set_mouse(112 + (n / 25 % 2 ? 30 : -30), 200);
        if (n == 300) save("play_half_life");
        if (n == 301) hl_set_buttons(2);
        if (n == 302) hl_set_buttons(0);
        if (n == 310) save("pause");
        if (n == 311) hl_set_buttons(2);
        if (n == 312) hl_set_buttons(0);
        if (n == 320) player.hp = 1;
        if (n == 330 || n == 334) save("play_one_point_" + std::to_string(n));
        if (n == 335) hl_set_escape(true);
    });
}

void boss_scenes(const std::function<void(const std::string&)>& save)
{
    scene_run(SCENE_SET_STAGE, MODE_CONTINUE, "21", [&](int n) {
        if (scene_no == SCENE_SET_STAGE && n == 120) save("boss_intro");
        if (scene_no != SCENE_PLAY) return;
        if (n == 150) save("boss_stage");
        if (n == 151) hl_set_escape(true);
    });
}

int scene_pictures(const std::string& folder)
{
    const int PICTURES = 13;
    int saved = 0;
    auto save = [&](const std::string& name) { saved += hl_save_frame(folder + "/" + name + ".bmp"); };
    menu_scenes(save);
    play_scenes(save);
    boss_scenes(save);
    if (saved == PICTURES) return 0;
    std::fprintf(stderr, "play_pictures: %d of %d scene pictures made\n", saved, PICTURES);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    bool scenes = argc == 3 && std::string(argv[1]) == "--scenes";
    if (argc != 2 && !scenes) {
        std::fprintf(stderr, "usage: play_pictures FOLDER | play_pictures --scenes FOLDER\n");
        return 2;
    }
    std::string folder = argv[scenes ? 2 : 1];
    std::filesystem::create_directories(folder);
    if (scenes) return scene_pictures(folder);
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);

    // a picture whose moment the runs do not have is missing: say so and fail
    bool all_made = true;
    auto made = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "play_pictures: no moment for %s in the autoplayer's runs\n", what);
        all_made = all_made && ok;
    };
    Run newcomer = record(dir.path, 1, STYLE_NEWCOMER);
    std::vector<Moment> seen = moments_of(newcomer);
    made(sidestep(newcomer, seen, folder), "the sidestep");
    Swing pumped = best_pump(seen);
    Run pump_run = newcomer;

    // the expert lets the tether go red only where the swing must reach high; it pumps hardest there too
    bool damped = false, gauged = false, below = ball_below(newcomer, seen, folder);
    for (int stage = 1; stage <= LAST_BLOCK_STAGE; stage++) {
        Run run = record(dir.path, stage, STYLE_EXPERT);
        std::vector<Moment> moments = moments_of(run);
        if (!damped) damped = damp(run, moments, folder);
        if (!gauged) gauged = gauges(run, moments, folder);
        if (!below) below = ball_below(run, moments, folder);
        Swing swing = best_pump(moments);
        if (swing.score() > pumped.score()) {
            pumped = swing;
            pump_run = run;
        }
    }
    made(damped, "the damp");
    made(below, "the ball below the field");
    made(gauged, "the gauges");
    made(pumped.score() > 0, "the pump");
    if (pumped.score() > 0) pump(pump_run, pumped, folder);

    block_kinds(folder);
    stage_starts(dir.path, folder);
    tips(dir.path, folder);
    Canvas fight, first;
    made(boss_pictures(dir.path, folder, &fight), "the boss");
    made(stage_one_screens(newcomer, folder, &first), "stage 1's screens");
    Canvas title = title_screen(dir.path);
    made(title.w > 0, "the title");
    if (title.w && first.w && fight.w) screenshot(title, first, fight, folder + "/../screenshot.png");
    return all_made ? 0 : 1;
}
