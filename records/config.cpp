// config.cpp -- reads and writes the five settings in config.dat.
#include "records/config.h"
#include "records/read_number.h"
#include "records/safe_write.h"
#include "platform/platform.h"
#include <climits>
#include <cstdio>

// One line: the screen mode, the sound effects switch, the sound's channels, rate and depth ("1,1,2,2,1").
// A field without a number, or one out of range, keeps its default.
enum { CONFIG_FIELDS = 5, CONFIG_LINE_CHARS = 31 };

void load_config(int* screen_mode_out, int* se_out, int* channel_out, int* sps_out, int* bps_out)
{
    int values[CONFIG_FIELDS] = {1, 1, 2, 2, 1};
    RecordFields line = read_record_fields("config.dat", CONFIG_LINE_CHARS, ANY_BUT_FOLDER);
    for (int i = 0; i < line.count && i < CONFIG_FIELDS; i++)
        if (line.readable[i] && line.value[i] >= INT_MIN && line.value[i] <= INT_MAX) values[i] = int(line.value[i]);
    if (values[0] < 0 || values[0] > 3) values[0] = 1;
    if (values[2] < 0 || values[2] > 2) values[2] = 2;
    if (values[3] < 0 || values[3] > 2) values[3] = 2;
    if (values[4] < 0 || values[4] > 1) values[4] = 1;
    *screen_mode_out = values[0];
    *se_out = values[1];
    *channel_out = values[2];
    *sps_out = values[3];
    *bps_out = values[4];
}

void SETCF_save_config(int screen_mode_v, int se_v, int channel_v, int sps_v, int bps_v)
{
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d", screen_mode_v, se_v, channel_v, sps_v, bps_v);
    write_record("config.dat", line, "ERROR SETCF_save_config()");
}
