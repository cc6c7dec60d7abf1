// pxtone_standin.cpp -- stand-in tune player until the real one lands: accepts and plays nothing.
#include "tune/pxtone.h"

int pxtone_Ready(void*, int, int, int, float, int, int) { return 1; }
int pxtone_Reset(void*, int, int, int, float, int, int) { return 1; }
int pxtone_Tune_Load(void*, const char*, const char*) { return 0; }
int pxtone_Tune_Start(int, int) { return 1; }
int pxtone_Tune_Stop() { return 1; }
int pxtone_Tune_Fadeout(int) { return 1; }
void pxtone_Tune_Release() {}
void pxtone_Release() {}
