// main.cpp -- poronchika-replay [FILE]: watches a replay of ポロンチカ in the game's window; with no file, offers the kept runs and the demos.
#include <cstdio>
#include <string>

#include "frame/frame_pace.h"
#include "frame/startup.h"
#include "platform/platform.h"
#include "replay/replay.h"
#include "replay/replay_watch.h"
#include "watcher/chooser.h"
#include "scenes/game_table.h"

static const char* const CAPTION = "poronchika-replay";
enum { FRAME_MS = 20 };

// One shown frame every 20 ms; false when the one who watches leaves (Escape, the window closed).
static bool next_shown_frame()
{
    static int mark = pf_now_ms();
    pf_show_cursor(true);
    pf_present();
    wait_frame_mark(mark, FRAME_MS);
    return !pf_escape_held() && pf_process_messages() != -1;
}

static int watch(const Replay& replay)
{
    std::string why = watch_replay(replay, next_shown_frame);
    if (why.empty()) return 0;
    pf_message_box(why.c_str(), CAPTION);
    return 1;
}

int main(int argc, char** argv)
{
    reset_all_modules();
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [FILE]\n", argv[0]);
        return 2;
    }
    init_system(nullptr);
    pf_set_window_title("ポロンチカ リプレイ");
    Replay replay;
    std::string said;
    int rc = 0;
    if (argc == 2 ? replay_load(argv[1], &replay, &said) : choose_replay(&replay, &said, next_shown_frame)) {
        rc = watch(replay);
    } else if (!said.empty()) {
        pf_message_box(said.c_str(), CAPTION);
        rc = 1;
    }
    shutdown_system();
    return rc;
}
