// read_number.h -- the leading decimal number of a record's text, read as "%d" would.
#pragma once
#include <cctype>

// White space, an optional sign, then digits; stops at the first other character.
// False when no digit follows. Values far out of range saturate beyond any 32-bit int.
inline bool read_leading_number(const char* text, long long* out)
{
    const char* p = text;
    while (*p && std::isspace((unsigned char)*p)) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (!std::isdigit((unsigned char)*p)) return false;
    long long v = 0;
    for (; std::isdigit((unsigned char)*p); p++)
        if (v < 100000000000LL) v = v * 10 + (*p - '0');
    *out = negative ? -v : v;
    return true;
}
