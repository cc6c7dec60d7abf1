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
static int wake_mark = 0;
static bool wake_pending = false; // the next reading of the clock may be the mark

EM_JS(void, page_message_box, (const char* text, const char* caption),
      { Module.page.messageBox(UTF8ToString(text), UTF8ToString(caption)); });
EM_JS(void, page_ended, (), { Module.page.ended(); });
EM_JS(void, page_keep_records, (), { Module.page.syncRecords(); });

static int start()
{
    vid_web_init();
    snd_web_init();
    return 0;
}

static void stop(bool was_running)
{
    if (was_running) page_ended();
}

static void message_box(const char* text, const char* caption) { page_message_box(text, caption); }

static void no_log(const std::string&) {}

const PfDriver pf_real_driver = {
    start, stop, message_box, sys_real_ms, sys_real_wait_until, sys_real_program_dir, sys_real_player_dir,
    vid_web_apply_mode, vid_web_apply_title, vid_web_show_frame,
    in_web_take_input, in_web_buttons, in_web_pointer, in_web_set_pointer, in_web_apply_cursor,
    in_web_escape_held, in_web_has_focus, no_log,
};

int sys_real_ms()
{
    int now = int(emscripten_get_now());
    if (wake_pending && now >= wake_mark && now - wake_mark <= WAKE_SLACK_MS) now = wake_mark;
    wake_pending = false;
    return now;
}

// Sleeping hands the page back to the browser: its events, its sound.
void sys_real_wait_until(int target_ms)
{
    for (;;) {
        double remaining = target_ms - emscripten_get_now();
        if (remaining <= 0) break;
        emscripten_sleep(unsigned(remaining) + 1);
    }
    wake_mark = target_ms;
    wake_pending = true;
}

std::string sys_program_folder() { return PROGRAM_FOLDER; }

std::string sys_player_folder(const char*) { return RECORD_FOLDER; }

// The records folder lives in memory; the page copies it into the browser's storage.
void sys_files_changed() { page_keep_records(); }
