// config.h -- the five settings and their file, config.dat.
#pragma once

void load_config(int* screen_mode_out, int* se_out, int* channel_out, int* sps_out, int* bps_out);
void SETCF_save_config(int screen_mode_v, int se_v, int channel_v, int sps_v, int bps_v);
