// The leak check's options and suppressions, built into every program of a build with
// VORN_SANITIZE: the program ends a run started by hand, from any folder, as it ends a run under
// CTest. The runtime reads the options before LSAN_OPTIONS, which still overrides any of them;
// suppressions that it names come on top of these.
#include <sanitizer/lsan_interface.h>

// print_suppressions=0: a run whose only leaks are suppressed ends without a list of them.
// intercept_tls_get_addr=0: the leak check finds the heap blocks of a library's thread-local
// storage through each thread's own table of them, and does not track the blocks itself. This
// compiler's runtime, tracking them, takes the 16 bytes before a block that begins 16 bytes into a
// page for the block's bounds; they are the allocator's own header, so the leak check then reads an
// address made of a thread number and a stack number and ends the run as failed ("Tracer caught
// signal 11"). Where a block falls is chance: runs of the program failed now and then.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0:intercept_tls_get_addr=0";
}

// Leaks inside third-party libraries that the program cannot free (caches kept for the process).
// Compiled in rather than read from a file: the runtime takes a file only by a path, which the
// cached objects of a build shared between clones must not hold.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6\n"
           "leak:libfontconfig\n"
           "leak:libEGL\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX\n"
           "leak:libGLdispatch\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}
