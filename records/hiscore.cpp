// hiscore.cpp -- reads and writes hiscore.dat, one decimal number with no line end.
#include "records/hiscore.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "frame/game.h"
#include "platform/platform.h"
#include "records/read_number.h"
#include "records/safe_write.h"

enum { HISCORE_MAX = 999999, HISCORE_LINE = 32 };

static const char* const MSG_DAMAGED = "hiscore.dat が壊れています。ハイスコア 0 から始めます";

void read_hiscore()
{
    std::string path = pf_record_path("hiscore.dat");
    struct stat st;
    // a folder of that name cannot be read as a file
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) { hiscore = 0; return; }
    FILE* f = std::fopen(path.c_str(), "rt");
    if (!f) { hiscore = 0; return; }

    char line[HISCORE_LINE] = {};
    if (!std::fgets(line, sizeof line, f)) line[0] = '\0';
    std::fclose(f);

    // a line without a number (empty, blanks, letters) counts as damaged like a bad number
    long long v;
    if (read_leading_number(line, &v) && v >= 0 && v <= HISCORE_MAX) {
        hiscore = (int)v;
        return;
    }
    pf_message_box(MSG_DAMAGED, "ERROR");
    hiscore = 0;
}

void write_hiscore()
{
    if (score > hiscore) hiscore = score;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", hiscore);
    write_record("hiscore.dat", digits, "ERROR");
}
