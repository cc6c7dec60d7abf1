// main_loop.h -- the program entry: start-up, then the fixed-pace frame loop over the scene table.
#pragma once

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_cmd);
