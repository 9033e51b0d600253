// Ends with threads alive that hold heap memory only through the thread-local storage of a library
// loaded at run time, as the program ends with the toolkit's and the OpenGL driver's threads, and
// with the toolkit's application alive and a font registered with it, as the test programs end:
// the font library keeps what it read of the font for the process in blocks that the leak check
// cannot follow, since it links them by offsets instead of addresses. With "leak" as second
// argument it also loses two blocks of its own, one in a slot that the toolkit's event loop runs
// and one in main. Under the sanitizers the leak check at exit must come through the threads and
// the font quietly and report both lost blocks.
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// One of the fonts the program registers with the toolkit.
constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <thread storage library> [leak]\n", argv[0]);
        return 2;
    }
    const bool leak = argc > 2 && std::strcmp(argv[2], "leak") == 0;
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
    // Fonts need the toolkit's GUI part but no display; its session files stay in this run's folder.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path runtime = std::filesystem::current_path() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Kept for the whole run, as the test programs keep theirs.
    static int toolkitArgc = 1;
    static QGuiApplication* application = new QGuiApplication(toolkitArgc, argv);
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(FONT_FILE)) == -1)
    {
        std::fprintf(stderr, "cannot register the font %s\n", FONT_FILE);
        return 2;
    }
    // Run by the toolkit's event loop, as the program's event handlers, slots and timers are.
    QTimer::singleShot(0, application, [leak] {
        if (leak)
            loseABlock();
        QCoreApplication::quit();
    });
    application->exec();
    if (leak)
        loseABlock();
    std::fputs("ending with the threads alive\n", stderr);
    return 0;
}
