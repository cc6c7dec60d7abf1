// safe_write.cpp -- replaces a record file through a synced temporary file and a rename.
#include "records/safe_write.h"
#include "platform/platform.h"

// A write killed half-way leaves its temporary file behind; the next write of the same
// record sweeps such leftovers away so they never pile up. They are never read.
static void remove_stale_temporaries(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = pf_folder_of(path);
    std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + PF_TEMPORARY_MARK;
    for (const std::string& name : pf_folder_names(folder))
        if (name.compare(0, prefix.size(), prefix) == 0 && name.size() == prefix.size() + PF_TEMPORARY_SUFFIX_CHARS)
            pf_remove_file(folder + name);
}

static SafeWriteResult result_of(PfFileWrite w)
{
    return w == PF_WRITTEN ? SAFE_WRITE_OK : w == PF_NOT_WRITTEN ? SAFE_WRITE_WRITE_FAILED : SAFE_WRITE_OPEN_FAILED;
}

SafeWriteResult write_file_safely(const std::string& path, const std::string& bytes)
{
    // A folder of that name, or a file the player made read-only, cannot be written:
    // the rename below would otherwise get round the protection.
    PfFileKind kind = pf_file_kind(path);
    if (kind != PF_NO_FILE && (kind == PF_FOLDER || !pf_file_writable(path))) return SAFE_WRITE_OPEN_FAILED;

    remove_stale_temporaries(path);
    PfFileWrite w = pf_replace_file(path, bytes);
    // When the folder takes no new file but the record itself may be written, the record is
    // rewritten where it stands.
    if (w == PF_FOLDER_REFUSED && kind == PF_REGULAR_FILE) w = pf_rewrite_file(path, bytes);
    return result_of(w);
}

void write_record(const char* name, const std::string& bytes, const char* caption)
{
    std::string path = pf_record_path(name);
    switch (path.empty() ? SAFE_WRITE_OPEN_FAILED : write_file_safely(path, bytes)) {
    case SAFE_WRITE_OK: break;
    case SAFE_WRITE_OPEN_FAILED: pf_message_box((std::string(name) + " が開けません").c_str(), caption); break;
    case SAFE_WRITE_WRITE_FAILED: pf_message_box((std::string(name) + " に書き込めませんでした").c_str(), caption); break;
    }
}
