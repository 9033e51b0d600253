/*
 * Implements GlSurface by creating its offscreen GL context lazily at the first makeCurrent and
 * keeping any creation error in error_. finishFrame makes the context current if needed, waits for
 * GL, copies the pixels and their size into frame_, and then releases the context. swapBuffers
 * adds the presenter call on top of that. presentLastFrame repeats the call only while the stored
 * frame still matches the surface size. copyFrameInto copies such a frame into a Surface.
 */
#include "platform/GlSurface.h"

#include "platform/OffscreenGlContext.h"
#include "platform/Surface.h"

#include <GL/gl.h>

#include <algorithm>

namespace platform
{

// Sizes are clamped to at least 1, so a width of 0 or -5 becomes 1.
GlSurface::GlSurface(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1))
{
}

GlSurface::~GlSurface() = default;

bool GlSurface::makeCurrent()
{
    if (!context_)
    {
        auto created = std::make_unique<OffscreenGlContext>(width_, height_);
        // A failed context is dropped, not kept, so the next makeCurrent tries to create one
        // again.
        if (!created->isValid())
        {
            error_ = created->error();
            return false;
        }
        context_ = std::move(created);
        error_.clear();
    }
    if (!context_->makeCurrent())
    {
        error_ = "eglMakeCurrent failed";
        return false;
    }
    return true;
}

void GlSurface::doneCurrent()
{
    if (context_)
        context_->doneCurrent();
}

bool GlSurface::isCurrent() const
{
    return context_ && context_->isCurrentContext();
}

bool GlSurface::resize(int width, int height)
{
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (!context_)
        return true;
    // The pbuffer is recreated only when the clamped size really differs from the context's.
    if (context_->width() == width_ && context_->height() == height_)
        return true;
    return context_->resize(width_, height_);
}

bool GlSurface::finishFrame()
{
    if (!context_)
        return false;
    const bool wasCurrent = context_->isCurrentContext();
    if (!wasCurrent && !context_->makeCurrent())
        return false;
    // glFinish waits until all drawing is done before the read-back. The context is released
    // afterwards even if it was current before the call.
    glFinish();
    context_->readPixels(frame_);
    frameWidth_ = context_->width();
    frameHeight_ = context_->height();
    context_->doneCurrent();
    return true;
}

bool GlSurface::swapBuffers()
{
    if (!finishFrame())
        return false;
    if (presenter_)
        presenter_(frame_.data(), frameWidth_, frameHeight_);
    return true;
}

bool GlSurface::presentLastFrame()
{
    // After resize(320, 200), a stored 300 x 200 frame no longer matches width_, so nothing is
    // presented until the next finishFrame.
    if (!context_ || frame_.empty() || frameWidth_ != width_ || frameHeight_ != height_)
        return false;
    if (presenter_)
        presenter_(frame_.data(), frameWidth_, frameHeight_);
    return true;
}

std::vector<std::uint32_t> GlSurface::readPixels()
{
    if (!context_)
        return {};
    return context_->readPixels();
}

void copyFrameInto(const std::uint32_t* pixels, int width, int height, Surface& target)
{
    const int rows = std::min(height, target.height());
    const int columns = std::min(width, target.width());
    if (rows <= 0 || columns <= 0)
        return;
    for (int y = 0; y < rows; ++y)
    {
        std::uint32_t* row = target.row(y);
        // The source row stride is the frame's full width, even when only `columns` pixels of each
        // row fit in the target.
        const std::uint32_t* source = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < columns; ++x)
            row[x] = Surface::storedColour(source[x]);
    }
    target.markChanged(target.bounds());
}

} // namespace platform
