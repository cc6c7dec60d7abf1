// sys_null.cpp -- the null driver of tests and tools: no window, no sound device, a virtual clock, scripted input.
#include "platform/headless.h"
#include "platform/pf_local.h"

static int virtual_ms = 0;
static bool real_time = false; // paced by the real driver's clock instead
static std::string base_dir;
static std::string user_dir;    // "" : the player's own folder cannot be found

void in_null_take_input();
int  in_null_buttons();
void in_null_pointer(int* x, int* y);
void in_null_set_pointer(int x, int y);
bool in_null_escape_held();
bool in_null_has_focus();

void hl_set_real_time(bool on) { real_time = on; }

void hl_advance_clock(int ms)
{
    if (ms > 0) virtual_ms += ms;
}

void hl_set_base_dir(const std::string& dir) { base_dir = sys_with_slash(dir); }
void hl_set_user_dir(const std::string& dir) { user_dir = dir; }

void sys_null_reset()
{
    virtual_ms = 0;
    user_dir.clear();
}

static int start()
{
    snd_null_start();
    return 0;
}
static void stop(bool) {}

static int now_ms() { return real_time ? sys_real_ms() : virtual_ms; }

static void wait_until(int target_ms)
{
    if (real_time) return sys_real_wait_until(target_ms);
    if (virtual_ms < target_ms) virtual_ms = target_ms;
}

static const std::string& program_folder() { return base_dir; }

static std::string player_folder()
{
    if (user_dir.empty() || !sys_make_folders(user_dir)) return "";
    return sys_with_slash(user_dir);
}

static void nothing() {}

// The test's frame hook scripts the input of the next frame; false closes the window.
static void show_frame()
{
    if (!hl_call_frame_hook(vid_frames_presented)) in_quit_requested = true;
}

const PfDriver pf_null_driver = {
    start, stop, hl_log_message, now_ms, wait_until, program_folder, player_folder,
    nothing, nothing, nothing, show_frame,
    in_null_take_input, in_null_buttons, in_null_pointer, in_null_set_pointer, nothing,
    in_null_escape_held, in_null_has_focus, hl_log_sound, in_null_read_pad, in_null_take_file,
};
