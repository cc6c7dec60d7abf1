// music.h -- the music interface: set-up of the tune player and the tune calls the scenes make.
#pragma once

// Whether the tune player is set up: tune calls are made only while it is.
extern bool music_available;
// The game's fatal end (the frame lends it at start): a set-up that cannot go on ends there.
extern void (*music_fatal_error)(const char* text, const char* caption);

void init_music(void* instance, int channel_num, int sps_mode, int bps_mode);
void reset_music(int channel_num, int sps_mode, int bps_mode);
void create_music_window(void* instance);
void load_tune(const char* file_name);   // only while music_available
const char* loaded_tune();               // the file the tune library holds, "" when none (tests)
void start_tune();                       // only while music_available
void reset_music_module(); // no tune library, no window (tests)
