/*
 * Draws joints as symbols in an OpenGL view, casts their shadows, picks them and adds them to
 * bounds, and provides sphere builders and jointFrame for other draw objects. Eight batches, a
 * cube and three spheres, each followed by its outline, are built at the view's symbol size by
 * ensureSymbols. symbolFor picks one per joint from its rigid flag, the detail level and its
 * distance from the eye. draw walks the joints once into shownJoints, then sends three passes:
 * unmarked outlines, marked outlines without fog, and lit bodies. Symbols a pixel or two across
 * become points or crosses. The plugin also packages a show-type item and a snap object.
 */
#include "Zintel/DrawObjects/Joints.h"

#include "Zintel/Bitmaps.h"
#include "Zintel/BoundingBox.h"
#include "Zintel/ShowTypeItem.h"
#include "Zintel/DocItemOpenGL.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/SelectionProtocol.h"
#include "Zintel/SnapObjects.h"
#include "Zintel/ZintelLibrary.h"
#include "VornData/VornJoint.h"
#include "plugins/MAI.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace zintel
{

namespace
{

constexpr double pi = 3.14159265358979323846;
// A bit of supportFlags; any joint with it gets the cube at every detail and distance.
constexpr uint8_t rigidJoint = 0x80;

// The indices of the eight symbols, each body followed by its outline.
constexpr uint32_t cubeSymbol = 0;
// Each index names a body, and the index one above names its outline.
constexpr uint32_t coarseSphereSymbol = 2;
constexpr uint32_t mediumSphereSymbol = 4;
constexpr uint32_t fineSphereSymbol = 6;

// A point on the sphere at polar angle theta from +z and azimuth phi from +y towards +x; the
// normal is the unit direction. Mirrored flips x, so the ring runs the other way round the z axis.
void ringVertex(VertexBatch& batch, double radius, double theta, double phi, bool mirrored)
{
    const double x = std::sin(phi) * std::sin(theta) * (mirrored ? -1.0 : 1.0);
    const double y = std::cos(phi) * std::sin(theta);
    const double z = std::cos(theta);
    batch.normal(x, y, z);
    batch.vertex(radius * x, radius * y, radius * z);
}

// The azimuth index walk of a ring: 0, m-1, ..., 1, 0.
template <class Visit>
void walkRing(int32_t slices, Visit visit)
{
    // Closes the ring by visiting 0 twice: 4 slices give 0, 3, 2, 1, 0.
    visit(0);
    for (int32_t j = slices - 1; j >= 1; --j)
        visit(j);
    visit(0);
}

void buildCube(VertexBatch& batch, double s)
{
    struct Face
    {
        double normal[3];
        double corners[4][3];
    };
    const Face faces[] = {
        {{0, 0, 1}, {{s, s, s}, {-s, s, s}, {-s, -s, s}, {s, -s, s}}},
        {{0, 0, -1}, {{s, s, -s}, {s, -s, -s}, {-s, -s, -s}, {-s, s, -s}}},
        {{-1, 0, 0}, {{-s, s, s}, {-s, s, -s}, {-s, -s, -s}, {-s, -s, s}}},
        {{1, 0, 0}, {{s, s, s}, {s, -s, s}, {s, -s, -s}, {s, s, -s}}},
        {{0, 1, 0}, {{-s, s, -s}, {-s, s, s}, {s, s, s}, {s, s, -s}}},
        {{0, -1, 0}, {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}}},
    };
    // Six quads of half side s, each with its outward normal.
    for (const Face& face : faces)
    {
        batch.begin(VertexBatch::Shape::Polygon);
        batch.normal(face.normal[0], face.normal[1], face.normal[2]);
        for (const auto& corner : face.corners)
            batch.vertex(corner[0], corner[1], corner[2]);
        batch.end();
    }
}

void buildCubeOutline(VertexBatch& batch, double s)
{
    // 2% larger than the cube, so the edges lie just outside its faces rather than on them.
    const double a = 1.02 * s;
    const double strips[2][6][3] = {
        {{a, a, a}, {a, -a, a}, {a, -a, -a}, {-a, -a, -a}, {-a, -a, a}, {-a, a, a}},
        {{-a, -a, -a}, {-a, a, -a}, {-a, a, a}, {a, a, a}, {a, a, -a}, {a, -a, -a}},
    };
    // Two strips of five edges and two loose lines give the cube's twelve edges, each once.
    for (const auto& strip : strips)
    {
        batch.begin(VertexBatch::Shape::LineStrip);
        for (const auto& corner : strip)
            batch.vertex(corner[0], corner[1], corner[2]);
        batch.end();
    }
    batch.begin(VertexBatch::Shape::Lines);
    batch.vertex(-a, a, -a);
    batch.vertex(a, a, -a);
    batch.vertex(a, -a, a);
    batch.vertex(-a, -a, a);
    batch.end();
}

} // namespace

void addSolidSphere(VertexBatch& batch, double radius, int32_t stacks, int32_t slices)
{
    // Fewer than 2 stacks or 3 slices would leave no closed surface, so both are clamped.
    stacks = stacks < 2 ? 2 : stacks;
    slices = slices < 3 ? 3 : slices;
    const double dTheta = pi / stacks;
    const double dPhi = 2 * pi / slices;
    // Top cap: a fan from the +z pole to the first ring at polar angle dTheta.
    batch.begin(VertexBatch::Shape::TriangleFan);
    batch.normal(0, 0, 1);
    batch.vertex(0, 0, radius);
    walkRing(slices, [&](int32_t j) { ringVertex(batch, radius, dTheta, j * dPhi, false); });
    // Bands between rings i - 1 and i; with 2 stacks there are none, and the two caps meet at the
    // equator.
    for (int32_t i = 2; i <= stacks - 1; ++i)
    {
        batch.begin(VertexBatch::Shape::TriangleStrip);
        walkRing(slices, [&](int32_t j) {
            ringVertex(batch, radius, (i - 1) * dTheta, j * dPhi, false);
            ringVertex(batch, radius, i * dTheta, j * dPhi, false);
        });
    }
    batch.begin(VertexBatch::Shape::TriangleFan);
    batch.normal(0, 0, -1);
    batch.vertex(0, 0, -radius);
    // Bottom cap at polar angle pi - dTheta, mirrored so it runs the other way round from the top
    // fan.
    walkRing(slices, [&](int32_t j) { ringVertex(batch, radius, pi - dTheta, j * dPhi, true); });
    batch.end();
}

void addSphereOutline(VertexBatch& batch, double radius, int32_t stacks, int32_t slices)
{
    // Three great circles: this strip draws the x = 0 circle and then the y = 0 circle, each
    // starting at the top pole.
    stacks = stacks < 2 ? 2 : stacks;
    slices = slices < 3 ? 3 : slices;
    batch.begin(VertexBatch::Shape::LineStrip);
    batch.vertex(0, 0, radius);
    // 2 stacks gives 4 segments per circle, from t = 3 pi / 2 down to pi / 2 and back to the pole.
    for (int32_t k = 1; k < 2 * stacks; ++k)
    {
        const double t = 2 * pi - k * pi / stacks;
        batch.vertex(0, radius * std::sin(t), radius * std::cos(t));
    }
    batch.vertex(0, 0, radius);
    for (int32_t k = 1; k < 2 * stacks; ++k)
    {
        const double t = 2 * pi - k * pi / stacks;
        batch.vertex(radius * std::sin(t), 0, radius * std::cos(t));
    }
    batch.vertex(0, 0, radius);
    // The equator in the z = 0 plane, with one vertex per slice.
    batch.begin(VertexBatch::Shape::LineStrip);
    batch.vertex(0, radius, 0);
    for (int32_t k = 1; k < slices; ++k)
    {
        const double t = 2 * pi - k * 2 * pi / slices;
        batch.vertex(radius * std::sin(t), radius * std::cos(t), 0);
    }
    batch.vertex(0, radius, 0);
    batch.end();
}

namespace
{

// How far from the joint its symbols reach: the corners of the cube's outline, 1.02 s times the
// square root of 3 (the spheres' outlines reach 1.53 s).
double symbolReach(double s)
{
    return 1.02 * 1.7320508075688772 * s;
}

// A symbol that reaches less than this many pixels from its joint is drawn as a point; a sphere
// that reaches less than `smallSpherePixels` as the cross its outline shows at that size.
constexpr double tinySymbolPixels = 1.0;
constexpr double smallSpherePixels = 2.0;

} // namespace

void jointFrame(const VornJoint& joint, bool turned, double matrix[16])
{
    const Vector3& at = joint.getPosition();
    // Column-major translation to the joint position, in world axes.
    const double placed[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.x, at.y, at.z, 1};
    std::copy(placed, placed + 16, matrix);
    if (!turned)
        return;
    double axes[16];
    joint.getOrientation().toGLMatrix(axes);
    // When turned, the joint's orientation is applied after the translation, so the symbol's own
    // axes follow the joint's.
    multiplyMatrix(matrix, axes);
}

OpenGLDrawObjectJoints::OpenGLDrawObjectJoints(PluginDrawObject* plugin, OpenGLView* view)
    : OpenGLDrawObject(plugin, view)
{
}

BlockList<VornJoint>* OpenGLDrawObjectJoints::joints() const
{
    return documentList<VornJoint>(*this, "VornJoint");
}

void OpenGLDrawObjectJoints::ensureSymbols()
{
    symbols.ensure(view()->symbolSize(), [](std::array<VertexBatch, 8>& made, double s) {
        buildCube(made[cubeSymbol], s);
        buildCubeOutline(made[cubeSymbol + 1], s);
        const double r = 1.5 * s;
        const std::array<std::array<int32_t, 3>, 3> spheres = {{
            {coarseSphereSymbol, 2, 4},
            {mediumSphereSymbol, 4, 8},
            {fineSphereSymbol, 8, 16},
        }};
        for (const auto& sphere : spheres)
        {
            addSolidSphere(made[sphere[0]], r, sphere[1], sphere[2]);
            addSphereOutline(made[sphere[0] + 1], 1.02 * r, sphere[1], sphere[2]);
        }
    });
}

uint32_t OpenGLDrawObjectJoints::symbolFor(const VornJoint& joint, bool forShadow) const
{
    const OpenGLView& info = *view();
    // Distances are scaled by the size the symbols were built at, so ensureSymbols must run first.
    const double builtSize = symbols.size();
    if ((joint.supportFlags & rigidJoint) != 0)
        return cubeSymbol;
    if (info.detailLevel < Detail::High)
        return coarseSphereSymbol;
    // k depends only on the view's vertical field of view; the thresholds compare squared
    // distances, so no square root is needed.
    const double k = 1.0 / (3.732 * std::tan(info.fovY * 0.008726646259971648));
    const double far2 = 160000.0 * builtSize * builtSize * k * k;
    // A thirty-second of the squared far limit: the fine sphere is used only within about 0.18 of
    // the far distance.
    const double near2 = far2 * 0.03125;
    const Vector3& at = joint.getPosition();
    const double dx = at.x - info.povX, dy = at.y - info.povY, dz = at.z - info.povZ;
    const double d2 = dx * dx + dy * dy + dz * dz;
    if (d2 > far2)
        return coarseSphereSymbol;
    // Shadows and anything below Maximum stop at the medium sphere.
    if (forShadow || d2 >= near2 || info.detailLevel < Detail::Maximum)
        return mediumSphereSymbol;
    return fineSphereSymbol;
}

void OpenGLDrawObjectJoints::draw(int32_t mode, uint32_t tickCount)
{
    BlockList<VornJoint>* list = joints();
    if (list == nullptr)
        return;
    ensureSymbols();
    OpenGLView& info = *view();
    // Culling uses the cube outline's reach for every symbol, which also covers the spheres' 1.53
    // s.
    const double reach = symbolReach(info.symbolSize());
    const OpenGLView::ShownRegion region = info.shownRegion();
    // The spheres' outline radius, and the eye's right and up in the model.
    const double radius = 1.02 * 1.5 * info.symbolSize();
    const double* m = info.modelviewMatrix;
    const double right[3] = {m[0], m[4], m[8]}, up[3] = {m[1], m[5], m[9]};
    // One walk through the joints finds those that may show; a symbol that would show within a
    // pixel is that pixel, and a small sphere the cross of its outline facing the eye, both drawn
    // in the outlines' passes alone.
    shownJoints.clear();
    for (uint32_t index = list->getCount(); index-- > 0;)
    {
        const VornJoint& joint = (*list)[index];
        const double at[3] = {joint.getPosition().x, joint.getPosition().y, joint.getPosition().z};
        // Joints whose symbol cannot reach the shown region are left out of every pass.
        if (!region.mayShow(at, at, reach))
            continue;
        const VornBaseObject& representative = representativeOf(joint);
        // Marked means the representative is pre-selected or the joint is under a modifier.
        shownJoints.push_back({index, static_cast<float>(region.pixelsAcross(at, at, reach)),
                               static_cast<uint8_t>(symbolFor(joint, false)),
                               representative.isPreSelected() || joint.isUnderModifier()});
    }
    const auto isWhole = [](const ShownJoint& shown) {
        // A cube stays whole from 1 pixel up; a sphere needs 2. At 1.5 pixels a sphere becomes a
        // cross and a cube stays whole, and anything under 1 pixel is a point.
        return shown.pixels >= tinySymbolPixels && (shown.pixels >= smallSpherePixels || shown.symbol == cubeSymbol);
    };
    double frame[16];
    const auto addOutline = [&](VertexBatch& outline, const ShownJoint& shown) {
        const Vector3& position = (*list)[shown.index].getPosition();
        const double at[3] = {position.x, position.y, position.z};
        if (isWhole(shown))
        {
            jointFrame((*list)[shown.index], true, frame);
            outline.append(symbols[shown.symbol + 1], frame);
        }
        else if (shown.pixels < tinySymbolPixels)
        {
            outline.begin(VertexBatch::Shape::Points);
            outline.vertex(at[0], at[1], at[2]);
            outline.end();
        }
        else
        {
            // Half a pixel longer at each end: a line leaves out its last pixel.
            const double arm = radius + 0.5 * reach / shown.pixels;
            outline.begin(VertexBatch::Shape::Lines);
            // The cross lies in the screen plane, one line along the eye's right and one along its
            // up.
            for (const double* axis : {right, up})
            {
                outline.vertex(at[0] - arm * axis[0], at[1] - arm * axis[1], at[2] - arm * axis[2]);
                outline.vertex(at[0] + arm * axis[0], at[1] + arm * axis[1], at[2] + arm * axis[2]);
            }
            outline.end();
        }
    };
    glDepthFunc(GL_LESS);
    // The unlit outlines of all joints first, then the lit bodies: switching the lighting for
    // every joint costs the software renderer more than the symbols themselves. Marked outlines
    // are drawn without fog. Each pass sends its batch whenever it is full, so that a large model
    // is never gathered whole.
    glDisable(GL_LIGHTING);
    outlines.clear();
    // One colour for every unmarked outline, set once before the pass.
    outlines.color(halvedColor(info.defaultColor.word()));
    for (const ShownJoint& shown : shownJoints)
    {
        if (shown.marked)
            continue;
        addOutline(outlines, shown);
        outlines.drawWhenFull(false, true);
    }
    outlines.draw(false, true);
    markedOutlines.clear();
    bool marking = false;
    for (const ShownJoint& shown : shownJoints)
    {
        if (!shown.marked)
            continue;
        // Fog is turned off only when the first marked joint is met, so a frame without marks
        // never touches it.
        if (!marking && info.fogOn)
            glDisable(GL_FOG);
        marking = true;
        // Pre-selection wins over the modifier colour when both apply.
        markedOutlines.color(halvedColor(representativeOf((*list)[shown.index]).isPreSelected()
                                             ? info.selectedColor.word()
                                             : info.modifierColor.word()));
        addOutline(markedOutlines, shown);
        markedOutlines.drawWhenFull(false, true);
    }
    if (marking)
    {
        markedOutlines.draw(false, true);
        if (info.fogOn)
            glEnable(GL_FOG);
    }
    glEnable(GL_LIGHTING);
    bodies.clear();
    for (const ShownJoint& shown : shownJoints)
    {
        // Points and crosses have no body; they exist only in the outline passes.
        if (!isWhole(shown))
            continue;
        const VornJoint& joint = (*list)[shown.index];
        const VornBaseObject& representative = representativeOf(joint);
        // Hidden wins over frozen, and either wins over the representative's own colour.
        bodies.color(halvedColor(representative.isHidden()       ? info.hiddenColor.word()
                                     : representative.isFrozen() ? info.frozenColor.word()
                                                                 : representative.getColor()));
        jointFrame(joint, true, frame);
        bodies.append(symbols[shown.symbol], frame);
        bodies.drawWhenFull(true, true);
    }
    bodies.draw(true, true);
}

void OpenGLDrawObjectJoints::drawShadow()
{
    BlockList<VornJoint>* list = joints();
    if (list == nullptr)
        return;
    ensureSymbols();
    glDepthFunc(GL_LESS);
    bodies.clear();
    double frame[16];
    // Every joint casts a shadow, without culling, and symbolFor's shadow flag keeps it to the
    // coarse or medium sphere.
    for (uint32_t index = list->getCount(); index-- > 0;)
    {
        const VornJoint& joint = (*list)[index];
        jointFrame(joint, true, frame);
        bodies.append(symbols[symbolFor(joint, true)], frame);
        bodies.drawWhenFull(true, false);
    }
    bodies.draw(true, false);
}

int32_t OpenGLDrawObjectJoints::select(int32_t mode)
{
    BlockList<VornJoint>* list = joints();
    if (list == nullptr)
        return 0;
    if (mode != PickMode::BandDraw && mode != PickMode::PointDraw)
    {
        // The window rule is always off for joints.
        applySelectionMode(*this, *list, mode, false);
        return 0;
    }
    const uint32_t count = list->getCount();
    glDepthFunc(GL_LESS);
    // One name per joint, matching getPickCount.
    pickNameEnd = firstPickName + count;
    const double reach = symbolReach(view()->symbolSize());
    const OpenGLView::ShownRegion region = view()->shownRegion();
    ensureSymbols();
    glPushName(0);
    double frame[16];
    for (uint32_t index = count; index-- > 0;)
    {
        VornJoint& joint = (*list)[index];
        if (mode == PickMode::BandDraw)
            joint.clearPreSelected();
        // Hidden joints are drawn for the eye only: they are neither picked nor snapped to.
        if (isHiddenItem(joint))
            continue;
        const double at[3] = {joint.getPosition().x, joint.getPosition().y, joint.getPosition().z};
        if (!region.mayShow(at, at, reach))
            continue;
        // Each joint is drawn under its own name: the pick region is small, and the few joints
        // that may show in it are drawn one by one.
        glLoadName(firstPickName + index);
        jointFrame(joint, true, frame);
        bodies.clear();
        // Every joint is picked through the cube and its outline, whatever symbol draw shows for
        // it.
        bodies.append(symbols[cubeSymbol], frame);
        bodies.append(symbols[cubeSymbol + 1], frame);
        bodies.draw(false, false);
    }
    glPopName();
    return 0;
}

int32_t OpenGLDrawObjectJoints::getPickCount()
{
    BlockList<VornJoint>* list = joints();
    return list != nullptr ? static_cast<int32_t>(list->getCount()) : 0;
}

VornBaseObject* OpenGLDrawObjectJoints::getPickedObject(uint32_t name)
{
    return pickedItem(*this, joints(), name);
}

bool OpenGLDrawObjectJoints::hasSelectedItems()
{
    return hasSelectedRepresentative(joints());
}

void OpenGLDrawObjectJoints::addToBounds(BoundingBox* box, bool selectedOnly)
{
    BlockList<VornJoint>* list = joints();
    if (list == nullptr || box == nullptr)
        return;
    for (uint32_t index = list->getCount(); index-- > 0;)
    {
        const VornJoint& joint = (*list)[index];
        if (joint.isHidden() || (selectedOnly && !joint.isSelected()))
            continue;
        // Only the joint positions are added, not the size of their symbols.
        box->addPoint(joint.getPosition().x, joint.getPosition().y, joint.getPosition().z);
    }
}

const char* PluginVODOJoints::getName()
{
    return "Joints";
}

VornPluginBase* PluginVODOJoints::GetPackagedPlugin(uint32_t index)
{
    // Index 0 is the show-type item and index 1 the snap object.
    static constexpr std::array<PackagedPluginFactory, 2> packaged = {
        makeShowTypeItem,
        [](VornPlugin& packager) -> VornPluginBase* {
            // new (std::nothrow) yields null on failure; the snap object is then neither
            // registered nor returned.
            auto* snapObject = packager.package(
                new (std::nothrow) PluginVPSODrawObject(5, static_cast<PluginDrawObject*>(&packager), "Joint"));
            // Registration is skipped when the packager has no mai.
            if (snapObject != nullptr && packager.mai != nullptr)
                packager.mai->addSnapObject(snapObject);
            return snapObject;
        },
    };
    return makePackagedPlugin(*this, packaged, index, "PluginVODOJoints::GetPackagedPlugin");
}

const char* PluginVODOJoints::getDescription()
{
    return "Joints [OpenGL]:\noptionally draws joints.";
}

void PluginVODOJoints::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, "PluginVODOJoints", "Joints [OpenGL]\n1999");
}

DrawObject* PluginVODOJoints::getDrawObject(ViewTypeInfo* owner)
{
    return makeDrawObject<OpenGLDrawObjectJoints>(this, owner, "PluginVODOOrigin::getDrawObject");
}

const char* PluginVODOJoints::getDisplayName()
{
    return "Joints";
}

int32_t PluginVODOJoints::getBitmapID()
{
    return BitmapId::JointLayer;
}

} // namespace zintel
