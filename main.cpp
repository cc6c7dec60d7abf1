// main.cpp -- the program entry: sets every module's starting values, then hands over to WinMain.
#include "frame/main_loop.h"
#include "scenes/game_table.h"

int main()
{
    reset_all_modules();
    return WinMain(nullptr, nullptr, nullptr, 0);
}
