// sys_files.cpp -- the files a game keeps: what stands at a path, a folder's names, and replacing a file so a crash cannot tear it.
#include "platform/pf_local.h"
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PfFileKind pf_file_kind(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return PF_NO_FILE;
    return S_ISREG(st.st_mode) ? PF_REGULAR_FILE : S_ISDIR(st.st_mode) ? PF_FOLDER : PF_OTHER_FILE;
}

bool pf_file_writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

std::vector<std::string> pf_folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) names.push_back(e->d_name);
    ::closedir(dir);
    return names;
}

void pf_remove_file(const std::string& path)
{
    ::unlink(path.c_str());
    sys_files_changed();
}

std::string pf_folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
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

static bool folder_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

PfFileWrite pf_replace_file(const std::string& path, const std::string& bytes)
{
    std::string temp = path + PF_TEMPORARY_MARK + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return folder_refused(errno) ? PF_FOLDER_REFUSED : PF_NOT_OPENED;
    ::fchmod(fd, 0644);

    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return PF_NOT_WRITTEN;
    }
    sync_folder(pf_folder_of(path));
    return sys_files_changed() ? PF_WRITTEN : PF_NOT_WRITTEN;
}

// The new line goes over the old content in one write, with a line end after it, and only then
// is the file cut to the new bytes: a record is read from its first line only, so a write killed
// before the cut ("2\n" over "12345" leaves "2\n345") still reads as the new record, where the bare
// bytes would have left a torn one ("22345"). The bytes are written before the cut so that a full
// disk cannot lose the old content first.
PfFileWrite pf_rewrite_file(const std::string& path, const std::string& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return PF_NOT_OPENED;
    bool ok = write_all(fd, bytes + "\n") && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = sys_files_changed() && ok;
    return ok ? PF_WRITTEN : PF_NOT_WRITTEN;
}
