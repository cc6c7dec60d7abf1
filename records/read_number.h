// read_number.h -- the leading decimal number of a record's text, read as "%d" would, and of a record file.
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

// What may stand in a record file's place and still be read.
enum RecordFileCheck {
    ONLY_REGULAR_FILE, // a folder, device or pipe counts as no file
    ANY_BUT_FOLDER,    // only a folder counts as no file; anything else is opened and read
};
enum RecordRead { RECORD_MISSING, RECORD_DAMAGED, RECORD_READ };

// The leading number of the first line of the record file name beside the program, of which
// at most line_chars characters are read. A file that cannot be opened counts as missing; a
// line without a number as damaged.
RecordRead read_record_number(const char* name, int line_chars, RecordFileCheck check, long long* out);
