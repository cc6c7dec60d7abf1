// pxtone.h -- our tune player's library calls, named as the game calls them.
#pragma once

int  pxtone_Ready(void* window, int channels, int sps, int bps, float buffer_sec, int direct_sound, int reserved);
int  pxtone_Reset(void* window, int channels, int sps, int bps, float buffer_sec, int direct_sound, int reserved);
int  pxtone_Tune_Load(void* module, const char* type, const char* file_name);
int  pxtone_Tune_Start(int start_sample, int fadein_msec);
int  pxtone_Tune_Stop();
int  pxtone_Tune_Fadeout(int msec);
void pxtone_Tune_Release();
void pxtone_Release();
