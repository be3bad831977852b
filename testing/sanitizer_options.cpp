// SPDX-License-Identifier: MIT
// Built into every program of a sanitizer build (tests, fuzz replays, the
// command line). A memory error or an undefined operation must never look like
// an ordinary failure: the programs use exit status 1 for bad input, so each
// sanitizer gets an exit status of its own (AddressSanitizer 86,
// UndefinedBehaviorSanitizer 87). These are defaults; options given in
// ASAN_OPTIONS / UBSAN_OPTIONS are applied after them.
#ifndef RILIEVO_ASAN_EXITCODE
#error "RILIEVO_ASAN_EXITCODE must be defined"
#endif
#ifndef RILIEVO_UBSAN_EXITCODE
#error "RILIEVO_UBSAN_EXITCODE must be defined"
#endif

#define RILIEVO_STR2(x) #x
#define RILIEVO_STR(x) RILIEVO_STR2(x)

extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "exitcode=" RILIEVO_STR(RILIEVO_ASAN_EXITCODE);
}

extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options()
{
    return "exitcode=" RILIEVO_STR(RILIEVO_UBSAN_EXITCODE) ":print_stacktrace=1:halt_on_error=1";
}
