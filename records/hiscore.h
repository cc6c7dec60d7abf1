// hiscore.h -- the best score across runs and its file, hiscore.dat.
#pragma once

void read_hiscore();  // hiscore from the file, or 0 (a damaged file is reported)
void write_hiscore(); // raise hiscore to score, then write it
