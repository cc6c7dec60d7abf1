// music.cpp -- sets the tune library up from the music settings, and the tune calls the scenes make.
#include "music_player/music.h"

#include <cstdio>

#include "music_player/music_window.h"
#include "platform/platform.h"
#include "tune/pxtone.h"

bool music_available;
void (*music_fatal_error)(const char* text, const char* caption);

namespace {

// Our tune library draws nothing and reads no window messages; it only wants a handle. This
// record is the never-shown window "BGM" of class "pxtone". As with a real window system, a
// class registers once per run and a window needs a registered class: those are the two
// ways set-up can fail (and a second init_music in one run does fail).
struct MusicWindow {
    bool class_registered;
    bool created;
    const char* class_name;
    const char* title;
};
MusicWindow music_window;
int fail_step;
enum { TUNE_NAME_CHARS = 64 };
char loaded_name[TUNE_NAME_CHARS]; // what load_tune last loaded

bool register_music_window_class(void*)
{
    if (music_window.class_registered || fail_step == 1) return false;
    music_window.class_registered = true;
    music_window.class_name = "pxtone";
    return true;
}

bool create_window()
{
    if (!music_window.class_registered || fail_step == 2) return false;
    music_window.created = true;
    music_window.title = "BGM";
    return true;
}

int music_rate(int sps_mode) { return (sps_mode + 1 + (sps_mode == 2 ? 1 : 0)) * 11025; }
int music_bits(int bps_mode) { return 8 * bps_mode + 8; }

// Channel 0 still sets the library up, in its smallest format, but leaves music off.
int set_up(int (*call)(void*, int, int, int, float, int, int), int channel_num, int sps_mode, int bps_mode)
{
    void* window = music_window_handle();
    if (channel_num == 0) {
        music_available = false;
        return call(window, 1, 11025, 8, 0.1f, 1, 0);
    }
    int ok = call(window, channel_num, music_rate(sps_mode), music_bits(bps_mode), 0.1f, 1, 0);
    if (ok) music_available = true;
    return ok;
}

} // namespace

void reset_music_module()
{
    pxtone_Release(); // the tune library sits below the frame and has no reset of its own
    music_window = MusicWindow{};
    fail_step = 0;
    loaded_name[0] = '\0';
}

void* music_window_handle() { return music_window.created ? &music_window : nullptr; }
void music_window_fail_next(int step) { fail_step = step; }

void create_music_window(void* instance)
{
    if (!register_music_window_class(instance)) {
        fail_step = 0;
        music_fatal_error("ウィンドウクラスの登録に失敗", "ERROR");
    }
    if (!create_window()) {
        fail_step = 0;
        music_fatal_error("ウィンドウ生成に失敗", "ERROR");
    }
}

void init_music(void* instance, int channel_num, int sps_mode, int bps_mode)
{
    if (channel_num < 0 || channel_num > 2) music_fatal_error("channel_num error", "ERROR");
    create_music_window(instance);
    if (!set_up(pxtone_Ready, channel_num, sps_mode, bps_mode)) music_fatal_error("pxtone setup error", "ERROR");
}

void reset_music(int channel_num, int sps_mode, int bps_mode)
{
    if (channel_num < 0 || channel_num > 2) music_fatal_error("channel_num error", "ERROR");
    if (set_up(pxtone_Reset, channel_num, sps_mode, bps_mode)) return;
    if (channel_num == 0) music_fatal_error("pxtone setup error", "ERROR");
    pf_message_box("pxtone setup error BGMは再生されません", "ERROR");
    music_available = false;
}

void load_tune(const char* file_name)
{
    if (!music_available) return;
    pxtone_Tune_Release();
    bool loaded = pxtone_Tune_Load(nullptr, nullptr, file_name) != 0;
    std::snprintf(loaded_name, sizeof loaded_name, "%s", loaded ? file_name : "");
}

const char* loaded_tune() { return loaded_name; }

void start_tune()
{
    if (!music_available) return;
    pxtone_Tune_Start(0, 0);
}
