// Under LeakSanitizer: fontconfig keeps a few small allocations of its
// configuration for the life of the process and never frees them; they are
// not ours to fix and would fail every test that paints text.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
