// read_number.h -- the leading decimal number of a record's text, read as "%d" would, and the numbers of a record file's first line.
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

// The comma-separated numbers of the first line of the record file name beside the program, of
// which at most line_chars characters up to the line end are read. A run of commas cuts once and
// commas at either end cut nothing (",1,,2," holds two fields); the text stops at a zero byte.
// A file that cannot be opened, or an empty one, holds no field.
enum { RECORD_FIELDS_MAX = 8 }; // the longest line, the assist mode's, holds seven
struct RecordFields {
    int count = 0;                         // the fields the line holds, at most RECORD_FIELDS_MAX
    long long value[RECORD_FIELDS_MAX]{};  // each field's leading number
    bool readable[RECORD_FIELDS_MAX]{};    // false: the field does not start with a number
};
RecordFields read_record_fields(const char* name, int line_chars, RecordFileCheck check);
