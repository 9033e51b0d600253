#pragma once

// The platform's MDI frame made in the test's own process and shown on the real X server
// (DISPLAY), with a File menu and a document template whose views the test makes; xdotool drives
// it through the X server as a person drives it.

#include "platform/Application.h"
#include "platform/MainFrame.h"
#include "platform/Menu.h"
#include "platform/SystemValues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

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

    // Lets the X server and the toolkit catch up: events, paints, idle.
    void settle(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
        {
            application->processMessages();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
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
