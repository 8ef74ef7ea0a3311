// Linked into every program of the sanitizer build (see the top CMakeLists.txt).
//
// Leak detection stays on. Tracking of dynamic TLS is off: for libraries loaded at run time
// (the GL driver) this compiler's runtime guesses each block's bounds from a header layout
// older C libraries used, and on ours the guess can give a garbage range that crashes the
// leak checker at exit. Those blocks come from malloc, so they are still checked as heap.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:intercept_tls_get_addr=0";
}
