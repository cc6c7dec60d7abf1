// test_durability.cpp -- the three record files survive a killed writer, a full disk and a read-only folder or file.
#include "harness/harness.h"
#include "record_files.h"
#include "platform/platform.h"
#include "records/config.h"
#include "records/hiscore.h"
#include "records/save.h"
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Files in dir other than the record itself (temporary files a writer left behind).
int stray_files(const std::string& dir, const char* record)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename() != record;
    return n;
}

// A writer that keeps replacing the file is killed at random moments. Every version it
// finished is reported through a pipe; the file must then hold the last finished version or
// the one being written, complete, never an empty or cut-off one.
TEST(Durability, KilledWriterLeavesTheOldOrTheNewFileWhole)
{
    std::mt19937 chance(8);
    for (const Record& r : RECORDS) {
        TempDir dir;
        std::string previous = r.content(0);
        dir.write(r.file, previous);
        int strays = 0;
        for (int round = 0; round < 25; round++) {
            int first = round * 100000 + 1;
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                start_headless(dir.path);
                for (int v = first;; v++) {
                    r.write(v);
                    if (write(fds[1], &v, sizeof v) != sizeof v) _exit(2);
                }
            }
            close(fds[1]);
            usleep(useconds_t(std::uniform_int_distribution<int>(0, 15000)(chance)));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            int last = first - 1, v;
            while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
            close(fds[0]);

            std::string held = dir.read(r.file);
            std::string finished = last < first ? previous : r.content(last);
            EXPECT_TRUE(held == finished || held == r.content(last + 1))
                << r.file << " round " << round << ": holds \"" << held << "\" after version " << last;
            previous = held;
            strays = stray_files(dir.path, r.file);
        }
        // A kill between making the temporary file and renaming it leaves that file behind;
        // the record itself is never the worse for it, and the next write still works.
        std::printf("%s: %d temporary files left by 25 kills\n", r.file, strays);
        start_headless(dir.path);
        r.write(7);
        EXPECT_EQ(dir.read(r.file), r.content(7));
        EXPECT_EQ(messages_shown(), "");
    }
}

// What the game reads from the record in dir: the values, and any message it shows.
std::string read_as_game(const Record& r, const std::string& dir)
{
    start_headless(dir);
    std::string seen;
    if (std::string(r.file) == "config.dat") {
        int v[5];
        load_config(&v[0], &v[1], &v[2], &v[3], &v[4]);
        for (int x : v) seen += std::to_string(x) + " ";
    } else if (std::string(r.file) == "save.dat") {
        read_save();
        seen = std::to_string(stage_no);
    } else {
        read_hiscore();
        seen = std::to_string(hiscore);
    }
    return seen + "\n" + messages_shown();
}

// Runs write in a child traced through its system calls and kills it at the stop'th stop (the
// entry to or the return from a system call). False when the write finished before that stop,
// or when tracing is not permitted here (then *traced is false).
bool kill_at_stop(int stop, const std::function<void()>& write, bool* traced)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!become_unprivileged() || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
        raise(SIGSTOP);
        write();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    *traced = WIFSTOPPED(status);
    if (!*traced) return false;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)));
    for (int seen = 0;;) {
        ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
        if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80) && ++seen == stop) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return true;
        }
    }
}

// In a folder that takes no new file the record is written over where it stands. Killed
// between any two of that write's system calls (in particular between writing the new, shorter
// record over the old and cutting the file), the game must still read the old record or the
// new one, whole: "5" written over "12" must never leave "52".
TEST(Durability, RewriteInPlaceKilledAtAnySystemCallReadsTheOldOrTheNewRecord)
{
    const int OLD = 12, NEW = 5;
    for (const Record& r : RECORDS) {
        TempDir old_dir, new_dir;
        old_dir.write(r.file, r.content(OLD));
        new_dir.write(r.file, r.content(NEW));
        std::string old_read = read_as_game(r, old_dir.path), new_read = read_as_game(r, new_dir.path);
        ASSERT_NE(old_read, new_read);
        int kills = 0, news = 0;
        for (int stop = 1;; stop++) {
            TempDir dir;
            dir.write(r.file, r.content(OLD));
            chmod(dir.file(r.file).c_str(), 0666);
            chmod(dir.path.c_str(), 0555);
            start_headless(dir.path);
            bool traced = true;
            bool killed = kill_at_stop(stop, [&] { r.write(NEW); }, &traced);
            if (!traced) GTEST_SKIP() << "tracing a child is not permitted here";
            chmod(dir.path.c_str(), 0700);
            std::string held = dir.read(r.file);
            if (!killed) {
                EXPECT_EQ(held, r.content(NEW)) << r.file << ": the write finished";
                break;
            }
            kills++;
            std::string got = read_as_game(r, dir.path);
            news += got == new_read;
            EXPECT_TRUE(got == old_read || got == new_read)
                << r.file << " killed at stop " << stop << ": holds \"" << held << "\", read as " << got;
            ASSERT_LT(stop, 1000) << "the write never finished";
        }
        EXPECT_GT(kills, 0);
        EXPECT_GT(news, 0) << r.file << ": the kills after the write of the new bytes read it back";
    }
}

// Mounts a tiny in-memory file system on dir and fills it, inside a mount namespace of the
// child's own, so the mount goes away with the child. False where that is not permitted.
bool fill_disk_under(const std::string& dir, const std::string& keep_name, const std::string& keep)
{
    if (unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k") != 0) return false;
    std::ofstream(dir + "/" + keep_name, std::ios::binary) << keep;
    FILE* filler = std::fopen((dir + "/filler").c_str(), "wb");
    if (!filler) return false;
    std::string block(1024, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
    std::fclose(filler);
    return true;
}

TEST(Durability, FullDiskKeepsTheOldFileAndSaysWritingFailed)
{
    for (const Record& r : RECORDS) {
        TempDir dir;
        std::string disk = dir.file("disk");
        fs::create_directory(disk);
        std::string report = run_in_child([&] {
            std::string old = r.content(3);
            bool full = fill_disk_under(disk, r.file, old);
            if (!full) {
                // No mounts allowed: a file size limit refuses the write the same way.
                std::ofstream(disk + "/" + r.file, std::ios::binary) << old;
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{0, 0};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            start_headless(disk);
            r.write(123456);
            std::string held = read_file(disk + "/" + r.file);
            int strays = stray_files(disk, r.file) - (full ? 1 : 0);
            return messages_shown() + "holds " + held + "\nstray " + std::to_string(strays) + "\n";
        });
        EXPECT_EQ(report, message_line(r.caption, r.write_failed) + "holds " + r.content(3) + "\nstray 0\n")
            << r.file;
    }
}

// A folder that takes no new file still lets a writable record be rewritten where it stands
// (the new record is shorter than the old, so what is left of the old must be cut off); a
// write-protected record, or a missing one in such a folder, is left alone with a message.
TEST(Durability, ReadOnlyFolderRewritesAWritableFileInPlaceButNeverAProtectedOne)
{
    const int NO_FILE = -1;
    struct Case {
        const char* what;
        mode_t folder;
        int file;
        bool written;
    } cases[] = {
        {"writable file in a read-only folder", 0555, 0666, true},
        {"write-protected file in a writable folder", 0777, 0444, false},
        {"write-protected file in a read-only folder", 0555, 0444, false},
        {"no file in a read-only folder", 0555, NO_FILE, false},
    };
    const int OLD = 123456, NEW = 5;
    for (const Record& r : RECORDS) {
        for (const Case& c : cases) {
            TempDir dir;
            if (c.file != NO_FILE) {
                dir.write(r.file, r.content(OLD));
                chmod(dir.file(r.file).c_str(), mode_t(c.file));
            }
            chmod(dir.path.c_str(), c.folder);
            std::string report = run_in_child([&] {
                if (!become_unprivileged()) return std::string("cannot drop privileges\n");
                start_headless(dir.path);
                r.write(NEW);
                bool there = fs::exists(dir.file(r.file));
                return messages_shown() + "holds " + (there ? read_file(dir.file(r.file)) : "nothing") + "\nstray " +
                       std::to_string(stray_files(dir.path, r.file)) + "\n";
            });
            chmod(dir.path.c_str(), 0700);
            std::string held = c.file == NO_FILE ? "nothing" : r.content(c.written ? NEW : OLD);
            std::string shown = c.written ? "" : message_line(r.caption, r.open_failed);
            EXPECT_EQ(report, shown + "holds " + held + "\nstray 0\n") << r.file << ": " << c.what;
        }
    }
}

} // namespace
