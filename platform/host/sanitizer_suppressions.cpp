// The leak checker of the sanitizer build: what it reports is ours alone. The desktop bus library,
// which the window's library starts for it, keeps memory it never frees until the process ends;
// reported as a leak, it would turn the status of a run that lost its display (2) into the
// checker's own (1).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
