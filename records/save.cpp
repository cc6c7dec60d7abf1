// save.cpp -- save.dat: one decimal number, the stage a normal run has reached.
#include "records/save.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "frame/game.h"
#include "platform/platform.h"
#include "records/safe_write.h"

static const char* const SAVE_DAMAGED = "save.dat が壊れています。stage 1 から始めます";
static const char* const SAVE_OPEN_FAILED = "save.dat が開けません";
static const char* const SAVE_WRITE_FAILED = "save.dat に書き込めませんでした";

// Reads a number as "%d" would, from the start of line: true when one was found.
static bool parse_stage(const char* line, int* out)
{
    const char* p = line;
    while (*p && std::isspace((unsigned char)*p)) p++;
    int sign = 1;
    if (*p == '+' || *p == '-') {
        if (*p == '-') sign = -1;
        p++;
    }
    if (!std::isdigit((unsigned char)*p)) return false;
    int value = 0;
    while (std::isdigit((unsigned char)*p)) value = value * 10 + (*p++ - '0'); // at most 7 digits
    *out = sign * value;
    return true;
}

static bool stage_in_range(int n)
{
    return (n >= 0 && n <= 21) || n == SAVE_STAGE_SPECIAL;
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
    int n = 0;
    if (parse_stage(line, &n) && stage_in_range(n)) {
        stage_no = n;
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
    switch (write_file_safely(pf_path("save.dat"), digits)) {
    case SAFE_WRITE_OK: break;
    case SAFE_WRITE_OPEN_FAILED: pf_message_box(SAVE_OPEN_FAILED, "ERROR"); break;
    case SAFE_WRITE_WRITE_FAILED: pf_message_box(SAVE_WRITE_FAILED, "ERROR"); break;
    }
}
