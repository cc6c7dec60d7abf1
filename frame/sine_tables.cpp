// sine_tables.cpp -- the sine and cosine of every whole degree, filled before the game starts.
#include "frame/sine_tables.h"

#include <cmath>

double sin_table[DEGREES], cos_table[DEGREES];

static int fill_sine_tables()
{
    for (int i = 0; i < DEGREES; i++) {
        sin_table[i] = std::sin(i * DEG_TO_RAD);
        cos_table[i] = std::cos(i * DEG_TO_RAD);
    }
    return DEGREES;
}
static const int sine_tables_filled = fill_sine_tables();
