// sine_tables.h -- the sine and cosine of every whole degree, filled before the game starts.
#pragma once

// the sine and cosine of every whole degree 0..359 (the title's swing, the boss's orbit),
// filled at start-up through DEG_TO_RAD
constexpr double DEG_TO_RAD = 3.141592 / 180;
enum { DEGREES = 360 };
extern double sin_table[DEGREES], cos_table[DEGREES];
