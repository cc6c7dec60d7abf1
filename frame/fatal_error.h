// fatal_error.h -- the fatal end: a message box, the platform and the music shut down, exit code 1.
#pragma once

[[noreturn]] void fatal_error(const char* text, const char* caption);
