// safe_write.h -- replace a record file so that a crash leaves the old file or the new one, never a torn one.
#pragma once
#include <string>

enum SafeWriteResult { SAFE_WRITE_OK = 0, SAFE_WRITE_OPEN_FAILED = 1, SAFE_WRITE_WRITE_FAILED = 2 };

// Writes bytes to a unique temporary file beside path, syncs it, renames it over path and
// syncs the folder. On failure the temporary file is removed and path is untouched.
// A writable file in a folder that refuses new files is rewritten in place instead.
SafeWriteResult write_file_safely(const std::string& path, const std::string& bytes);

// Writes a record file (name as in "save.dat") where the records live, with write_file_safely and,
// when that fails, tells the player in a message box under the given caption.
void write_record(const char* name, const std::string& bytes, const char* caption);
