// record_files.h -- the three record files as tests write them, and a child process to run a write in.
#pragma once
#include "harness/harness.h"
#include "records/config.h"
#include "records/hiscore.h"
#include "records/save.h"
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// One record file: how the game writes version v of it, what the file then holds, and the
// messages it shows when it cannot.
struct Record {
    const char* file;
    void (*write)(int v);
    std::string (*content)(int v);
    const char* caption;
    const char* open_failed;
    const char* write_failed;
};

inline const Record RECORDS[] = {
    {"config.dat", [](int v) { SETCF_save_config(v % 4, v, 2, 2, 1); },
     [](int v) { return std::to_string(v % 4) + "," + std::to_string(v) + ",2,2,1"; }, "ERROR SETCF_save_config()",
     "config.dat が開けません", "config.dat に書き込めませんでした"},
    {"save.dat",
     [](int v) {
         stage_no = v;
         write_save();
     },
     [](int v) { return std::to_string(v); }, "ERROR", "save.dat が開けません", "save.dat に書き込めませんでした"},
    {"hiscore.dat",
     [](int v) {
         score = v;
         write_hiscore();
     },
     [](int v) { return std::to_string(v); }, "ERROR", "hiscore.dat が開けません", "hiscore.dat に書き込めませんでした"},
};

// Runs fn in a child process and returns what it reported; "" when the child did not end normally.
inline std::string run_in_child(const std::function<std::string()>& fn)
{
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report = fn();
        if (write(fds[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "";
}

// What the game showed, one "caption: text" a line.
inline std::string messages_shown()
{
    std::string out;
    for (const HlMessage& m : hl_messages()) out += m.caption + ": " + m.text + "\n";
    return out;
}

inline std::string message_line(const char* caption, const char* text) { return std::string(caption) + ": " + text + "\n"; }

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Drops to an unprivileged user in the child when the tests run as root, who writes anywhere.
inline bool become_unprivileged()
{
    if (geteuid() != 0) return true;
    return setgid(65534) == 0 && setuid(65534) == 0;
}
