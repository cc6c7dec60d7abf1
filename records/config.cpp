// config.cpp -- reads and writes the five settings in config.dat.
#include "records/config.h"
#include "records/read_number.h"
#include "records/safe_write.h"
#include "platform/platform.h"
#include <climits>
#include <cstdio>
#include <cstring>

void load_config(int* screen_mode_out, int* se_out, int* channel_out, int* sps_out, int* bps_out)
{
    int values[5] = {1, 1, 2, 2, 1};
    FILE* f = std::fopen(pf_record_path("config.dat").c_str(), "r");
    if (f) {
        char line[32] = {};
        if (std::fgets(line, sizeof line, f)) {
            line[std::strcspn(line, "\r\n")] = '\0';
            int field = 0;
            char* save = nullptr;
            for (char* tok = strtok_r(line, ",", &save); tok && field < 5; tok = strtok_r(nullptr, ",", &save), field++) {
                long long v;
                if (read_leading_number(tok, &v) && v >= INT_MIN && v <= INT_MAX) values[field] = int(v);
            }
        }
        std::fclose(f);
    }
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
