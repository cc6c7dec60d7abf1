// main.cpp -- the program entry: hands over to WinMain, which reads no command line.
#include "frame/game.h"

int main() { return WinMain(nullptr, nullptr, nullptr, 0); }
