// On an X server of its own, under the openbox window manager as a desktop runs it: a message box
// is wide enough for its caption in the title bar the window manager draws around it, beside the
// window's icon and its three buttons, so the caption is never cut short. The test's theme draws
// the title's letters, and nothing else, in red, so the width of the title as drawn is read off
// the screen and compared with the same caption drawn over a window far wider than it needs. A box
// of a long path stays on the screen, framed, with the reason in view.
#include "DesktopOfItsOwn.h"

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "tests/support/BoxInspection.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{

// Waits until `reached` holds, a little between looks (handling the toolkit's events once it
// runs); false when it did not within the time-out.
bool waitUntil(const std::function<bool()>& reached, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!reached())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (QCoreApplication::instance() != nullptr)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The screen of the run: 1280 x 1024 unless VORN_SCREEN_SIZE names another ("1024x768").
std::string screenSize()
{
    const char* named = std::getenv("VORN_SCREEN_SIZE");
    return std::string(named != nullptr ? named : "1280x1024") + "x24";
}

// The columns of the window's title bar that hold the title's (red) letters; empty when none.
struct DrawnTitle
{
    int first = -1;
    int last = -1;
    int width() const { return first < 0 ? 0 : last - first + 1; }
    bool operator==(const DrawnTitle&) const = default;
};

// The frame the window manager put around the window, as it says on the window
// (_NET_FRAME_EXTENTS); empty until it framed it.
QMargins frameExtentsOf(const QWidget& window)
{
    const std::string extents =
        firstLineOf("xprop -id " + std::to_string(window.winId()) + " _NET_FRAME_EXTENTS 2>/dev/null");
    int left = 0, right = 0, top = 0, bottom = 0;
    if (std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top, &bottom) !=
        4)
        return {};
    return QMargins(left, top, right, bottom);
}

// The window manager's title bar over the window; empty until it is framed.
QImage titleBarOf(const QWidget& window)
{
    const QMargins frame = frameExtentsOf(window);
    if (frame.top() <= 0)
        return {};
    const QRect client = window.geometry();
    return window.screen()
        ->grabWindow(0, client.left() - frame.left(), client.top() - frame.top(),
                     client.width() + frame.left() + frame.right(), frame.top())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

DrawnTitle titleDrawnIn(const QImage& titleBar)
{
    DrawnTitle title;
    for (int x = 0; x < titleBar.width(); ++x)
        for (int y = 0; y < titleBar.height(); ++y)
        {
            const QRgb pixel = titleBar.pixel(x, y);
            if (qRed(pixel) > 160 && qGreen(pixel) < 110 && qBlue(pixel) < 110)
            {
                title.first = title.first < 0 ? x : title.first;
                title.last = x;
                break;
            }
        }
    return title;
}

// The title as the window manager drew it over `window`, once the window is framed and its title
// stays the same from one look to the next; nullopt when that did not come.
std::optional<DrawnTitle> settledTitleOf(const QWidget& window, QImage& titleBar)
{
    DrawnTitle seen;
    bool settled = waitUntil([&] {
        titleBar = titleBarOf(window);
        const DrawnTitle now = titleDrawnIn(titleBar);
        const bool same = now.width() > 0 && now == seen;
        seen = now;
        return same;
    });
    return settled ? std::optional(seen) : std::nullopt;
}

class BoxCaptionsUnderAWindowManager : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (std::system("command -v openbox >/dev/null && command -v Xvfb >/dev/null && command -v xprop >/dev/null") !=
            0)
            return;
        desktop = new DesktopOfItsOwn(vorn_test::testSourceFolder() / "box_captions", configuration(), screenSize());
        // The toolkit asks what the window manager supports when it starts: only once one runs.
        if (desktop->display().empty())
            return;
        ::setenv("DISPLAY", desktop->display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        application = new platform::Application(argc, argv, "Quorl2");
    }

    static void TearDownTestSuite()
    {
        delete application;
        application = nullptr;
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        if (desktop == nullptr)
            GTEST_SKIP() << "openbox, Xvfb or xprop is not installed (scripts/install-deps.sh installs them)";
        ASSERT_NE(application, nullptr) << "no X server with openbox could be started:\n" << desktop->failure();
    }

    // The openbox configuration of the run: openbox as it comes unless VORN_OPENBOX_CONFIGURATION
    // names another of the fixtures.
    static std::string configuration()
    {
        const char* named = std::getenv("VORN_OPENBOX_CONFIGURATION");
        return named != nullptr ? named : "rc.xml";
    }


    // Keeps a picture of a title bar in the test's folder for a person to look at.
    static void keep(const QImage& titleBar, const std::string& name)
    {
        titleBar.save(QString::fromStdString(name + ".png"));
    }

    static inline int argc = 1;
    static inline char name[16] = "box_captions";
    static inline char* argv[2] = {name, nullptr};
    static inline DesktopOfItsOwn* desktop = nullptr;
    static inline platform::Application* application = nullptr;
};

TEST_F(BoxCaptionsUnderAWindowManager, TheCaptionOfABoxIsDrawnWholeInTheWindowManagersTitleBar)
{
    struct Box
    {
        const char* caption;
        const char* text;
        uint32_t type;
    };
    const Box boxes[] = {
        {"Error: Text to Value Conversion", "Z: Please enter a number.", platform::MB_OK | platform::MB_ICONWARNING},
        {"Error loading accelerators", "File \"/home/anna/in.acc\"\nis NOT a valid accelerator file.",
         platform::MB_OK | platform::MB_ICONEXCLAMATION},
        {"Error: Text to Value Conversion", "Z: Please enter a number.", platform::MB_OK},
        {"Quorl2", "Export the changes to Quorl21?", platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION},
    };
    for (const Box& box : boxes)
    {
        SCOPED_TRACE(box.caption);
        const std::string pictureName = "box_caption_" + std::filesystem::path(configuration()).stem().string() + "_" +
            std::to_string(&box - boxes);

        // The caption over a window far wider than it needs: drawn whole.
        QWidget wide;
        wide.setWindowTitle(box.caption);
        wide.setGeometry(50, 100, 1100, 80);
        wide.show();
        QImage wideTitleBar;
        const std::optional<DrawnTitle> whole = settledTitleOf(wide, wideTitleBar);
        wide.hide();
        ASSERT_TRUE(whole.has_value()) << "the wide window's title was not drawn";
        keep(wideTitleBar, pictureName + "_whole");

        std::optional<DrawnTitle> shown;
        QImage boxTitleBar;
        askLookingAtTheBox(box.text, box.caption, box.type,
                           [&](QMessageBox& shownBox) { shown = settledTitleOf(shownBox, boxTitleBar); });
        ASSERT_TRUE(shown.has_value()) << "the box's title was not drawn";
        keep(boxTitleBar, pictureName);
        EXPECT_GE(shown->width(), whole->width())
            << "the caption is cut: " << shown->width() << " of " << whole->width()
            << " pixels drawn (pictures in " << std::filesystem::current_path() << ")";
    }
}

// The refusal to write the program's settings deep below a folder the user may not write in,
// as the program reports it: the path goes whole into the box and the reason stays in view, the
// box with its buttons on the screen, under the window manager's frame.
TEST_F(BoxCaptionsUnderAWindowManager, ABoxOfALongPathShowsTheReasonInViewAndThePathWholeOnTheScreen)
{
    OpenFolder folder("vorn-box");
    std::filesystem::path system = folder.path;
    for (int level = 1; system.string().size() + 18 < 1500; ++level)
        system /= "folder-for_the-program_" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    system /= "system";
    std::filesystem::create_directories(system);
    const std::string settings = (system / "plugin.cfg").string();
    std::ofstream(settings) << "old settings\n";
    // Everybody may write the file, nobody the folder that holds it.
    using std::filesystem::perms;
    std::filesystem::permissions(settings,
                                 perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                     perms::others_read | perms::others_write);
    std::filesystem::permissions(system,
                                 perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                     perms::others_read | perms::others_exec);
    ASSERT_GE(settings.size(), 1500u);
    // The text as the program builds it when the write is refused, written down by the user refused.
    const std::string said = folder.file("refusal.txt");
    ASSERT_TRUE(asOrdinaryUser([&] {
        const platform::FileWriteResult result = platform::writeWholeFile(settings, "new settings\n");
        std::ofstream(said) << "Could not save plugin settings\nErrorCode:" << static_cast<int>(result.error) << "\n"
                            << result.describe(settings);
        return result.error != platform::FileErrorCause::None;
    }));
    const std::string text = contentsOf(said);
    const QString reasonStart = "Permission denied for the folder";
    const QString reasonEnd = "the file is replaced by a new file written beside it, which that folder does not allow";
    ASSERT_NE(text.find(reasonStart.toStdString()), std::string::npos) << text;

    // The refusal, and the box that shows a snapshot target as chosen: the path without its
    // extension as the text, the whole path as the caption.
    const std::string target = (system.parent_path() / "snap.bmp").string();
    struct Box
    {
        std::string text;
        std::string caption;
        QStringList words;
        std::string path;
        std::string picture;
    };
    const Box boxes[] = {
        {text, "FileError", {"Could not save plugin settings", reasonStart, reasonEnd}, settings, "refusal"},
        {target.substr(0, target.size() - 4), target, {}, target.substr(0, target.size() - 4), "snapshot_target"},
    };
    for (const Box& shown : boxes)
    {
        SCOPED_TRACE(shown.picture);
        bool looked = false;
        askLookingAtTheBox(
            shown.text, shown.caption, platform::MB_OK | platform::MB_ICONEXCLAMATION, [&](QMessageBox& box) {
                looked = true;
                QMargins frame;
                ASSERT_TRUE(waitUntil([&] {
                    frame = frameExtentsOf(box);
                    return frame.top() > 0;
                })) << "the box was not framed";
                EXPECT_TRUE(showsWordsInViewAndPathWhole(box, shown.words, QString::fromStdString(shown.path),
                                                         box.screen()->availableGeometry(), frame));
                box.grab().save(QString::fromStdString("long_path_box_" + shown.picture + "_" + screenSize() + ".png"));
            });
        EXPECT_TRUE(looked);
    }
}

} // namespace
