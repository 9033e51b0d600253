// A library with a thread-local variable, loaded at run time: each thread that touches it gets a
// small block of its own from the heap, which the leak check reaches only through the thread.
#include <cstdlib>

namespace
{
thread_local void* heldByTheThread = nullptr;
}

extern "C" void holdMemoryInThreadStorage()
{
    heldByTheThread = std::malloc(123);
}
