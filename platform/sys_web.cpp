// sys_web.cpp -- start and shut-down of the layer in a browser page, its clock and wait, its folders and message boxes.
#include "platform/web_local.h"
#include <emscripten.h>
#include <cstdio>

bool pf_headless = false;
bool pf_running = false;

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

EM_JS(void, page_message_box, (const char* text, const char* caption),
      { Module.page.messageBox(UTF8ToString(text), UTF8ToString(caption)); });
EM_JS(int, page_message_open, (), { return Module.page.messageOpen(); });
EM_JS(void, page_ended, (), { Module.page.ended(); });
EM_JS(void, page_keep_records, (), { Module.page.syncRecords(); });
EM_JS(int, page_records_state, (), { return Module.page.recordsState(); });

int pf_init()
{
    if (pf_running) pf_shutdown();
    in_reset();
    vid_reset_draw_state();
    sys_seed_default();
    if (!pf_headless) {
        vid_web_init();
        snd_web_init();
    }
    pf_running = true;
    in_web_apply_cursor();
    return 0;
}

void pf_shutdown()
{
    bool was_running = pf_running && !pf_headless;
    snd_music_source = nullptr;
    snd_free_sounds();
    vid_free_fonts();
    vid_free_images();
    pf_running = false;
    if (was_running) page_ended();
}

void pf_set_log_off() {}

void pf_message_box(const char* text, const char* caption)
{
    if (!text) text = "";
    if (!caption) caption = "";
    if (pf_headless) return hl_log_message(text, caption);
    // The box stands over the picture; as on the desktop, the game goes on once it is closed.
    page_message_box(text, caption);
    while (page_message_open()) emscripten_sleep(POLL_MS);
}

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
