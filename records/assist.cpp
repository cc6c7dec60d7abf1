// assist.cpp -- the assist mode's own record, assist.dat: the game speed, the high score of assisted runs, the other aids.
#include "records/assist.h"

#include <cstdio>

#include "frame/settings.h"
#include "platform/platform.h"
#include "records/read_number.h"
#include "records/safe_write.h"

enum { ASSIST_FIELDS = 7, ASSIST_FIRST_AID = 2, ASSIST_LINE_CHARS = 48, ASSIST_HISCORE_MAX = 999999 };

// One line: the speed's number, the high score of assisted runs, then the hit points' step (0, 1, 2
// for 1, 2, 3 times, 3 for hits that cost nothing), and 1 or 0 for a spare ball more, for the Moon's
// softer touch, for the gentler button and for the ball's harder strike ("2,1234,3,0,1,1,0"). A file
// of an older layout ends after the score or after the Moon: the aids it does not name are off. Anything the file holds out of
// range counts as not there: no aid, no score.
void read_assist()
{
    long long values[ASSIST_FIELDS] = {ASSIST_FULL_SPEED, 0, 0, 0, 0, 0, 0};
    RecordFields line = read_record_fields("assist.dat", ASSIST_LINE_CHARS, ONLY_REGULAR_FILE);
    for (int i = 0; i < line.count && i < ASSIST_FIELDS; i++) values[i] = line.readable[i] ? line.value[i] : -1;
    assist_speed = values[0] >= 0 && values[0] < ASSIST_SPEEDS ? int(values[0]) : ASSIST_FULL_SPEED;
    assist_hiscore = values[1] >= 0 && values[1] <= ASSIST_HISCORE_MAX ? int(values[1]) : 0;
    // aids out of their range were damaged: all of them stay off
    const long long aid_most[ASSIST_FIELDS - ASSIST_FIRST_AID] = {ASSIST_HP_STEPS - 1, 1, 1, 1, 1};
    bool aids_readable = true;
    for (int i = ASSIST_FIRST_AID; i < ASSIST_FIELDS; i++)
        aids_readable = aids_readable && values[i] >= 0 && values[i] <= aid_most[i - ASSIST_FIRST_AID];
    assist_more_hp = aids_readable ? int(values[ASSIST_FIRST_AID]) : 0;
    assist_spare = aids_readable && values[ASSIST_FIRST_AID + 1] == 1;
    assist_soft_moon = aids_readable && values[ASSIST_FIRST_AID + 2] == 1;
    assist_gentle_damp = aids_readable && values[ASSIST_FIRST_AID + 3] == 1;
    assist_strong_ball = aids_readable && values[ASSIST_FIRST_AID + 4] == 1;
}

void write_assist()
{
    char line[ASSIST_LINE_CHARS];
    // each layout only as long as its aids need: a player who uses none of the later aids keeps the
    // layout written before them
    if (assist_gentle_damp || assist_strong_ball)
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d", assist_speed, assist_hiscore, assist_more_hp,
                      assist_spare ? 1 : 0, assist_soft_moon ? 1 : 0, assist_gentle_damp ? 1 : 0, assist_strong_ball ? 1 : 0);
    else if (assist_more_hp || assist_spare || assist_soft_moon)
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d", assist_speed, assist_hiscore, assist_more_hp,
                      assist_spare ? 1 : 0, assist_soft_moon ? 1 : 0);
    else
        std::snprintf(line, sizeof line, "%d,%d", assist_speed, assist_hiscore);
    write_record("assist.dat", line, "ERROR");
}

void reset_assist_module()
{
    assist_speed = ASSIST_FULL_SPEED;
    assist_hiscore = 0;
    assist_more_hp = 0;
    assist_spare = 0;
    assist_soft_moon = 0;
    assist_gentle_damp = 0;
    assist_strong_ball = 0;
}
