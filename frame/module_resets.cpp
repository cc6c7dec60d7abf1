// module_resets.cpp -- the registry of the resets that tools linking the game add to the game's own.
#include "frame/module_resets.h"

#include <cstdio>
#include <cstdlib>

static void (*module_resets[MODULE_RESET_SLOTS])();
static int module_reset_count;

// The registry is filled during static initialisation, before anything could show a
// message: a registration that found no slot would be lost without a word, so the program stops.
static void stop_when_full(const char* registry, int count, int slots)
{
    if (count < slots) return;
    std::fprintf(stderr, "%s: all %d slots are taken\n", registry, slots);
    std::abort();
}

int register_module_reset(void (*fn)())
{
    stop_when_full("register_module_reset", module_reset_count, MODULE_RESET_SLOTS);
    module_resets[module_reset_count++] = fn;
    return module_reset_count;
}

void reset_registered_modules()
{
    for (int i = 0; i < module_reset_count; i++) module_resets[i]();
}
