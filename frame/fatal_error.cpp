// fatal_error.cpp -- the fatal end: the message, with the stage in play kept as a replay, and the exit.
#include "frame/fatal_error.h"
#include "frame/startup.h"
#include "frame/scene_table.h"
#include "frame/version.h"
#include "platform/platform.h"
#include <cstdlib>
#include <string>

// The stage in play when the game stopped is kept as a replay, for the report of the fault.
void fatal_error(const char* text, const char* caption)
{
    std::string replay = game_table.write_fault_run ? game_table.write_fault_run() : "";
    if (replay.empty()) {
        pf_message_box(text, caption);
    } else {
        std::string told = std::string(text) + "\n\nこの時のプレイをリプレイにしました（ポロンチカ " + GAME_VERSION_TEXT +
                           "）:\n" + replay + "\nご報告に添えてください。";
        pf_message_box(told.c_str(), caption);
    }
    shutdown_system();
    std::exit(1);
}
