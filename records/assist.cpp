// assist.cpp -- the assist mode's own record, assist.dat: the game speed and the high score of assisted runs.
#include "records/assist.h"

#include <cstdio>
#include <cstring>

#include "frame/game.h"
#include "platform/platform.h"
#include "records/read_number.h"
#include "records/safe_write.h"

enum { ASSIST_FIELDS = 2, ASSIST_LINE_CHARS = 32, ASSIST_HISCORE_MAX = 999999 };

// One line: the speed's number, then the high score of assisted runs ("2,1234"). Anything the
// file holds out of range counts as not there: no aid, no score.
void read_assist()
{
    long long values[ASSIST_FIELDS] = {ASSIST_FULL_SPEED, 0};
    std::string path = pf_record_path("assist.dat");
    FILE* f = path.empty() || pf_file_kind(path) != PF_REGULAR_FILE ? nullptr : std::fopen(path.c_str(), "r");
    if (f) {
        char line[ASSIST_LINE_CHARS + 1] = {};
        if (std::fgets(line, sizeof line, f)) {
            line[std::strcspn(line, "\r\n")] = '\0';
            char* save = nullptr;
            int field = 0;
            for (char* tok = strtok_r(line, ",", &save); tok && field < ASSIST_FIELDS; tok = strtok_r(nullptr, ",", &save), field++)
                if (!read_leading_number(tok, &values[field])) values[field] = -1;
        }
        std::fclose(f);
    }
    assist_speed = values[0] >= 0 && values[0] < ASSIST_SPEEDS ? int(values[0]) : ASSIST_FULL_SPEED;
    assist_hiscore = values[1] >= 0 && values[1] <= ASSIST_HISCORE_MAX ? int(values[1]) : 0;
}

void write_assist()
{
    char line[48];
    std::snprintf(line, sizeof line, "%d,%d", assist_speed, assist_hiscore);
    write_record("assist.dat", line, "ERROR");
}

void reset_assist_module()
{
    assist_speed = ASSIST_FULL_SPEED;
    assist_hiscore = 0;
}
