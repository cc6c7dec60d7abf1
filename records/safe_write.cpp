// safe_write.cpp -- replaces a record file through a synced temporary file and a rename.
#include "records/safe_write.h"
#include "platform/platform.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A write killed half-way leaves its temporary file behind; the next write of the same
// record sweeps such leftovers away so they never pile up. They are never read.
static void remove_stale_temporaries(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = folder_of(path);
    std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir))
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0 && std::strlen(e->d_name) == prefix.size() + 6)
            ::unlink((folder + e->d_name).c_str());
    ::closedir(dir);
}

static bool write_all(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

static void sync_folder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// When the folder takes no new file but the record itself may be written, the record is
// rewritten where it stands: the new bytes over the old, cut to length, synced. The bytes
// are written before the cut so that a full disk cannot lose the old record first.
static SafeWriteResult rewrite_in_place(const std::string& path, const std::string& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return SAFE_WRITE_OPEN_FAILED;
    bool ok = write_all(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok ? SAFE_WRITE_OK : SAFE_WRITE_WRITE_FAILED;
}

static bool folder_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

SafeWriteResult write_file_safely(const std::string& path, const std::string& bytes)
{
    // A folder of that name, or a file the player made read-only, cannot be written:
    // the rename below would otherwise get round the protection.
    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && (S_ISDIR(st.st_mode) || ::access(path.c_str(), W_OK) != 0))
        return SAFE_WRITE_OPEN_FAILED;

    remove_stale_temporaries(path);
    std::string temp = path + ".tmp.XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        bool in_place = folder_refused(errno) && exists && S_ISREG(st.st_mode);
        return in_place ? rewrite_in_place(path, bytes) : SAFE_WRITE_OPEN_FAILED;
    }
    ::fchmod(fd, 0644);

    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return SAFE_WRITE_WRITE_FAILED;
    }
    sync_folder(folder_of(path));
    return SAFE_WRITE_OK;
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
