/*
 * Draws, picks and bounds an arrow for each force applied at a joint in an OpenGL view. Each arrow
 * is built in its own frame from arrowFrame, with the joint at the origin. Its pieces are a line,
 * an optional square shaft and a head cached at the view's symbol size, and they are appended to
 * vertex batches that are then sent in a few passes. draw walks each joint's forces and adds a
 * pre-selected force twice, once to the mark batches in the selection colour and once to the
 * normal batches. select either draws each force under its own pick name or names its two ends as
 * points. ensureHead must run before addArrow reads head.
 */
#include "Zintel/DrawObjects/JointForces.h"

#include "Zintel/Bitmaps.h"
#include "Zintel/BoundingBox.h"
#include "Zintel/DocItemOpenGL.h"
#include "Zintel/DrawObjects/Joints.h"
#include "Zintel/DrawObjects/MemberSolid.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/SelectionProtocol.h"
#include "Zintel/ZintelLibrary.h"
#include "VornData/VornForceDefinition.h"
#include "VornData/VornForceInstance.h"
#include "VornData/VornJoint.h"
#include "plugins/MAI.h"

#include <GL/gl.h>

namespace zintel
{

namespace
{

// The tail of the arrow relative to its joint, in world axes.
Vector3 tailOffset(const VornForceInstance& force, const VornJoint& joint)
{
    Vector3 tail = force.getVector();
    // Negated, so the tail lies against the force and the arrow points at the joint: a vector (0,
    // 0, -10) with scale f puts the tail at (0, 0, 10 f).
    tail.scale(-OpenGLDrawObjectJointForces::getForceScale());
    if (force.isLocal())
        joint.getOrientation().transformTransposed(tail);
    return tail;
}

// The arrow's frame (column-major): local +x along the force, the joint at the origin.
void arrowFrame(const VornForceInstance& force, const VornJoint& joint, double matrix[16])
{
    // The joint's position, and its axes only when the force is local; a force without a
    // definition keeps those axes unturned.
    jointFrame(joint, force.isLocal(), matrix);
    if (const VornForceDefinition* definition = force.getForceDefinition())
    {
        double axes[16];
        definition->getAxes().toGLMatrix(axes);
        multiplyMatrix(matrix, axes);
    }
}

double arrowLength(const VornForceInstance& force)
{
    const VornForceDefinition* definition = force.getForceDefinition();
    // The length comes from the definition's magnitude, not from getVector as tailOffset does;
    // with no definition it is 0 and the line shrinks to the joint.
    return definition != nullptr ? definition->getMagnitude() * OpenGLDrawObjectJointForces::getForceScale() : 0.0;
}

void addLine(VertexBatch& batch, double fromX, double toX)
{
    batch.begin(VertexBatch::Shape::Lines);
    batch.vertex(fromX, 0, 0);
    batch.vertex(toX, 0, 0);
    batch.end();
}

// The arrow head of size s, the force along +x, its joint at the origin.
void addHead(VertexBatch& batch, double s)
{
    // The base is a square at x = -7.5 s, 1.8 s from the axis on each side, and the tip stops 1.5
    // s short of the joint; s = 2 puts the base at -15, 3.6 across each side, and the tip at -3.
    const double back = -7.5 * s, half = 1.8 * s, tip = -1.5 * s;
    constexpr double along = 0.2873478855663454, across = 0.9578262852211513;
    // The back face is a fan around a point 1.5 s in front of the base, so it is recessed; its
    // last vertex repeats the first corner to close the square.
    batch.begin(VertexBatch::Shape::TriangleFan);
    batch.normal(-0.2, 0, 0);
    batch.vertex(-6 * s, 0, 0);
    batch.normal(-1, 0, 0);
    batch.vertex(back, half, -half);
    batch.vertex(back, -half, -half);
    batch.vertex(back, -half, half);
    batch.vertex(back, half, half);
    batch.vertex(back, half, -half);
    const struct
    {
        double normal[3];
        double a[3];
        double b[3];
    } sides[] = {
        {{along, 0, across}, {back, half, half}, {back, -half, half}},
        {{along, 0, -across}, {back, -half, -half}, {back, half, -half}},
        {{along, across, 0}, {back, half, -half}, {back, half, half}},
        {{along, -across, 0}, {back, -half, half}, {back, -half, -half}},
    };
    // One triangle from the tip to each base edge, each with its own slanted normal.
    for (const auto& side : sides)
    {
        batch.begin(VertexBatch::Shape::Polygon);
        batch.normal(side.normal[0], side.normal[1], side.normal[2]);
        batch.vertex(tip, 0, 0);
        batch.vertex(side.a[0], side.a[1], side.a[2]);
        batch.vertex(side.b[0], side.b[1], side.b[2]);
    }
    batch.end();
}

// The shaft of an arrow `length` long whose head has size s: a square tube from the head back to
// the tail, closed there.
void addShaft(VertexBatch& batch, double s, double length)
{
    // w is the tube's half width; the tube starts at -6 s, the recessed centre of the head's back,
    // and s = 2 with length 50 gives a tube from -12 to -50, 0.8 from the axis.
    const double w = 0.4 * s, x0 = -6 * s, tail = -length;
    batch.begin(VertexBatch::Shape::TriangleStrip);
    // The corners lie on the y and z axes, so the tube's square is turned 45 degrees against the
    // head's base; the fifth entry repeats the first to close the strip.
    const double ring[5][3] = {{0, w, 0}, {0, 0, w}, {0, -w, 0}, {0, 0, -w}, {0, w, 0}};
    const double normals[5][3] = {{0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {0, 1, 0}};
    for (int i = 0; i < 5; ++i)
    {
        batch.normal(normals[i][0], normals[i][1], normals[i][2]);
        batch.vertex(x0, ring[i][1], ring[i][2]);
        batch.vertex(tail, ring[i][1], ring[i][2]);
    }
    // The cap faces back along -x and closes the tube at the tail.
    batch.begin(VertexBatch::Shape::Polygon);
    batch.normal(-1, 0, 0);
    batch.vertex(tail, w, 0);
    batch.vertex(tail, 0, -w);
    batch.vertex(tail, -w, 0);
    batch.vertex(tail, 0, w);
    batch.end();
}

// Draws `drawing` without fog while the view fogs.
template <class Drawing>
void unfogged(const OpenGLView& info, Drawing drawing)
{
    // Fog is switched back on only if the view had it, so the GL fog state ends as the view flag
    // says.
    if (info.fogOn)
        glDisable(GL_FOG);
    drawing();
    if (info.fogOn)
        glEnable(GL_FOG);
}

} // namespace

OpenGLDrawObjectJointForces::OpenGLDrawObjectJointForces(PluginDrawObject* plugin, OpenGLView* view)
    : OpenGLDrawObject(plugin, view)
{
}

BlockList<VornForceInstance>* OpenGLDrawObjectJointForces::forces() const
{
    // Null when the document has no such list; every caller checks before use.
    return documentList<VornForceInstance>(*this, "VornForceInstance");
}

void OpenGLDrawObjectJointForces::ensureHead()
{
    // The head is built through ensure at the view's symbol size, and addArrow reads that size
    // back through head.size() so the shaft matches the head.
    head.ensure(view()->symbolSize(), [](std::array<VertexBatch, 1>& made, double s) { addHead(made[0], s); });
}

void OpenGLDrawObjectJointForces::addArrow(VertexBatch& solids, VertexBatch& lines, const VornForceInstance& force,
                                           const VornJoint& joint, bool withShaft)
{
    double frame[16];
    arrowFrame(force, joint, frame);
    const double length = arrowLength(force);
    // arrow is one scratch batch shared by every call; it is cleared before each piece so no
    // earlier shape is appended again.
    arrow.clear();
    addLine(arrow, -length, 0);
    lines.append(arrow, frame);
    arrow.clear();
    if (withShaft)
        addShaft(arrow, head.size(), length);
    // Appended even when no shaft was added and arrow is empty; the head then follows in the same
    // frame.
    solids.append(arrow, frame);
    solids.append(head[0], frame);
}

void OpenGLDrawObjectJointForces::draw(int32_t mode, uint32_t tickCount)
{
    // Forces are reached through their joints, so a document without joints draws no forces.
    auto* joints = documentList<VornJoint>(*this, "VornJoint");
    if (joints == nullptr)
        return;
    ensureHead();
    const OpenGLView& info = *view();
    const int8_t detail = info.detailLevel;
    // One selection colour for all marks; each force's own colour is set below before its shapes
    // are added.
    const uint32_t selected = halvedColor(info.selectedColor.word());
    // All four batches are refilled each frame.
    for (VertexBatch* batch : {&markSolids, &markLines, &solids, &lines})
        batch->clear();
    double frame[16];
    for (uint32_t index = joints->getCount(); index-- > 0;)
    {
        const VornJoint& joint = (*joints)[index];
        knotIterator iterator;
        for (joint.beginForces(iterator); iterator.isValid(); iterator.next())
        {
            const auto* force = static_cast<const VornForceInstance*>(iterator.getObject());
            const bool preSelected = force->isPreSelected();
            markSolids.color(selected);
            markLines.color(selected);
            solids.color(halvedColor(force->getColor()));
            lines.color(halvedColor(force->getColor()));
            // At Medium and above, whole arrows are drawn, with shafts only at Maximum; a
            // pre-selected force goes into both the mark batches and the normal ones.
            if (detail >= Detail::Medium)
            {
                if (preSelected)
                    addArrow(markSolids, markLines, *force, joint, detail >= Detail::Maximum);
                addArrow(solids, lines, *force, joint, detail >= Detail::Maximum);
                continue;
            }
            // At low detail the arrow is a line from its tail to the joint.
            const Vector3 tail = tailOffset(*force, joint);
            // Not turned: tailOffset is already in world axes, so only the joint's position is
            // applied.
            jointFrame(joint, false, frame);
            arrow.clear();
            arrow.begin(VertexBatch::Shape::Lines);
            arrow.vertex(tail.x, tail.y, tail.z);
            arrow.vertex(0, 0, 0);
            arrow.end();
            if (preSelected)
                markLines.append(arrow, frame);
            lines.append(arrow, frame);
        }
    }
    glDepthFunc(GL_LESS);
    // The stipple applies to the marked lines, which turn GL_LINE_STIPPLE on only while they are
    // drawn.
    glLineStipple(4, 0xAAAA);
    // Pre-selected heads and shafts show the selection in the checkerboard of marked solids, their
    // lines stippled, without fog, before the arrows themselves.
    glPolygonStipple(checkerboardStipple());
    // Lighting stays off for lines and marks; drawSolids turns it on only around the solids.
    glDisable(GL_LIGHTING);
    const auto drawMarkLines = [this] {
        glEnable(GL_LINE_STIPPLE);
        markLines.draw(false, true);
        glDisable(GL_LINE_STIPPLE);
    };
    const auto drawMarkSolids = [this] {
        glEnable(GL_POLYGON_STIPPLE);
        markSolids.draw(false, true);
        glDisable(GL_POLYGON_STIPPLE);
    };
    const auto drawSolids = [this] {
        glEnable(GL_LIGHTING);
        solids.draw(true, true);
        glDisable(GL_LIGHTING);
    };
    // Every pre-selected force adds a line at each detail level, so markLines is empty only when
    // no force is pre-selected.
    if (!markLines.empty())
        unfogged(info, [&] {
            // The shafts at full detail are marked before the lines, the heads at medium after.
            if (detail >= Detail::Maximum)
                drawMarkSolids();
            drawMarkLines();
            if (detail < Detail::Maximum)
                drawMarkSolids();
        });
    // At Maximum the lit solids go before the lines and below that after them, matching the order
    // of the marks.
    if (detail >= Detail::Maximum)
        drawSolids();
    lines.draw(false, true);
    if (detail < Detail::Maximum)
        drawSolids();
    // Lighting is left on when draw returns.
    glEnable(GL_LIGHTING);
}

int32_t OpenGLDrawObjectJointForces::select(int32_t mode)
{
    BlockList<VornForceInstance>* list = forces();
    if (list == nullptr || list->getCount() == 0)
        return 0;
    const uint32_t count = list->getCount();
    const uint32_t first = firstPickName;
    const bool windowRule = usesWindowRule(*this);
    const int8_t detail = view()->detailLevel;
    if (mode != PickMode::BandDraw && mode != PickMode::PointDraw)
    {
        // Modes other than the two draw modes apply the selection mode to the whole list without
        // drawing.
        applySelectionMode(*this, *list, mode, windowRule);
        return 0;
    }
    {
        // With the window rule in band mode, each force gets two names: with first = 100 and 3
        // forces, the joint ends are 100 to 102 and the tails 103 to 105, and pickNameEnd is 106.
        const bool byEnds = windowRule && mode == PickMode::BandDraw;
        pickNameEnd = first + (byEnds ? 2 * count : count);
        ensureHead();
        glPushName(0);
        for (uint32_t index = count; index-- > 0;)
        {
            VornForceInstance& force = (*list)[index];
            if (mode == PickMode::BandDraw)
                force.clearPreSelected();
            const VornJoint* joint = force.getJoint();
            if (joint == nullptr || isHiddenItem(force))
                continue;
            const Vector3& at = joint->getPosition();
            const Vector3 tail = tailOffset(force, *joint);
            if (byEnds)
            {
                glLoadName(first + index);
                glBegin(GL_POINTS);
                glVertex3d(at.x, at.y, at.z);
                glEnd();
                glLoadName(first + count + index);
                glBegin(GL_POINTS);
                glVertex3d(at.x + tail.x, at.y + tail.y, at.z + tail.z);
                glEnd();
                continue;
            }
            glLoadName(first + index);
            // Below Medium, the pick shape is the same line from joint to tail that draw shows.
            if (detail < Detail::Medium)
            {
                glBegin(GL_LINES);
                glVertex3d(at.x, at.y, at.z);
                glVertex3d(at.x + tail.x, at.y + tail.y, at.z + tail.z);
                glEnd();
                continue;
            }
            // Each force is drawn under its own name: the pick region is small, and the few forces
            // that may show in it are drawn one by one.
            pickSolids.clear();
            pickLines.clear();
            addArrow(pickSolids, pickLines, force, *joint, detail >= Detail::Maximum);
            pickLines.draw(false, false);
            pickSolids.draw(false, false);
        }
        glPopName();
    }
    return 0;
}

int32_t OpenGLDrawObjectJointForces::getPickCount()
{
    // The window rule names both ends of every force.
    BlockList<VornForceInstance>* list = forces();
    // Twice the count covers select's two-names-per-force layout, and the one-name layout uses
    // only the first half.
    return list != nullptr ? static_cast<int32_t>(2 * list->getCount()) : 0;
}

VornBaseObject* OpenGLDrawObjectJointForces::getPickedObject(uint32_t name)
{
    return pickedItem(*this, forces(), name);
}

void OpenGLDrawObjectJointForces::addToBounds(BoundingBox* box, bool selectedOnly)
{
    // The joint and the back of the head: an arrow's tail lies 0.01 model units away per unit of
    // force, far beyond the frame for ordinary loads.
    BlockList<VornForceInstance>* list = forces();
    if (list == nullptr || box == nullptr)
        return;
    // The back of the head's base, as placed by addHead.
    const double headBack = -7.5 * view()->symbolSize();
    for (uint32_t index = list->getCount(); index-- > 0;)
    {
        const VornForceInstance& force = (*list)[index];
        const VornJoint* joint = force.getJoint();
        if (joint == nullptr || force.isHidden() || (selectedOnly && !force.isSelected()))
            continue;
        double frame[16];
        arrowFrame(force, *joint, frame);
        // Elements 12 to 14 of the column-major frame are its translation, the joint position.
        box->addPoint(frame[12], frame[13], frame[14]);
        // Elements 0 to 2 are the frame's x axis, so this point lies 7.5 s behind the joint along
        // the arrow: 15 units for s = 2.
        box->addPoint(frame[12] + headBack * frame[0], frame[13] + headBack * frame[1],
                      frame[14] + headBack * frame[2]);
    }
}

const char* PluginVODOJointForces::getName()
{
    return "Forces";
}

const char* PluginVODOJointForces::getDescription()
{
    return "Joints Forces [OpenGL]:\noptionally draws joint forces.";
}

void PluginVODOJointForces::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, "PluginVODOJointForces", "Joint Forces [OpenGL]\n1999");
}

DrawObject* PluginVODOJointForces::getDrawObject(ViewTypeInfo* owner)
{
    return makeDrawObject<OpenGLDrawObjectJointForces>(this, owner, "PluginVODOOrigin::getDrawObject");
}

const char* PluginVODOJointForces::getDisplayName()
{
    return "Forces";
}

int32_t PluginVODOJointForces::getBitmapID()
{
    // The same bitmap id as the joints plugin.
    return BitmapId::JointLayer;
}

} // namespace zintel
