// Leak reports that are not ours: the font, message-bus and main-loop libraries of the
// system keep allocations for the life of the process (font caches, the bus connection,
// the type registry) and free them never. Compiled into every test program and every
// fuzzing harness, so a run by hand with leak detection on reports only our own leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}
