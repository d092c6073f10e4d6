// fontconfig keeps a few bytes from parsing its configuration files that it never
// frees, outside our reach; the leak checker is told to ignore only those.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
