// hiscore.cpp -- reads and writes hiscore.dat, one decimal number with no line end.
#include "records/hiscore.h"

#include <cstdio>

#include "frame/run_vars.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "records/assist.h"
#include "records/read_number.h"
#include "records/safe_write.h"

enum { HISCORE_MAX = 999999, HISCORE_LINE_CHARS = 31 };

static const char* const MSG_DAMAGED = "hiscore.dat が壊れています。ハイスコア 0 から始めます";

void read_hiscore()
{
    // only a folder of that name counts as no file; a line without a number (empty, blanks,
    // letters) counts as damaged like a bad number
    long long v = 0;
    RecordRead r = read_record_number("hiscore.dat", HISCORE_LINE_CHARS, ANY_BUT_FOLDER, &v);
    if (r == RECORD_READ && v >= 0 && v <= HISCORE_MAX) {
        hiscore = (int)v;
        return;
    }
    if (r != RECORD_MISSING) pf_message_box(MSG_DAMAGED, "ERROR");
    hiscore = 0;
}

void write_hiscore()
{
    if (assist_on()) { // a run with assistance has a high score of its own
        if (score > assist_hiscore) assist_hiscore = score;
        write_assist();
        return;
    }
    if (score > hiscore) hiscore = score;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", hiscore);
    write_record("hiscore.dat", digits, "ERROR");
}
