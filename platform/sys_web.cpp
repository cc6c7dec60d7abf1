// sys_web.cpp -- the page's driver: its table, its start and stop, its clock and wait, its folders and message boxes.
#include "platform/web_local.h"
#include <emscripten.h>
#include <cstdio>

// The page lays the program out as an install tree: the data preloaded under /share/poronchika
// (the program's data path from /app), the player's records in a folder the page keeps in the
// browser's own storage.
static const char* const PROGRAM_FOLDER = "/app/";
static const char* const RECORD_FOLDER = "/records";
// The browser wakes a sleeper a little late, by a millisecond or a few. A wake-up that late
// reads as the mark itself, so frames keep to a 20 ms grid; a longer delay (a busy machine, a
// tab in the background) is not made up.
static const int WAKE_SLACK_MS = 10;
// The page's storage answers a write within milliseconds; one that has not answered by then
// (cancelled without a word, or never) counts as refused, so a write never stops the game for long.
static const int RECORD_WAIT_MS = 2000;
static const int POLL_MS = 10;
enum { PAGE_RECORDS_PENDING = 0, PAGE_RECORDS_KEPT = 1 }; // as the page's recordsState
static int wake_mark = 0;
static bool wake_pending = false; // the next reading of the clock may be the mark
// Work that holds the page longer than this without a break makes it slow to answer a touch or
// a click, and on a slow phone (four times slower) a long task: loading hands it back to the
// browser at least this often.
static const double BREATHE_MS = 2;
static double last_breath = 0;

EM_JS(void, page_message_box, (const char* text, const char* caption),
      { Module.page.messageBox(UTF8ToString(text), UTF8ToString(caption)); });
EM_JS(int, page_message_open, (), { return Module.page.messageOpen(); });
EM_JS(void, page_ended, (), { Module.page.ended(); });
EM_JS(void, page_keep_records, (), { Module.page.syncRecords(); });
EM_JS(int, page_records_state, (), { return Module.page.recordsState(); });
// The path of a replay file the player dropped or opened, written into path; 0 when none waits.
EM_JS(int, page_take_replay, (char* path, int room), {
    const p = Module.page.takeReplay();
    if (!p || lengthBytesUTF8(p) >= room) return 0;
    stringToUTF8(p, path, room);
    return 1;
});

static int start()
{
    sys_web_breathe(); // the start's set-up so far (the modules set, the records read)
    vid_web_init();
    snd_web_init();
    sys_web_breathe(); // the page laid out
    return 0;
}

static void stop(bool was_running)
{
    if (was_running) page_ended();
}

// The box stands over the picture; as on the desktop, the game goes on once it is closed.
static void message_box(const char* text, const char* caption)
{
    page_message_box(text, caption);
    while (page_message_open()) emscripten_sleep(POLL_MS);
}

static void no_log(const std::string&) {}

enum { HANDED_PATH_ROOM = 512 }; // the page names the file far shorter than this
static std::string take_file()
{
    char path[HANDED_PATH_ROOM];
    return page_take_replay(path, HANDED_PATH_ROOM) ? std::string(path) : std::string();
}

const PfDriver pf_real_driver = {
    start, stop, message_box, sys_real_ms, sys_real_wait_until, sys_real_program_dir, sys_real_player_dir,
    vid_web_apply_mode, vid_web_apply_title, vid_web_apply_tip, vid_web_show_frame,
    in_web_take_input, in_web_buttons, in_web_pointer, in_web_set_pointer, in_web_apply_cursor,
    in_web_escape_held, in_web_has_focus, no_log, in_web_read_pad, take_file,
};

int sys_real_ms()
{
    int now = int(emscripten_get_now());
    if (wake_pending && now >= wake_mark && now - wake_mark <= WAKE_SLACK_MS) now = wake_mark;
    wake_pending = false;
    return now;
}

// Sleeping hands the page back to the browser: its events, its sound. A late frame hands it back
// too, for a moment, so that frames running behind never hold the page as one long task.
void sys_real_wait_until(int target_ms)
{
    bool slept = false;
    for (;;) {
        double remaining = target_ms - emscripten_get_now();
        if (remaining <= 0) break;
        emscripten_sleep(unsigned(remaining) + 1);
        slept = true;
    }
    if (!slept) emscripten_sleep(0);
    last_breath = emscripten_get_now();
    wake_mark = target_ms;
    wake_pending = true;
}

void sys_web_breathe()
{
    if (emscripten_get_now() - last_breath < BREATHE_MS) return;
    emscripten_sleep(0);
    last_breath = emscripten_get_now();
}

std::string sys_program_folder() { return PROGRAM_FOLDER; }

std::string sys_player_folder(const char*) { return RECORD_FOLDER; }

// The records folder lives in memory; the page copies it into the browser's storage, and the
// write counts as done when the storage has kept it.
bool sys_files_changed()
{
    page_keep_records();
    double give_up = emscripten_get_now() + RECORD_WAIT_MS;
    int state = page_records_state();
    while (state == PAGE_RECORDS_PENDING && emscripten_get_now() < give_up) {
        emscripten_sleep(POLL_MS);
        state = page_records_state();
    }
    return state == PAGE_RECORDS_KEPT;
}
