/*
 * Maps window handles to the GlSurface of the View behind them and offers GL frame operations
 * through that surface. Each lookup goes through Window::fromHandle with a dynamic_cast, so a
 * handle of any other kind of window yields null and every operation answers false. On a printing
 * device context, swapping finishes the frame without presenting it. It then copies the frame into
 * a bitmap, selects the bitmap into a memory DC and blits it onto the page at 0, 0.
 */
#include "platform/GlWindow.h"

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/DrawingConstants.h"
#include "platform/View.h"
#include "platform/GlSurface.h"
#include "platform/OffscreenGlContext.h"

namespace platform
{
namespace
{

View* viewOf(WindowHandle window)
{
    return dynamic_cast<View*>(Window::fromHandle(window));
}

// The finished frame as an image on the page, in the drawing's coordinates.
bool drawFrameOnPage(const GlSurface& surface, DeviceContext& page)
{
    // The frame's own size is used, not the surface's, because the pixels were read at the
    // context's size.
    const int width = surface.frameWidth();
    const int height = surface.frameHeight();
    Bitmap image(width, height);
    copyFrameInto(surface.frame().data(), width, height, image.surface());
    DeviceContext memory = DeviceContext::createCompatibleDC();
    memory.selectObject(image);
    return page.bitBlt(0, 0, width, height, memory, 0, 0, SRCCOPY);
}

} // namespace

GlSurface* glSurfaceOf(WindowHandle window)
{
    View* view = viewOf(window);
    return view != nullptr ? &view->glSurface() : nullptr;
}

bool makeGlCurrent(WindowHandle window)
{
    GlSurface* surface = glSurfaceOf(window);
    return surface != nullptr && surface->makeCurrent();
}

bool makeGlCurrent(const DeviceContext& context)
{
    return makeGlCurrent(context.window());
}

bool swapGlBuffers(DeviceContext& context)
{
    GlSurface* surface = glSurfaceOf(context.window());
    if (surface == nullptr)
        return false;
    if (!context.isPrinting())
        return surface->swapBuffers();
    // finishFrame must succeed first so that frame() holds this frame; the window's presenter is
    // not called.
    return surface->finishFrame() && drawFrameOnPage(*surface, context);
}

bool showLastGlFrame(DeviceContext& context)
{
    // On a printing context no surface is looked up at all, so the call answers false.
    GlSurface* surface = context.isPrinting() ? nullptr : glSurfaceOf(context.window());
    return surface != nullptr && surface->presentLastFrame();
}

void releaseGlCurrent()
{
    OffscreenGlContext::releaseCurrent();
}

bool isAnyGlCurrent()
{
    return OffscreenGlContext::anyCurrent();
}

void releaseGlSurface(WindowHandle window)
{
    if (View* view = viewOf(window))
        view->releaseGlSurface();
}

} // namespace platform
