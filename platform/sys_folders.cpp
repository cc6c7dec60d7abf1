// sys_folders.cpp -- where the game finds its assets and keeps its records: beside the program, or in an install tree.
#include "platform/pf_local.h"
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

static PfIdentity identity; // none until the game names itself: no install tree, no player's folder
static std::string program_dir;
static bool program_dir_known = false;
static std::string player_dir; // "" until the driver has found (and made) it

std::string sys_with_slash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

static bool is_folder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void pf_set_identity(const PfIdentity& id) { identity = id; }
const PfIdentity& pf_identity() { return identity; }

const std::string& pf_base_dir() { return pf_driver->program_folder(); }

const std::string& sys_real_program_dir()
{
    if (!program_dir_known) {
        program_dir = sys_with_slash(sys_program_folder());
        program_dir_known = true;
    }
    return program_dir;
}

// An install tree: no asset folder beside the program, and the data folder where the
// install puts it. Anything else (the build folder, a portable copy, a bare program)
// is the portable layout, which reads and writes beside the program as it always has.
static std::string install_data_dir()
{
    const std::string& base = pf_base_dir();
    if (base.empty() || !identity.data_from_program) return "";
    for (int i = 0; i < identity.asset_folder_count; i++)
        if (is_folder(base + identity.asset_folders[i])) return "";
    std::string data =
        sys_with_slash(std::filesystem::path(base + identity.data_from_program).lexically_normal().string());
    return is_folder(data) ? data : "";
}

static bool installed() { return !install_data_dir().empty(); }

std::string pf_path(const char* relative)
{
    if (!relative) return "";
    std::string data = install_data_dir();
    const std::string& folder = data.empty() ? pf_base_dir() : data;
    return folder.empty() ? "" : folder + relative;
}

std::string sys_resolve(const char* path)
{
    if (!path || !*path) return "";
    if (path[0] == '/') return path;
    return pf_path(path);
}

// Makes every missing folder along path as SDL does for its preference folder: a part
// that already exists is taken as it is, so a file in the way shows up at the first write.
bool sys_make_folders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

std::string sys_real_player_dir()
{
    if (player_dir.empty() && identity.app_folder) player_dir = sys_with_slash(sys_player_folder(identity.app_folder));
    return player_dir;
}

std::string pf_record_path(const char* name)
{
    if (!name || !*name) return "";
    if (!installed()) {
        const std::string& base = pf_base_dir();
        return base.empty() ? "" : base + name;
    }
    std::string dir = pf_driver->player_folder();
    return dir.empty() ? "" : dir + name;
}
