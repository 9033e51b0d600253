/*
 * Turns model points into pixel offsets from a window's centre for one perspective camera, and
 * picture offsets back into lines of sight. The camera is a point of view, three angles in degrees
 * and a zoom. project, depthOf and unproject read only the sines and cosines cached by
 * updateDirection, updateTilt and updateRoll, so each of these must run after its angle is
 * written. projectLine clips a segment at the near plane before projecting it, and the joint,
 * member and offset lists are found through the owning window's document.
 */
#include "Lumbra/Perspective/PerspectiveView.h"

#include "Lumbra/Perspective/PerspectiveViewType.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMath.h"
#include "VornData/VornMember.h"
#include "platform/DeviceContext.h"
#include "plugins/MAI.h"

#include <cmath>
#include <new>

namespace lumbra
{

namespace
{

// 1 / the depth taken for a point in the camera's plane.
constexpr double pointInCameraPlaneScale = 1e12;

// Null when the window has no owner view or document, or when the list of that name is not a
// BlockList of T.
template <class T>
BlockList<T>* documentList(const PerspectiveView& view, const char* name)
{
    if (view.ownerView == nullptr || view.ownerView->document == nullptr)
        return nullptr;
    return dynamic_cast<BlockList<T>*>(view.ownerView->document->document.getBlockList(name));
}

} // namespace

// Fills the cached sines and cosines from the starting angles, so the first projection agrees with
// them.
PerspectiveView::PerspectiveView(VornPluginViewBase* viewType, MAI_View* owner) : ViewTypeInfo(viewType, owner)
{
    updateDirection();
    updateTilt();
    updateRoll();
}

PerspectiveView::~PerspectiveView()
{
    delete screenCoor; // leaves the joint list and clears the field
}

void PerspectiveView::resize(int32_t newWidth, int32_t newHeight)
{
    // The zoom scales from the one given for a known width, not from the last size: the products
    // of the ratios on the way would drift off it, and a size of nothing would lose it.
    if (zoom != resizedZoom_ || givenZoomWidth_ == 0.0)
    {
        // Either the zoom was set since the last resize, or no width was known to scale from, so
        // the current zoom becomes the base; its width is kept only if the window had a size.
        // Example: zoom 1000 at a first resize to 800 (width still 0) records no base width; a
        // resize to 400 then records 1000 at 800 and gives 400 / 800 * 1000 = 500; a later resize
        // back to 800 gives 1000 again.
        givenZoom_ = zoom;
        givenZoomWidth_ = width > 0.0 && height > 0.0 ? width : 0.0;
    }
    // A zero or negative new size leaves the zoom and its base as they are.
    if (givenZoomWidth_ > 0.0 && newWidth > 0 && newHeight > 0)
        zoom = newWidth / givenZoomWidth_ * givenZoom_;
    resizedZoom_ = zoom;
    width = newWidth;
    height = newHeight;
}

void PerspectiveView::invalidate()
{
    if (auto* viewType = dynamic_cast<PluginViewPerspective*>(viewTypePlugin))
        viewType->updatePages();
}

double PerspectiveView::project(ScreenOffset& offset, const Vector3& point) const
{
    const double dx = point.x - pointOfView.x;
    const double dy = point.y - pointOfView.y;
    const double dz = point.z - pointOfView.z;
    // a is the offset along the camera's direction and h the offset across it; the tilt then turns
    // a and dz into depth and v. Example: all angles 0, camera at (500, 0, 0), zoom 1000, point
    // (0, 100, 50): a = -500, depth = -500, scale = -2, so the offset is (-200, -100).
    const double a = dx * cosDirection - dy * sinDirection;
    const double h = dy * cosDirection + dx * sinDirection;
    const double depth = a * cosTilt - dz * sinTilt;
    const double v = dz * cosTilt + a * sinTilt;
    // A point in the camera's plane is taken as lying just in front of it: far outside the picture,
    // on its own side, rather than at an infinite or undefined offset.
    const double scale = depth != 0.0 ? zoom / depth : -zoom * pointInCameraPlaneScale;
    const double scaledH = scale * h;
    const double scaledV = scale * v;
    offset.x = scaledH * cosRoll + scaledV * sinRoll;
    offset.y = scaledV * cosRoll - scaledH * sinRoll;
    offset.depth = depth;
    return depth;
}

bool PerspectiveView::projectLine(const Vector3& from, const Vector3& to, ScreenOffset& fromOffset,
                                  ScreenOffset& toOffset) const
{
    const double fromDepth = depthOf(from);
    const double toDepth = depthOf(to);
    constexpr double nearDepth = -nearPlaneDistance;
    const bool fromDrawn = fromDepth < nearDepth;
    const bool toDrawn = toDepth < nearDepth;
    if (!fromDrawn && !toDrawn)
        return false;
    // The end behind the near plane moves along the line onto it; depth is linear along a line.
    const auto onNearPlane = [&](const Vector3& drawn, double drawnDepth, const Vector3& hidden, double hiddenDepth) {
        // Only one end is drawn here, so the two depths differ and the divisor is not 0. Example:
        // from at depth -5 and to at depth 3 give t = (-1 + 5) / (3 + 5) = 0.5, so to is replaced
        // by the midpoint of the segment.
        const double t = (nearDepth - drawnDepth) / (hiddenDepth - drawnDepth);
        return Vector3(drawn.x + t * (hidden.x - drawn.x), drawn.y + t * (hidden.y - drawn.y),
                       drawn.z + t * (hidden.z - drawn.z));
    };
    project(fromOffset, fromDrawn ? from : onNearPlane(to, toDepth, from, fromDepth));
    project(toOffset, toDrawn ? to : onNearPlane(from, fromDepth, to, toDepth));
    return true;
}

Vector3 PerspectiveView::unproject(double offsetX, double offsetY) const
{
    // nh and nv undo the roll and divide out the zoom. Example: all angles 0, zoom 1000 and offset
    // (200, 0) give nh = 0.2 and the point (pov.x + 1, pov.y - 0.2, pov.z).
    const double nh = (offsetX * cosRoll - offsetY * sinRoll) / zoom;
    const double nv = (offsetY * cosRoll + offsetX * sinRoll) / zoom;
    const double u = -cosTilt - nv * sinTilt;
    return {pointOfView.x - u * cosDirection + nh * sinDirection, pointOfView.y - nh * cosDirection - u * sinDirection,
            pointOfView.z + sinTilt - nv * cosTilt};
}

Vector3 PerspectiveView::lineOfSight(double offsetX, double offsetY) const
{
    const Vector3 u = unproject(offsetX, offsetY);
    // Negating the x difference turns unproject's mirrored point into the direction. In the
    // example above R = (-1, -0.2, 0), and the camera plus R projects back onto offset (200, 0) at
    // depth -1.
    return {-(u.x - pointOfView.x), u.y - pointOfView.y, u.z - pointOfView.z};
}

double PerspectiveView::depthOf(const Vector3& point) const
{
    const double dx = point.x - pointOfView.x;
    const double dy = point.y - pointOfView.y;
    const double dz = point.z - pointOfView.z;
    // The same depth as project's, without the picture offset; projectLine uses it to test both
    // ends before projecting either.
    return (dx * cosDirection - dy * sinDirection) * cosTilt - dz * sinTilt;
}

void PerspectiveView::updateDirection()
{
    sinDirection = std::sin(direction * DEGREES_TO_RADIANS);
    cosDirection = std::cos(direction * DEGREES_TO_RADIANS);
}

void PerspectiveView::updateTilt()
{
    sinTilt = std::sin(tilt * DEGREES_TO_RADIANS);
    cosTilt = std::cos(tilt * DEGREES_TO_RADIANS);
}

void PerspectiveView::updateRoll()
{
    sinRoll = std::sin(roll * DEGREES_TO_RADIANS);
    cosRoll = std::cos(roll * DEGREES_TO_RADIANS);
}

platform::Point PerspectiveView::pixelOf(const ScreenOffset& offset) const
{
    // The centre is half the size rounded down, so a window 801 pixels wide has its centre at x =
    // 400.
    return {platform::clampToPixel(offset.x) + centreX(), platform::clampToPixel(offset.y) + centreY()};
}

BlockList<VornJoint>* PerspectiveView::jointList() const
{
    return documentList<VornJoint>(*this, "VornJoint");
}

BlockList<VornMember>* PerspectiveView::memberList() const
{
    return documentList<VornMember>(*this, "VornMember");
}

ScreenOffsetList* PerspectiveView::screenOffsets()
{
    BlockList<VornJoint>* joints = jointList();
    if (joints == nullptr)
        return nullptr;
    return attachOffsetList(joints, "ScreenCoor", this, &screenCoor, "PerspectiveView::screenOffsets");
}

ScreenOffsetList* attachOffsetList(BlockList<VornJoint>* joints, const char* name, PerspectiveView* owner,
                                   ScreenOffsetList** holder, const char* thrower)
{
    // A held list is reused only while its parent is this joint list.
    if (*holder != nullptr && (*holder)->getParent() == joints)
        return *holder;
    delete *holder; // left behind by a joint list that is gone

    // A list already made under this name and owner is taken over rather than made a second time.
    if (auto* existing = dynamic_cast<ScreenOffsetList*>(joints->getChild(name, owner)))
        return *holder = existing;
    ScreenOffsetList* list = nullptr;
    try
    {
        list = new ScreenOffsetList(name, holder, owner);
    }
    catch (const std::bad_alloc&)
    {
        // An allocation failure reaches the caller as Exc_OutOfMemory naming the calling method.
        throw Exc_OutOfMemory(thrower);
    }
    joints->addChild(list);
    return list;
}

PerspectiveView* perspectiveOf(MAI_View* view)
{
    return view != nullptr ? dynamic_cast<PerspectiveView*>(view->viewTypeInfos) : nullptr;
}

} // namespace lumbra
