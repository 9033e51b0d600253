// Ends with threads alive that hold heap memory only through the thread-local storage of a library
// loaded at run time, as the program ends with the toolkit's and the OpenGL driver's threads, and
// with a block lost in the toolkit's code, as the toolkit's libraries lose blocks they keep for the
// process; with "leak" as second argument it also loses one block of its own. Under the sanitizers
// the leak check at exit must come through the first two quietly and report the third.
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace
{

using HoldMemory = void (*)();
HoldMemory holdMemory = nullptr;
pthread_barrier_t allHold;

void* holdAndWait(void*)
{
    holdMemory();
    pthread_barrier_wait(&allHold);
    for (;;)
        pause();
}

// Takes a block and keeps its address nowhere.
[[gnu::noinline]] void loseABlock()
{
    volatile char* block = static_cast<char*>(std::malloc(77));
    block[0] = 1;
}

// Has the toolkit's code take a block, and keeps its address nowhere.
[[gnu::noinline]] void loseABlockOfTheToolkit()
{
    volatile char* block = qstrdup("a block of the toolkit");
    block[0] = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <thread storage library> [leak]\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    holdMemory = reinterpret_cast<HoldMemory>(dlsym(library, "holdMemoryInThreadStorage"));
    if (holdMemory == nullptr)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    constexpr int threads = 16;
    pthread_barrier_init(&allHold, nullptr, threads + 1);
    for (int started = 0; started < threads; ++started)
    {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, holdAndWait, nullptr) != 0)
        {
            std::perror("pthread_create");
            return 2;
        }
    }
    holdMemory();
    pthread_barrier_wait(&allHold);
    loseABlockOfTheToolkit();
    if (argc > 2 && std::strcmp(argv[2], "leak") == 0)
        loseABlock();
    std::puts("ending with the threads alive");
    return 0;
}
