// music.h -- the music interface: set-up of the tune player and the tune calls the scenes make.
#pragma once

void init_music(void* instance, int channel_num, int sps_mode, int bps_mode);
void reset_music(int channel_num, int sps_mode, int bps_mode);
void create_music_window(void* instance);
void load_tune(const char* file_name);   // only while music_available
void start_tune();                       // only while music_available
void reset_music_module(); // no tune library, no window (tests)
