// test_stage_table.cpp -- the stage table: its files are built, save.dat and replays accept its stages, the intro and a watched replay load one tune, the watcher's grid opens each stage's files.
#include "harness/playscene_fixture.h"
#include "music_player/music.h"
#include "play/stage_table.h"
#include "records/save.h"
#include "replay_record.h"
#include "tune/tune.h"
#include "watcher/chooser.h"
#include "frame/run_vars.h"
#include "frame/startup.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool built_file(const std::string& name) { return fs::is_regular_file(fs::path(TEST_BINARY_DIR) / name); }

// Every stage's map, tune and demo are among the built assets, and every stage file built belongs
// to a stage of the table: a map added without a row would never be played.
TEST(StageTable, EveryStagesFilesAreBuiltAndEveryBuiltStageFileHasAStage)
{
    std::set<std::string> named;
    for (const StageRow& row : stage_rows()) {
        SCOPED_TRACE(row.number);
        StageFiles f = stage_files(row.number);
        for (const std::string& name : {f.map, f.tune, f.demo}) {
            EXPECT_TRUE(built_file(name)) << name;
            named.insert(name);
        }
    }
    EXPECT_EQ(named.size(), 3 * stage_rows().size()) << "two stages share a file";
    for (const char* folder : {"stage", "demo", "music"})
        for (const auto& e : fs::directory_iterator(fs::path(TEST_BINARY_DIR) / folder)) {
            std::string name = std::string(folder) + "/" + e.path().filename().string();
            bool stage_file = std::string(folder) != "music" || e.path().filename().string().rfind("stage", 0) == 0;
            if (!stage_file) continue; // the title's tune, the ending's, ...
            EXPECT_TRUE(named.count(name)) << name << " has no stage";
        }
}

ReplayStart start_of_stage(int stage)
{
    ReplayStart s;
    s.stage = uint8_t(stage);
    s.random_state = 1;
    s.hit_points = s.max_hit_points = 20;
    s.stock = 3;
    return s;
}

// save.dat keeps its own rule (the records sit below the table); it and a replay's header accept
// exactly the table's stages, so "continue" never starts a stage the table lacks and every stage
// played can be watched.
TEST(StageTable, SaveDatAndAReplaysHeaderAcceptExactlyTheTablesStages)
{
    TempDir dir;
    start_headless(dir.path);
    std::vector<int> numbers = {-1, 98, 100, 256, 1000}; // about every edge of the table (a refusal is told aloud)
    for (const StageRow& row : stage_rows()) numbers.push_back(row.number);
    for (int n : numbers) {
        SCOPED_TRACE(n);
        dir.write("save.dat", std::to_string(n));
        size_t told = hl_messages().size();
        stage_no = -7;
        read_save();
        EXPECT_EQ(stage_no == n && hl_messages().size() == told, find_stage(n) != nullptr) << "save.dat";
    }
    Replay r;
    r.end = {REPLAY_CLEARED, 1, 0};
    r.frames.resize(1);
    for (int n = 0; n <= 255; n++) { // every number the header can hold
        SCOPED_TRACE(n);
        r.start = start_of_stage(n);
        Replay back;
        EXPECT_EQ(replay_parse(replay_bytes(r), &back).empty(), find_stage(n) != nullptr) << "a replay's header";
    }
    hl_reset();
}

// The intro and the watcher each load the stage's tune; with the tune present only under the
// table's name, both must have asked for that name for it to sound once play begins.
TEST(StageTable, AWatchedReplayStartsTheTuneTheStageIntroStarts)
{
    using namespace play_fixture;
    for (int stage : {1, int(STAGE_BOSS), int(SAVE_STAGE_SPECIAL)}) {
        SCOPED_TRACE(stage);
        TempDir dir;
        write_play_fixtures(dir, "0,1,2,2,1"); // music on
        dir.write(stage_files(stage).tune, "A v15 L o4 a1\n");
        dir.write("save.dat", std::to_string(stage));
        SceneProbe probe;
        bool intro_tune = false;
        Replay r;
        probe.before_play = [&](int call, int) {
            if (call == 1) r.start = run_state_now();
            if (call == 2) intro_tune = tune_library_playing();
        };
        run_from_intro(dir, probe, MODE_CONTINUE);
        EXPECT_TRUE(intro_tune) << "the intro";

        r.end = {REPLAY_UNFINISHED, 2, 0};
        r.frames.assign(2, ReplayInput{});
        start_headless(dir.path);
        init_system(nullptr);
        ASSERT_TRUE(music_available);
        ASSERT_EQ(replay_prepare_stage(r), "");
        EXPECT_TRUE(replay_watch_frame(r, 0));
        EXPECT_TRUE(tune_library_playing()) << "the watched replay";
        shutdown_system();
        hl_reset();
    }
}

// The watcher's first screen, driven a shown frame at a time: the first frame is looked at, then
// the pointer goes to the middle of one line of lettering and a button is pressed.
struct GridClick {
    size_t box = 0;
    int button = 0;
    int frames = 0;
    std::vector<HlBox> boxes; // as the first frame showed them
};
GridClick grid;

bool grid_frame()
{
    pf_present();
    if (++grid.frames == 1) {
        grid.boxes = hl_text_boxes();
        if (grid.box < grid.boxes.size()) {
            const HlBox& b = grid.boxes[grid.box];
            hl_set_mouse((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
            hl_set_buttons(grid.button);
        }
    }
    pf_process_messages();
    return grid.frames < 5;
}

// Read from the grid: the replay a click on the box'th line of lettering opens.
bool click_grid(size_t box, int button, Replay* out)
{
    hl_set_mouse(0, 0);
    hl_set_buttons(0);
    pf_process_messages();
    grid = GridClick{};
    grid.box = box;
    grid.button = button;
    std::string said;
    return choose_replay(out, &said, grid_frame);
}

// Each cell of the grid, the stages in the table's order after the title line: the left button
// opens the demo of the stage drawn there; the right one, where a best clear is kept, opens that.
TEST(StageTable, EachCellOfTheWatchersGridOpensItsStagesDemoAndBest)
{
    GameFolder dir;
    fs::create_directory_symlink(fs::path(TEST_BINARY_DIR) / "demo", dir.file("demo"));
    start_headless(dir.path);
    init_system(nullptr);
    pf_present(); // lettering drawn by an earlier test and never shown goes with this frame
    const size_t TITLE_LINES = 1;
    for (size_t i = 0; i < stage_rows().size(); i++) {
        int number = stage_rows()[i].number;
        SCOPED_TRACE(number);
        Replay r;
        ASSERT_TRUE(click_grid(TITLE_LINES + i, 1, &r));
        EXPECT_EQ(int(r.start.stage), number);
    }

    // stage 7's best clear is stage 5's demo: the right button on 7 opens it, on 8 (no best) nothing
    int seven = int(find_stage(7) - stage_rows().data());
    dir.write(stage_files(7).best, dir.read(stage_files(5).demo));
    Replay r;
    ASSERT_TRUE(click_grid(TITLE_LINES + size_t(seven), 2, &r));
    EXPECT_EQ(int(r.start.stage), 5);
    EXPECT_EQ(grid.boxes.size(), stage_rows().size() + 4) << "the title, a label a cell, \"ベスト\" on 7, two lines of help";
    EXPECT_FALSE(click_grid(TITLE_LINES + size_t(seven) + 2, 2, &r)); // stage 8's label, after 7's "ベスト"
    shutdown_system();
    hl_reset();
}

} // namespace
