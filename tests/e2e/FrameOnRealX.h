#pragma once

// The platform's MDI frame made in the test's own process and shown on the real X server
// (DISPLAY), with a File menu and a document template whose views the test makes; xdotool drives
// it through the X server as a person drives it.

#include "platform/Application.h"
#include "platform/MainFrame.h"
#include "platform/Menu.h"
#include "platform/SystemValues.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

class FrameOnRealX : public ::testing::Test
{
protected:
    // Makes the frame, not shown yet; the documents' views come from `makeView`.
    void makeFrame(platform::DocTemplate::ViewFactory makeView)
    {
        application = std::make_unique<platform::Application>(argc, argv, "Quorl2");
        documentMenu.appendPopup("&File")->appendItem(platform::ID_FILE_NEW, "&New\tCtrl+N");
        docTemplate = std::make_unique<platform::DocTemplate>(
            &documentMenu, ".qr2", [] { return std::make_unique<platform::Document>(); },
            [] { return std::make_unique<platform::ChildFrame>(); }, std::move(makeView));
        frame = std::make_unique<platform::MainFrame>();
        ASSERT_TRUE(frame->createFrame("Quorl2 beta", &documentMenu));
        frame->addDocTemplate(docTemplate.get());
    }

    void TearDown() override
    {
        frame.reset();
        docTemplate.reset();
    }

    // Lets the X server and the toolkit catch up with what the test did: a round trip to the X
    // server brings every event that what was sent to it made (xdotool has ended, so its input is
    // there), and the toolkit handles them and all they bring (paints, messages, the idle phase)
    // until a round finds nothing more to do.
    void settle()
    {
        QGuiApplication::sync();
        QElapsedTimer timer;
        timer.start();
        do
            application->processMessages();
        while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents) && timer.elapsed() < 30000);
    }

    // Settles until the frame is shown on the X server and drawn.
    void settleUntilShown()
    {
        settleUntil([] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
                return window->isVisible() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
            });
        });
    }

    // Settles until the condition holds, at most half a minute; whether it held.
    template <class Condition>
    bool settleUntil(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        for (settle(); !condition(); settle())
        {
            if (timer.elapsed() > 30000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    static void xdotool(const std::string& arguments)
    {
        const std::string command = "xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    int argc = 1;
    char name[16] = "e2e";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<platform::Application> application;
    platform::Menu documentMenu{platform::Menu::Kind::Bar};
    std::unique_ptr<platform::DocTemplate> docTemplate;
    std::unique_ptr<platform::MainFrame> frame;
};
