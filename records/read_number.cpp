// read_number.cpp -- reads the leading number, or the comma-separated numbers, of a record file's first line.
#include "records/read_number.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

static bool may_open(const std::string& path, RecordFileCheck check)
{
    PfFileKind kind = pf_file_kind(path);
    return check == ONLY_REGULAR_FILE ? kind == PF_REGULAR_FILE : kind != PF_FOLDER;
}

// At most line_chars characters of the first line, with its line end, into line (ending in a zero
// byte); line stays empty when nothing could be read. False when the file cannot be opened.
static bool read_first_line(const char* name, int line_chars, RecordFileCheck check, std::vector<char>& line)
{
    line.assign(size_t(line_chars) + 1, '\0');
    std::string path = pf_record_path(name);
    if (path.empty() || !may_open(path, check)) return false;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    if (!std::fgets(line.data(), line_chars + 1, f)) line[0] = '\0';
    std::fclose(f);
    return true;
}

RecordRead read_record_number(const char* name, int line_chars, RecordFileCheck check, long long* out)
{
    std::vector<char> line;
    if (!read_first_line(name, line_chars, check, line)) return RECORD_MISSING;
    return read_leading_number(line.data(), out) ? RECORD_READ : RECORD_DAMAGED;
}

RecordFields read_record_fields(const char* name, int line_chars, RecordFileCheck check)
{
    RecordFields fields;
    std::vector<char> line;
    if (!read_first_line(name, line_chars, check, line)) return fields;
    line[std::strcspn(line.data(), "\r\n")] = '\0';
    char* save = nullptr;
    for (char* tok = strtok_r(line.data(), ",", &save); tok && fields.count < RECORD_FIELDS_MAX;
         tok = strtok_r(nullptr, ",", &save), fields.count++)
        fields.readable[fields.count] = read_leading_number(tok, &fields.value[fields.count]);
    return fields;
}
