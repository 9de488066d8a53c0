// Fuzz builds only: the program's exit becomes a thrown value the fuzz harness catches, so an
// input the program refuses ends one fuzzing run instead of the fuzzer. Normal builds never see it.
#pragma once

#ifdef STEREON_FUZZ_EXIT
struct DosExit {
    int status;
};
#endif
