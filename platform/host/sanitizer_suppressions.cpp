// The leak checker of the sanitizer build: what it reports is ours alone. The desktop bus library,
// which the window's library starts for it, keeps memory it never frees until the process ends;
// reported as a leak, it would turn the status of a run that lost its display (2) into the
// checker's own (1).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// Nor is the suppression itself reported: its table on standard error, at every end of a window
// run, would follow the one line a lost or silent display ends the run with.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
