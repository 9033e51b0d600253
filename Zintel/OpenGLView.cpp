/*
 * Draws a document view with OpenGL. paint rebuilds the projection when a resize flagged it, then
 * either shows the last frame again or makes the context current, calls render and swaps. A frame
 * is reused only on a refresh-only paint whose frameInputs equal those of the last shown frame.
 * render sets the frame's fixed state, camera and light, and records the viewport and matrices for
 * shownRegion. It then walks the enabled draw objects three times: lit geometry, shadows flattened
 * by shadowMatrix onto the floor, and blended geometry. ShownRegion lets objects skip bodies
 * outside the window and estimate their size in pixels.
 */
#include "Zintel/OpenGLView.h"

#include "Zintel/DocItemOpenGL.h"
#include "Zintel/OpenGLFamilies.h"
#include "Zintel/PluginViewOpenGL.h"
#include "Zintel/ZintelLibrary.h"
#include "plugins/DocumentLock.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginCalculator.h"
#include "platform/DeviceContext.h"
#include "platform/GlWindow.h"
#include "platform/Services.h"
#include "platform/Time.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <limits>

namespace zintel
{

namespace
{

constexpr double degreesToRadians = 3.14159265358979323846 / 180.0;

} // namespace

OpenGLView::OpenGLView(VornPluginViewBase* viewType, MAI_View* owner, DocItemOpenGL* item)
    : ViewTypeInfo(viewType, owner), docItem(item)
{
}

OpenGLView::~OpenGLView()
{
    // The host destroys the state after its window; a handle whose window is gone does nothing.
    deleteContext();
}

PluginViewOpenGL* OpenGLView::viewType() const
{
    return static_cast<PluginViewOpenGL*>(viewTypePlugin);
}

OpenGLDrawObject* OpenGLView::firstDrawObject() const
{
    return static_cast<OpenGLDrawObject*>(drawObjects);
}

double OpenGLView::symbolSize() const
{
    // With no document item the symbol size is 0.1.
    return docItem != nullptr ? docItem->getScalelessSize() : 0.1;
}

double OpenGLView::floorHeight() const
{
    if (ownerView == nullptr || ownerView->document == nullptr)
        return 0.0;
    return ownerView->document->document.floorHeight.load();
}

void OpenGLView::resize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    // The projection is rebuilt on the next paint, which has the device context that
    // resizeViewport makes current.
    projectionDirty = true;
}

void OpenGLView::invalidate()
{
    // Forgetting the shown frame makes the next paint render even when it is refresh-only.
    shownFrame.reset();
    if (PluginViewOpenGL* plugin = viewType())
        plugin->updatePages();
}

platform::CursorHandle OpenGLView::getCursor(int32_t x, int32_t y, uint32_t flags)
{
    if (PluginViewOpenGL* plugin = viewType())
        return plugin->pickHandle(*this, x, y);
    return platform::CursorHandle{};
}

namespace
{

// The rotation by `degrees` about the coordinate axis `axis` (0 x, 1 y, 2 z), as glRotated makes it
// (row-major 3 x 3).
std::array<double, 9> axisRotation(double degrees, int axis)
{
    // a and b are the other two axes in cyclic order: for axis 2, a = 0 and b = 1, giving m[0] =
    // c, m[1] = -s, m[3] = s, m[4] = c, the right-handed turn about z.
    const double c = std::cos(degrees * degreesToRadians), s = std::sin(degrees * degreesToRadians);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    std::array<double, 9> m{};
    m[axis * 3 + axis] = 1.0;
    m[a * 3 + a] = c;
    m[b * 3 + b] = c;
    m[a * 3 + b] = -s;
    m[b * 3 + a] = s;
    return m;
}

// Row-major product l r: a point is turned by r first, then by l.
std::array<double, 9> product(const std::array<double, 9>& l, const std::array<double, 9>& r)
{
    std::array<double, 9> m{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                m[row * 3 + column] += l[row * 3 + k] * r[k * 3 + column];
    return m;
}

} // namespace

void OpenGLView::cameraMatrix(double matrix[16]) const
{
    // Each product multiplies on the right, so a point is turned first by -90 about y, then by
    // direction about x, tilt about y and roll - 90 about z.
    std::array<double, 9> rotation = axisRotation(roll - 90.0, 2);
    rotation = product(rotation, axisRotation(tilt, 1));
    rotation = product(rotation, axisRotation(direction == 0.0f ? 0.00001 : direction, 0));
    rotation = product(rotation, axisRotation(-90.0, 1));
    const double pov[3] = {povX, povY, povZ};
    // Column-major, as GL keeps it: the rotation, then the eye moved to the origin.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            matrix[column * 4 + row] = rotation[row * 3 + column];
        // The translation is minus the rotated eye position, so the point of view maps to the
        // origin.
        matrix[12 + row] =
            -(rotation[row * 3] * pov[0] + rotation[row * 3 + 1] * pov[1] + rotation[row * 3 + 2] * pov[2]);
        // Fills the bottom row: indices 3, 7 and 11.
        matrix[row * 4 + 3] = 0.0;
    }
    matrix[15] = 1.0;
}

void OpenGLView::setCamera()
{
    double matrix[16];
    cameraMatrix(matrix);
    glLoadMatrixd(matrix);
}

void OpenGLView::setupLighting()
{
    glEnable(GL_LIGHTING);
    reportGLError("glEnable (GL_LIGHTING) ;");
    glEnable(GL_LIGHT0);
    reportGLError("glEnable (GL_LIGHT0) ;");
    // Specular highlights are computed for a viewer at infinity.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    reportGLError("glLightModeli() ;");

    // w = 0 makes the light directional; with lighting off it stays along +z. GL transforms the
    // position by the camera just loaded, so the light is fixed in world axes.
    GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    if (!lightingOff)
    {
        // A relative light turns with the view direction.
        const double azimuth = (lightAzimuth + (lightRelative ? direction : 0.0f)) * degreesToRadians;
        const double elevation = lightElevation * degreesToRadians;
        position[0] = static_cast<GLfloat>(std::cos(elevation) * std::cos(azimuth));
        position[1] = static_cast<GLfloat>(std::cos(elevation) * std::sin(azimuth));
        position[2] = static_cast<GLfloat>(std::sin(elevation));
        // The shadow falls along the light onto the floor (z = floor height), so that shadows
        // drawn only while the eye is above the floor lie on it.
        const double k = std::tan((90.0 - lightElevation) * degreesToRadians);
        const double kx = std::cos(azimuth) * k;
        const double ky = std::sin(azimuth) * k;
        const double floor = floorHeight();
        // Column-major: x' = x - kx (z - floor), y' = y - ky (z - floor), z' = floor. With azimuth
        // 0, elevation 45 and floor 0, the point (0, 0, 2) lands at (-2, 0, 0).
        const double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, -kx, -ky, 0, 0, kx * floor, ky * floor, floor, 1};
        for (int i = 0; i < 16; ++i)
            shadowMatrix[i] = matrix[i];
    }
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

OpenGLView::ShownRegion OpenGLView::shownRegion() const
{
    ShownRegion region;
    // Without a viewport the default-constructed region is returned unchanged.
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return region;
    // The region in window coordinates, a few pixels wider to cover the rasterisation of edges
    // and lines, then as the bounds of x / w and y / w.
    constexpr double marginPixels = 3.0;
    double left = viewport[0], bottom = viewport[1], right = viewport[0] + viewport[2], top = viewport[1] + viewport[3];
    // While picking, the pick rectangle takes the place of the whole viewport.
    if (pickRegion.active)
    {
        left = pickRegion.left;
        bottom = pickRegion.bottom;
        right = pickRegion.right;
        top = pickRegion.top;
    }
    // Window to normalised coordinates: in an 800-pixel-wide viewport at 0, left 0 gives 2 (0 - 3)
    // / 800 - 1 = -1.0075.
    const double low[2] = {2.0 * (left - marginPixels - viewport[0]) / viewport[2] - 1.0,
                           2.0 * (bottom - marginPixels - viewport[1]) / viewport[3] - 1.0};
    const double high[2] = {2.0 * (right + marginPixels - viewport[0]) / viewport[2] - 1.0,
                            2.0 * (top + marginPixels - viewport[1]) / viewport[3] - 1.0};
    // Rows x, y and w of projection times modelview.
    double rows[3][4];
    for (int r = 0; r < 3; ++r)
    {
        // Rows 0, 1 and 3 of the product; z is left out, so no near or far bound is tested.
        const int row = r < 2 ? r : 3;
        for (int column = 0; column < 4; ++column)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projectionMatrix[4 * k + row] * modelviewMatrix[4 * column + k];
            rows[r][column] = sum;
        }
    }
    // A point lies beyond a side (x < low w, x > high w, and so for y) where the side's plane
    // function is positive.
    for (int axis = 0; axis < 2; ++axis)
        for (int column = 0; column < 4; ++column)
        {
            // low w - x is positive just where x < low w; x - high w is positive just where x >
            // high w.
            region.sides[2 * axis][column] = low[axis] * rows[2][column] - rows[axis][column];
            region.sides[2 * axis + 1][column] = rows[axis][column] - high[axis] * rows[2][column];
        }
    for (int column = 0; column < 4; ++column)
        region.w[column] = rows[2][column];
    // projectionMatrix[5] is the y scale that gluPerspective sets. With a scale of 1 and a
    // 600-pixel viewport, a unit at w = 1 spans 300 pixels.
    region.pixelsAtUnitW = 0.5 * projectionMatrix[5] * viewport[3];
    region.everywhere = false;
    return region;
}

double OpenGLView::ShownRegion::pixelsAcross(const double a[3], const double b[3], double radius) const
{
    const auto depth = [this](const double p[3]) { return w[0] * p[0] + w[1] * p[1] + w[2] * p[2] + w[3]; };
    // The nearer end gives the larger size. An end at or behind the eye, w <= 0, or a region that
    // covers everything counts as infinitely large.
    const double nearer = std::min(depth(a), depth(b));
    if (everywhere || nearer <= 0.0)
        return std::numeric_limits<double>::infinity();
    // Radius 0.1 at 300 pixels per unit, with w = 10, spans 3 pixels.
    return radius * pixelsAtUnitW / nearer;
}

bool OpenGLView::ShownRegion::mayShow(const double a[3], const double b[3], double radius) const
{
    if (everywhere)
        return true;
    // The body lies in the box around the segment. A point beyond a side of the region (x > bound
    // w, say) shows nowhere, whatever the sign of w; the box is beyond the side when the least
    // value of the side's (linear) function over the box is positive.
    double centre[3], half[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        centre[axis] = 0.5 * (a[axis] + b[axis]);
        // The box's half extents grow by the radius, so the box holds the whole body around the
        // segment.
        half[axis] = 0.5 * std::abs(a[axis] - b[axis]) + radius;
    }
    for (const auto& side : sides)
    {
        // A linear function's least value over a box is its value at the centre minus the sum of
        // each |coefficient| times the half extent.
        const double least = side[0] * centre[0] + side[1] * centre[1] + side[2] * centre[2] + side[3] -
            (std::abs(side[0]) * half[0] + std::abs(side[1]) * half[1] + std::abs(side[2]) * half[2]);
        if (least > 0.0)
            return false;
    }
    return true;
}

int32_t OpenGLView::viewPlaneFor(float tilt, float direction)
{
    // The angles are truncated to whole degrees. Tilt 0 gives a = 45; direction 0 gives b = 45, so
    // plane 2. Tilt 80 gives 305 % 180 = 125, so plane 0.
    const int a = (static_cast<int>(tilt) + 225) % 180;
    const int b = (static_cast<int>(direction) + 225) % 180;
    if (a > 90)
        return 0;
    return b < 90 ? 2 : 1;
}

void OpenGLView::render()
{
    // The frame leaves the GL state as it found it, so that every frame starts from the state of a
    // new context: the first frame after the context was made draws what any later one draws.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, static_cast<GLfloat>(zNear));
    glFogf(GL_FOG_END, static_cast<GLfloat>(zFar));
    glFogf(GL_FOG_DENSITY, 0.02f);
    glFogfv(GL_FOG_COLOR, fogColor);
    glEnable(GL_DEPTH_TEST);
    reportGLError("glEnable (GL_DEPTH_TEST);");
    glClearColor(backgroundColor.red / 255.0f, backgroundColor.green / 255.0f, backgroundColor.blue / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Vertex colours set the front ambient and diffuse material, so coloured geometry is lit in
    // its own colour.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);

    // The band is cleared into a scissored rectangle before the scene, so the scene draws over it.
    if (bandStart.x != noBand && bandStart.y != noBand && bandEnd.x != noBand && bandEnd.y != noBand)
    {
        const GLint left = bandStart.x < bandEnd.x ? bandStart.x : bandEnd.x;
        const GLint bottom = bandStart.y < bandEnd.y ? bandStart.y : bandEnd.y;
        glColor3f(1.0f, 1.0f, 1.0f);
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, bottom, std::abs(bandEnd.x - bandStart.x), std::abs(bandEnd.y - bandStart.y));
        glClearColor(bandColor.red / 255.0f, bandColor.green / 255.0f, bandColor.blue / 255.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    glMatrixMode(GL_MODELVIEW);
    reportGLError("MatrixMode");
    setCamera();
    setupLighting();
    // Read after the camera is loaded, so modelviewMatrix holds the camera only; shownRegion
    // relies on that.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelviewMatrix);
    glGetDoublev(GL_PROJECTION_MATRIX, projectionMatrix);

    // Every object gets the same tick within a frame.
    const uint32_t tick = platform::tickCount();
    viewPlane = viewPlaneFor(tilt, direction);

    for (DrawObject* object = drawObjects; object != nullptr; object = object->next)
    {
        if (!object->enabled)
            continue;
        // The camera is reloaded before each object, so matrix changes an object leaves behind
        // never reach the next one.
        setCamera();
        static_cast<OpenGLDrawObject*>(object)->draw(0, tick);
    }

    // Shadows are drawn only with lighting on, shadows on and the eye above the floor, since
    // shadowMatrix is updated only while lighting is on.
    if (!lightingOff && shadowsOn && povZ > floorHeight())
    {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        // The shadows' alpha makes them translucent.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (DrawObject* object = drawObjects; object != nullptr; object = object->next)
        {
            if (!object->enabled)
                continue;
            setCamera();
            // Multiplied after the camera, the shadow matrix flattens the object's geometry onto
            // the floor.
            glMultMatrixd(shadowMatrix);
            // Hard shadows use alpha 0.5 and soft ones 0.1; each object draws its shadows in the
            // current colour.
            glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
            static_cast<OpenGLDrawObject*>(object)->drawShadow();
            glColor4f(0.0f, 0.0f, 0.0f, 0.1f);
            static_cast<OpenGLDrawObject*>(object)->drawShadowSoft();
        }
        glEnable(GL_LIGHTING);
    }

    // Blended geometry comes after the opaque geometry and shadows, so it blends over them.
    for (DrawObject* object = drawObjects; object != nullptr; object = object->next)
    {
        if (!object->enabled)
            continue;
        setCamera();
        static_cast<OpenGLDrawObject*>(object)->drawBlended();
    }
    glFlush();
    glPopClientAttrib();
    glPopAttrib();
}

void OpenGLView::paint(platform::DeviceContext& context)
{
    if (projectionDirty)
    {
        // Both sizes at -2 mean the size is taken from the owner view's client rectangle.
        if (width == -2 && height == -2 && ownerView != nullptr)
        {
            platform::Rect client;
            ownerView->getClientRect(client);
            width = client.right;
            height = client.bottom;
        }
        resizeViewport(context, width, height);
        projectionDirty = false;
    }
    // A printed page always gets its own frame.
    std::optional<FrameInputs> inputs = context.isPrinting() ? std::nullopt : frameInputs();
    // The last frame is shown again only if inputs exist, so not while printing or calculating.
    // They must equal the shown frame's, and the platform must be able to show that frame.
    if (context.isRefreshOnly() && inputs && inputs == shownFrame && platform::showLastGlFrame(context))
        return;
    // Reset before drawing, so a frame that fails to draw or swap is never taken as shown.
    shownFrame.reset();
    if (!platform::makeGlCurrent(context))
    {
        // Without a context there is nothing to draw on: no frame is drawn or shown.
        traceFormat("wglMakeCurrent Failed %x\r\n", static_cast<unsigned>(errno));
        platform::releaseGlCurrent();
        return;
    }
    render();
    // The inputs are kept only once the frame is really on screen.
    if (platform::swapGlBuffers(context))
        shownFrame = std::move(inputs);
    else
        traceFormat("SwapBuffers Failed\r\n");
    platform::releaseGlCurrent();
}

bool OpenGLView::calculationRunning() const
{
    MAI_Doc* document = ownerView != nullptr ? ownerView->document : nullptr;
    VornPluginCalculator* calculator = document != nullptr ? document->getActiveCalculator() : nullptr;
    return calculator != nullptr && calculator->getCalculationState(&document->document) == VornPluginCalculator::Running;
}

std::optional<OpenGLView::FrameInputs> OpenGLView::frameInputs() const
{
    // While a calculation runs there are no inputs, so every paint renders.
    if (calculationRunning())
        return std::nullopt;
    FrameInputs inputs;
    inputs.view = *this;
    if (docItem != nullptr)
        inputs.documentSettings = *docItem;
    for (const DrawObject* object = drawObjects; object != nullptr; object = object->next)
        inputs.layers.emplace_back(object, object->enabled != 0);
    if (MAI_Doc* document = ownerView != nullptr ? ownerView->document : nullptr)
    {
        inputs.documentContent = document->document.contentFingerprint();
        const DocumentLock* lock = document->getLock();
        // With no lock the generation counts as 0.
        inputs.lockGeneration = lock != nullptr ? lock->generation() : 0;
        inputs.iterations = document->document.iterationCount.load();
        inputs.calculator = document->getActiveCalculator();
        inputs.modifier = document->getActiveModifier();
    }
    inputs.floorHeight = floorHeight();
    return inputs;
}

int32_t OpenGLView::setupPixelFormat(platform::DeviceContext& context)
{
    if (!platform::makeGlCurrent(context))
    {
        traceFormat("wglCreateContext Failed %x\r\n", static_cast<unsigned>(errno));
        platform::releaseGlCurrent();
        return -1;
    }
    // The window is recorded so that deleteContext can release its surface later.
    contextWindow = context.window();
    platform::releaseGlCurrent();
    return 0;
}

void OpenGLView::resizeViewport(platform::DeviceContext& context, int32_t newWidth, int32_t newHeight)
{
    if (newWidth <= 0 || newHeight <= 0)
        return;
    if (!platform::makeGlCurrent(context))
    {
        traceFormat("wglMakeCurrent Failed %x\r\n", static_cast<unsigned>(errno));
        platform::releaseGlCurrent();
        return;
    }
    glMatrixMode(GL_PROJECTION);
    reportGLError("MatrixMode");
    glLoadIdentity();
    // The aspect ratio is width over height: 800 by 600 gives 1.333.
    gluPerspective(fovY, static_cast<double>(newWidth) / newHeight, zNear, zFar);
    glViewport(0, 0, newWidth, newHeight);
    platform::releaseGlCurrent();
}

void OpenGLView::deleteContext()
{
    // Every object forgets its display lists before the surface is released.
    for (DrawObject* object = drawObjects; object != nullptr; object = object->next)
        static_cast<OpenGLDrawObject*>(object)->forgetDisplayLists();
    platform::releaseGlCurrent();
    if (hasContext())
    {
        platform::releaseGlSurface(contextWindow);
        contextWindow = platform::WindowHandle::None;
    }
}

void OpenGLView::reportGLError(const char* label)
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return;
    // An error only beeps and is traced; the caller carries on.
    platform::messageBeep(platform::MB_SIMPLEBEEP);
    traceFormat("%s had error: #(%d) %s\r\n", label, static_cast<int>(error),
                reinterpret_cast<const char*>(gluErrorString(error)));
}

} // namespace zintel
