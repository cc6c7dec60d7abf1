// music_standin.cpp -- stand-in music interface until the tune player lands: never available.
#include "music_player/music.h"
#include "frame/game.h"

void init_music(void*, int channel_num, int, int)
{
    if (channel_num < 0 || channel_num > 2) fatal_error("channel_num error", "ERROR");
    music_available = false;
}
void reset_music(int, int, int) { music_available = false; }
void create_music_window(void*) {}
void load_tune(const char*) {}
void start_tune() {}
