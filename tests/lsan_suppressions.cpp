// lsan_suppressions.cpp -- fontconfig keeps a few bytes of its parsed configuration for good;
// the leak checker of sanitizer builds is told so. Without a sanitizer this is never called.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
