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

// Blocks of libraries that the program cannot free, by the library that takes them. An entry hides
// a lost block when its text is part of the function, file or module of any frame of the block's
// allocation stack, and every event handler, slot and timer of the program runs below the
// toolkit's event loop: an entry for the toolkit's or GLib's libraries, or for a function of
// theirs that runs the program's code, would hide the program's own lost blocks there. So each
// entry names a library that never calls into the program's code; the toolkit itself frees what
// it keeps before the leak check runs. These libraries are named whole: they keep only their
// exported functions' names, and, built without frame pointers, end a block's stack at their
// first frame, mostly one of a function that is not exported.
// - libfontconfig: the font library's configuration and the fonts registered with the toolkit,
//   kept for the process. It links a pattern's elements and a character set's leaves by offsets
//   instead of addresses, so they seem lost while the toolkit's application lives, as it does to
//   the end of a test program.
// - libdbus: the buffer in which the toolkit's D-Bus thread reads its connection, kept open for
//   the process.
// - swrast_dri: the software OpenGL driver's blocks of a context that it does not free with the
//   context (of selection mode and of compiled display lists).
// Compiled in rather than read from a file: the runtime takes a file only by a path, which the
// cached objects of a build shared between clones must not hold.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:swrast_dri\n";
}
