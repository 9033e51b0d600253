#pragma once

// A main frame made afresh for each test as the program's main window, with the steps that open
// documents in it and close it again.

#include "VornInterface/HostWindows.h"
#include "VornInterface/VornInterfaceApp.h"
#include "platform/Application.h"
#include "platform/SystemValues.h"
#include "tests/host/HostApplicationForTests.h"

#include <gtest/gtest.h>

class FreshMainFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CMainFrame;
        ASSERT_TRUE(frame->create());
        platform::Application::instance()->setMainWindow(frame);
    }

    static bool frameOpen() { return platform::Application::instance()->mainWindow() != nullptr; }

    // A new document in a window of its own; null when none was made.
    CVornInterfaceDoc* newDocument()
    {
        CVornInterfaceView* view = frame->newDocument();
        platform::Application::instance()->processMessages();
        return view != nullptr ? dynamic_cast<CVornInterfaceDoc*>(view->document()) : nullptr;
    }

    // Closes the frame as its close box does, when it is still open.
    void closeFrame()
    {
        if (!frameOpen())
            return;
        frame->postMessage(platform::WM_CLOSE);
        platform::Application::instance()->processMessages();
        ASSERT_FALSE(frameOpen());
    }

    CMainFrame* frame = nullptr;
};
