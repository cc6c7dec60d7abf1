// save.cpp -- save.dat: one decimal number, the stage a normal run has reached.
#include "records/save.h"

#include <cstdio>

#include "frame/run_vars.h"
#include "platform/platform.h"
#include "records/read_number.h"
#include "records/safe_write.h"

enum { SAVE_LINE_CHARS = 7 };

static const char* const SAVE_DAMAGED = "save.dat が壊れています。stage 1 から始めます";

static bool stage_in_range(long long n)
{
    return (n >= 0 && n <= STAGE_BOSS) || n == SAVE_STAGE_SPECIAL;
}

void read_save()
{
    // a folder or device in its place counts as no file, just as one we may not read;
    // only the first 7 characters of the first line count
    long long n = 0;
    RecordRead r = read_record_number("save.dat", SAVE_LINE_CHARS, ONLY_REGULAR_FILE, &n);
    if (r == RECORD_READ && stage_in_range(n)) {
        stage_no = int(n);
        return;
    }
    if (r != RECORD_MISSING) pf_message_box(SAVE_DAMAGED, "ERROR");
    stage_no = 1;
}

void write_save()
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", stage_no);
    write_record("save.dat", digits, "ERROR");
}
