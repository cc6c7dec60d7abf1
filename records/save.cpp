// save.cpp -- save.dat: one decimal number, the stage a normal run has reached.
#include "records/save.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "frame/game.h"
#include "platform/platform.h"
#include "records/read_number.h"
#include "records/safe_write.h"

static const char* const SAVE_DAMAGED = "save.dat が壊れています。stage 1 から始めます";

static bool stage_in_range(long long n)
{
    return (n >= 0 && n <= STAGE_BOSS) || n == SAVE_STAGE_SPECIAL;
}

void read_save()
{
    std::string path = pf_path("save.dat");
    struct stat st;
    // a folder or device in its place counts as no file, just as one we may not read
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        stage_no = 1;
        return;
    }
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        stage_no = 1;
        return;
    }
    char line[8] = {0}; // the first line, at most 7 characters
    if (!std::fgets(line, sizeof line, f)) line[0] = '\0';
    long long n = 0;
    if (read_leading_number(line, &n) && stage_in_range(n)) {
        stage_no = int(n);
    } else {
        pf_message_box(SAVE_DAMAGED, "ERROR");
        stage_no = 1;
    }
    std::fclose(f);
}

void write_save()
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", stage_no);
    write_record("save.dat", digits, "ERROR");
}
