// read_number.cpp -- reads the leading number of a record file's first line.
#include "records/read_number.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

static bool may_open(const std::string& path, RecordFileCheck check)
{
    PfFileKind kind = pf_file_kind(path);
    return check == ONLY_REGULAR_FILE ? kind == PF_REGULAR_FILE : kind != PF_FOLDER;
}

RecordRead read_record_number(const char* name, int line_chars, RecordFileCheck check, long long* out)
{
    std::string path = pf_record_path(name);
    if (path.empty() || !may_open(path, check)) return RECORD_MISSING;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return RECORD_MISSING;
    std::vector<char> line(size_t(line_chars) + 1, '\0');
    if (!std::fgets(line.data(), line_chars + 1, f)) line[0] = '\0';
    std::fclose(f);
    return read_leading_number(line.data(), out) ? RECORD_READ : RECORD_DAMAGED;
}
