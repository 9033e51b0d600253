#pragma once

// The host program with the OpenGL view type as its only view type and the rectangle shape as
// its only shape, and one document window showing the view: what the OpenGL view's tests and
// benchmarks draw and pick in. Made once per program and kept. Its view-update timer does not run:
// the tests refresh the views when they mean to.

#include "Lumbra/CrossSectionShapes.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/HostWindows.h"
#include "VornInterface/MAI_View_VornInterface.h"
#include "VornInterface/VornInterfaceApp.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/PluginViewOpenGL.h"
#include "Zintel/ZintelLibrary.h"
#include "plugins/PluginManager.h"
#include "platform/Application.h"
#include "platform/GlSurface.h"
#include "platform/GlWindow.h"
#include "platform/Surface.h"
#include "tests/core/ModelFixture.h"
#include "tests/host/HostApplicationForTests.h"
#include "tests/plugins/PackagedPlugin.h"
#include "uikit/PluginWindowHandleImpl.h"

#include <GL/glu.h>

#include <cstdlib>
#include <string>

struct ZintelHost
{
    // Empty when GL works here; otherwise why it does not.
    std::string noGl;
    CMainFrame* frame = nullptr;
    zintel::PluginViewOpenGL* viewType = nullptr;
    lumbra::PluginShapeRectangle* rectangle = nullptr;

    static ZintelHost& instance()
    {
        static ZintelHost* host = new ZintelHost;
        return *host;
    }

    CVornInterfaceView* view() const
    {
        return frame != nullptr ? dynamic_cast<CVornInterfaceView*>(frame->activeView()) : nullptr;
    }
    MAI_View* viewInterface() const { return view() != nullptr ? view()->viewInterface() : nullptr; }
    zintel::OpenGLView* info() const
    {
        return viewInterface() != nullptr ? dynamic_cast<zintel::OpenGLView*>(viewInterface()->viewTypeInfos) : nullptr;
    }
    VornDocument& document() const { return viewInterface()->document->document; }

    // A paint asked for as a change asks for it.
    void paint() const
    {
        platform::Application::instance()->processMessages();
        view()->invalidate(false);
        view()->updateWindow();
    }
    // What the host's view-update timer does, and the paint it asks for at once.
    void refresh() const
    {
        platform::Application::instance()->processMessages();
        frame->sendMessage(platform::WM_TIMER, viewUpdateTimer, 0);
        view()->updateWindow();
    }
    // Closes the document window, and with it the document and every list in it, and opens a new
    // document in a window of its own: nothing a suite did to its model is left for the next.
    void replaceDocument() const
    {
        viewInterface()->document->markExported(); // the model was the tests': nothing to ask about
        view()->frame()->close();
        platform::Application::instance()->processMessages();
        frame->newDocument();
        platform::Application::instance()->processMessages();
    }
    // The view type's page with its pagettes, made as the console makes it, in a top-level window
    // of its own; answers that window.
    platform::Window* showViewPage() const
    {
        auto* top = new platform::Window;
        top->create("Window", "view page", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, {0, 0, 260, 700},
                    nullptr, 0);
        viewType->windowHandle = viewType->mai->createPluginWindow(viewType->getWindowRequest(),
                                                                   new PluginWindowHandleImpl(top));
        viewType->windowHandle->moveWindow(top->clientRect(), true);
        viewType->windowHandle->showWindow(platform::SW_SHOW);
        platform::Application::instance()->processMessages();
        return top;
    }

    // The window pixel (y down) of the last paint, 0x00BBGGRR.
    uint32_t pixel(int x, int y) const { return platform::Surface::colourOf(view()->surface()->pixel(x, y)); }

    // A new cross-section of the model: a full square of the given side.
    VornCrossSection* squareSection(ModelDocument& model, double side) const
    {
        VornCrossSection* section = model.crossSections->add();
        rectangle->applyToCrossSection(section);
        rectangle->setBoolParameter(0, section, true);
        rectangle->setBoolParameter(3, section, true);
        rectangle->setDoubleParameter(1, section, side);
        rectangle->applyToCrossSection(section);
        return section;
    }

    // Fills the empty model with a square grid of `gridSize` x `gridSize` members between the joints
    // of a grid one wider, in the plane x = 0 centred on the origin, alternately along a row and
    // along a column, each with the square section of the given side.
    void buildMemberGrid(ModelDocument& model, int gridSize, double side) const
    {
        VornCrossSection* box = squareSection(model, side);
        for (int row = 0; row <= gridSize; ++row)
            for (int column = 0; column <= gridSize; ++column)
            {
                VornJoint* joint = model.joints->add();
                joint->getPosition().set(0.0, column - gridSize / 2.0, row - gridSize / 2.0);
            }
        const auto jointAt = [&model, gridSize](int row, int column) {
            return &(*model.joints)[row * (gridSize + 1) + column];
        };
        for (int row = 0; row < gridSize; ++row)
            for (int column = 0; column < gridSize; ++column)
            {
                VornMember* member = model.members->add();
                const bool alongRow = (row + column) % 2 == 0;
                member->setStartJoint(jointAt(row, column));
                member->setEndJoint(alongRow ? jointAt(row, column + 1) : jointAt(row + 1, column));
                member->setCrossSection(box);
            }
    }

    // Where a model point shows in the window (y down), by the matrices of the last frame.
    platform::Point windowPointOf(double x, double y, double z) const
    {
        const zintel::OpenGLView& state = *info();
        double wx = 0.0, wy = 0.0, wz = 0.0;
        gluProject(x, y, z, state.modelviewMatrix, state.projectionMatrix, state.viewport, &wx, &wy, &wz);
        return {static_cast<int32_t>(wx), static_cast<int32_t>(state.viewport[3] - wy)};
    }

private:
    ZintelHost()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        CVornInterfaceApp& app = testHost();
        if (platform::GlSurface probe(4, 4); !probe.makeCurrent())
        {
            noGl = probe.error();
            return;
        }
        platform::releaseGlCurrent();
        registerHostPluginTypes(app.registry(), app.mai());
        rectangle = new lumbra::PluginShapeRectangle;
        rectangle->mai = &app.mai();
        app.registry().addPlugin(rectangle);
        viewType = new zintel::PluginViewOpenGL;
        viewType->module = zintel::thisModule();
        viewType->mai = &app.mai();
        app.registry().addPlugin(viewType);
        frame = new CMainFrame;
        frame->create();
        // Refreshes come from refresh() alone: a tick of the frame's own timer between the steps
        // of a test would paint a frame the test did not ask for.
        frame->setUpdateRate(0);
        platform::Application::instance()->setMainWindow(frame);
        frame->show();
        frame->newDocument();
        platform::Application::instance()->processMessages();
    }
};
