/*
 * Draw objects that draw each member as the straight connection of its two joints' displaced
 * positions, plus the three plugins that make them. The three draw objects colour members by
 * object, by the sign of the axial force, or by relative stress. drawPass serves the normal, X-ray
 * and shadow passes. It reads the joints' "Displacements" child list, walks the members and fills
 * two VertexBatches, one of solids and one of lines, drawing each whenever it is full. beginColors
 * runs at the start of each coloured pass and caches the X-ray alpha and the "NForces" list that
 * normalForce and the subclasses' colorMember read. The plugins differ only in their texts table,
 * the draw object class they make and whether that object starts disabled.
 */
#include "Zintel/DrawObjects/DisplacedMembers.h"

#include "Zintel/Bitmaps.h"
#include "Zintel/DocItemOpenGL.h"
#include "Zintel/DrawObjects/MemberSolid.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/SelectionProtocol.h"
#include "Zintel/ZintelLibrary.h"
#include "VornData/CalcResults.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginCalculator.h"

#include <GL/gl.h>

#include <cmath>

namespace zintel
{

namespace
{

// Scales a byte channel into 0..1: 255 gives about 1.0 and 192 about 0.753.
constexpr float byteToUnit = 0.003921569f;
// The alpha of the sign colours, already placed in the top signed byte; it is or-ed into every
// sign colour whatever the pass.
constexpr uint32_t stressAlpha = 0x40000000u;

std::array<float, 3> unitChannels(const ColorRGBA& color)
{
    return {color.red * byteToUnit, color.green * byteToUnit, color.blue * byteToUnit};
}

// The per-channel difference is computed in int so that it does not wrap: blue 0 minus 192 gives
// about -0.753.
std::array<float, 3> unitDifference(const ColorRGBA& to, const ColorRGBA& from)
{
    return {(int(to.red) - int(from.red)) * byteToUnit, (int(to.green) - int(from.green)) * byteToUnit,
            (int(to.blue) - int(from.blue)) * byteToUnit};
}

// t 0 gives the base colour; t 1 gives base plus delta, which is the far colour when delta comes
// from unitDifference.
std::array<float, 3> blend(const std::array<float, 3>& base, const std::array<float, 3>& delta, float t)
{
    return {base[0] + delta[0] * t, base[1] + delta[1] * t, base[2] + delta[2] * t};
}

// The displaced position of a joint; false when the joint is missing.
bool displaced(const VornJoint* joint, BlockList<CalcDisplacement>& displacements, double out[3])
{
    if (joint == nullptr)
        return false;
    // Displacements are read at the joint's own index in its block list, so the two lists must run
    // in the same order.
    const uint32_t index = BlockList<VornJoint>::getIndex(joint);
    // A displacement list shorter than the joints leaves this joint, and so its member, undrawn.
    if (index >= displacements.getCount())
        return false;
    const Vector3& position = joint->getPosition();
    const Vector3& offset = displacements[index].displacement;
    out[0] = position.x + offset.x;
    out[1] = position.y + offset.y;
    out[2] = position.z + offset.z;
    return true;
}

} // namespace

uint32_t stressSignColor(double axialForce, const DocItemOpenGL& settings)
{
    // Exactly 0, and also NaN (which fails both comparisons), gives the neutral colour.
    const ColorRGBA& color = axialForce < 0.0 ? settings.compressionColor
        : axialForce > 0.0                    ? settings.tensionColor
                                              : settings.neutralColor;
    // Example: compression colour {0,0,255} has word 0xFFFF0000, which halves to 0x007F0000 and
    // gains alpha as 0x407F0000.
    return halvedColor(color.word()) | stressAlpha;
}

std::array<float, 3> relativeStressColor(double stress, double tensileStrength, double compressiveStrength,
                                         const DocItemOpenGL& settings)
{
    const std::array<float, 3> neutral = unitChannels(settings.neutralColor);
    // The compressive strength is given positive, so the limit on the stress axis is negative.
    const double compressionLimit = -compressiveStrength;
    // Only positive stress blends towards tension; zero and negative stress take the compression
    // branch.
    if (stress > 0.0)
    {
        const std::array<float, 3> towardsTension = unitDifference(settings.tensionColor, settings.neutralColor);
        // Example: stress 1e8 against strength 2e8 gives t 0.5, halfway. At or above the strength,
        // t is clamped to 1.
        const float t = stress < tensileStrength ? static_cast<float>(stress / tensileStrength) : 1.0f;
        return blend(neutral, towardsTension, t);
    }
    const std::array<float, 3> towardsCompression = unitDifference(settings.compressionColor, settings.neutralColor);
    // Dividing two negatives gives a positive t. With compressive strength 2e8, stress -1e8 gives
    // t 0.5, stress -3e8 is clamped to 1, and stress 0 gives t 0, the neutral colour.
    const float t = stress > compressionLimit ? static_cast<float>(stress / compressionLimit) : 1.0f;
    return blend(neutral, towardsCompression, t);
}

// --- the draw objects ---

OpenGLDrawObjectDisplacedMembers::OpenGLDrawObjectDisplacedMembers(PluginDrawObject* plugin, OpenGLView* view)
    : OpenGLDrawObject(plugin, view)
{
}

const CalcNForce* OpenGLDrawObjectDisplacedMembers::normalForce(uint32_t index) const
{
    // The forces list is stored untyped and is read at the member's index, parallel to the member
    // list.
    auto* list = static_cast<BlockList<CalcNForce>*>(forces);
    return list != nullptr && index < list->getCount() ? &(*list)[index] : nullptr;
}

void OpenGLDrawObjectDisplacedMembers::beginColors()
{
    // Converted once per pass into the top signed byte that colorMember or-s into each colour.
    xrayAlphaByte = halvedAlpha(view()->xrayAlpha);
    BlockList<VornMember>* members = documentList<VornMember>(*this, "VornMember");
    // This runs after drawPass has asked the calculator for results, so the pass uses the list as
    // published at that point.
    forces = members != nullptr ? members->getChild("NForces") : nullptr;
}

void OpenGLDrawObjectDisplacedMembers::colorMember(VertexBatch& batch, uint32_t, const VornMember&,
                                                   const VornBaseObject& representative, bool xray, bool line)
{
    // In the base class, lines get colour word 0 and no blending, whatever the member.
    if (line)
    {
        batch.color(0, false);
        return;
    }
    // Frozen members take the view's frozen colour; the others take their representative's model
    // colour. Both are halved to signed bytes.
    const uint32_t color = halvedColor(representative.isFrozen() ? view()->frozenColor.word()
                                                                 : representative.getColor());
    // In X-ray, the view's alpha is or-ed in and the batch is told to blend.
    batch.color(xray ? color | xrayAlphaByte : color, xray);
}

void OpenGLDrawObjectDisplacedMembers::addSolid(const double p[3], const double q[3], const ShapeList& outline,
                                                bool withNormals)
{
    // a is the azimuth and b the elevation of p to q. Example: a member along +x gives a 0 and b
    // 0, so axis is (1,0,0), u is (0,-1,0) and w is (0,0,-1). Outline x then runs along u and
    // outline y along w.
    const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double a = std::atan2(d[1], d[0]);
    const double b = std::atan2(d[2], std::sqrt(d[0] * d[0] + d[1] * d[1]));
    const double axis[3] = {std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    const double u[3] = {std::sin(a), -std::cos(a), 0.0};
    const double w[3] = {std::sin(b) * std::cos(a), std::sin(b) * std::sin(a), -std::cos(b)};

    const uint32_t count = outline.getPointCount();
    // The table only grows, so later smaller outlines reuse it.
    if (outlineTable.size() < 9 * size_t(count))
        outlineTable.resize(9 * size_t(count));
    const float* points = outline.getPoints();
    // Each outline point holds three 2-D vectors (six floats): vector 0 is the position and
    // vectors 1 and 2 are the normals. Each is turned into 3-D, giving nine floats per point.
    for (uint32_t k = 0; k < count; ++k)
        for (int vector = 0; vector < 3; ++vector)
        {
            const double x = points[6 * k + 2 * vector];
            const double y = points[6 * k + 2 * vector + 1];
            for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
                outlineTable[9 * k + 3 * vector + axisIndex] = static_cast<float>(x * u[axisIndex] + y * w[axisIndex]);
        }
    // Taken after the resize, because a resize may move the storage.
    const float* table = outlineTable.data();
    VertexBatch& batch = solids;
    const auto vertex = [table, &batch](uint32_t k, const double* end) {
        const float* offset = table + 9 * k;
        batch.vertex(offset[0] + end[0], offset[1] + end[1], offset[2] + end[2]);
    };
    const auto normal = [table, withNormals, &batch](uint32_t k, int which) {
        const float* n = table + 9 * k + 3 * which;
        if (withNormals)
            batch.normal(n[0], n[1], n[2]);
    };
    // One quad between neighbouring points: the start point's vector 2 is the normal at p and q
    // there, and the end point's vector 1 is the normal at the other side.
    const auto wall = [&](uint32_t from, uint32_t to) {
        batch.begin(VertexBatch::Shape::TriangleStrip);
        normal(from, 2);
        vertex(from, p);
        vertex(from, q);
        normal(to, 1);
        vertex(to, p);
        vertex(to, q);
        batch.end();
    };
    // List lengths split the points into closed loops. Example: lengths 4 and 3 over 7 points give
    // walls 0-1, 1-2, 2-3, 3-0, then 4-5, 5-6, 6-4.
    uint32_t k = 0;
    for (uint32_t list = 0; list < outline.getListCount(); ++list)
    {
        const uint32_t first = k;
        const uint32_t n = outline.getListLength(list);
        // An empty list, or one running past the points, stops the walls, and later loops get
        // none.
        if (n == 0 || first + n > count)
            break;
        for (; k + 1 < first + n; ++k)
            wall(k, k + 1);
        wall(k, first);
        ++k;
    }
    const uint32_t indexCount = outline.getIndexCount();
    // Without an index list the solid gets no end caps.
    if (indexCount == 0)
        return;
    const int32_t* indices = outline.getIndexList();
    // The far cap faces the other way: its strips are wound clockwise.
    const auto cap = [&](const double* end, double sign, VertexBatch::Shape strip) {
        batch.begin(strip);
        if (withNormals)
            batch.normal(sign * axis[0], sign * axis[1], sign * axis[2]);
        for (uint32_t i = 0; i < indexCount; ++i)
        {
            // A negative index starts a new strip of the same kind; indices beyond the points are
            // skipped.
            if (indices[i] < 0)
                batch.begin(strip);
            else if (static_cast<uint32_t>(indices[i]) < count)
                vertex(static_cast<uint32_t>(indices[i]), end);
        }
        batch.end();
    };
    cap(p, -1.0, VertexBatch::Shape::TriangleStrip);
    cap(q, 1.0, VertexBatch::Shape::ClockwiseTriangleStrip);
}

void OpenGLDrawObjectDisplacedMembers::drawPass(Pass pass, uint32_t stamp)
{
    OpenGLView& info = *view();
    const bool xrayed = (info.xrayMode & XRay::Displacements) != 0;
    // When displacements are X-rayed, only the X-ray pass draws; otherwise the normal and shadow
    // passes draw and the X-ray pass returns.
    if (xrayed != (pass == Pass::XRay))
        return;
    BlockList<VornJoint>* joints = documentList<VornJoint>(*this, "VornJoint");
    if (joints == nullptr)
        return;
    // The normal pass passes the frame's tick count as the stamp; the X-ray and shadow passes get
    // stamp 0 and use whatever is published.
    if (pass == Pass::Normal && info.ownerView != nullptr && info.ownerView->document != nullptr)
    {
        MAI_Doc* document = info.ownerView->document;
        if (VornPluginCalculator* calculator = document->getActiveCalculator())
            calculator->getResults(document, 0, static_cast<int32_t>(stamp));
    }
    // The displacements are a child list of the joints, read in drawPass after any new results are
    // published.
    auto* displacements = static_cast<BlockList<CalcDisplacement>*>(joints->getChild("Displacements"));
    BlockList<VornMember>* members = documentList<VornMember>(*this, "VornMember");
    if (displacements == nullptr || members == nullptr)
        return;
    // The shadow pass draws geometry only, with no colours, normals, lighting or blending.
    const bool colored = pass != Pass::Shadow;
    const bool xray = pass == Pass::XRay;
    if (colored)
        beginColors();
    // The solids are lit, and blended in the X-ray pass; the lines are unlit and opaque, in every
    // pass as at low detail. Each batch is sent whenever it is full, so that a large model is never
    // gathered whole.
    const auto setForSolids = [colored, xray] {
        if (!colored)
            return;
        glEnable(GL_LIGHTING);
        if (xray)
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    };
    // Flushes the line batch unlit and opaque, then restores the solids' state so the loop can
    // keep adding solids.
    const auto drawLines = [&] {
        glDisable(GL_LIGHTING);
        if (colored)
            glDisable(GL_BLEND);
        lines.draw(false, colored);
        lines.clear();
        setForSolids();
    };
    setForSolids();
    MemberForms forms(info.shownRegion());
    solids.clear();
    lines.clear();
    // The index-- > 0 form visits count-1 down to 0 without wrapping below zero.
    for (uint32_t index = members->getCount(); index-- > 0;)
    {
        const VornMember& member = (*members)[index];
        const VornBaseObject& representative = representativeOf(member);
        // A member whose representative is hidden is not drawn.
        if (representative.isHidden())
            continue;
        double p[3], q[3];
        // A member whose joint is missing, or has no displacement, is skipped.
        if (!displaced(member.getStartJoint(), *displacements, p) ||
            !displaced(member.getEndJoint(), *displacements, q))
            continue;
        const ShapeList outline = memberOutline(member, info.docItem, info.detailLevel, !colored);
        // A shadow may fall in the window from a member outside it.
        const MemberForm form = forms.of(p, q, outline, colored);
        if (form == MemberForm::Line)
        {
            if (colored)
                colorMember(lines, index, member, representative, xray, true);
            lines.begin(VertexBatch::Shape::Lines);
            lines.vertex(p[0], p[1], p[2]);
            lines.vertex(q[0], q[1], q[2]);
            lines.end();
            if (lines.full())
                drawLines();
        }
        else if (form == MemberForm::Solid && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]))
        {
            if (colored)
                colorMember(solids, index, member, representative, xray, false);
            addSolid(p, q, outline, colored);
            solids.drawWhenFull(colored, colored);
        }
    }
    // Draws what is left in each batch after the loop.
    solids.draw(colored, colored);
    if (!lines.empty())
        drawLines();
    // Blending is switched off for whatever draws next.
    if (colored)
        glDisable(GL_BLEND);
}

void OpenGLDrawObjectDisplacedMembers::draw(int32_t, uint32_t tickCount)
{
    drawPass(Pass::Normal, tickCount);
}

void OpenGLDrawObjectDisplacedMembers::drawBlended()
{
    drawPass(Pass::XRay, 0);
}

void OpenGLDrawObjectDisplacedMembers::drawShadow()
{
    drawPass(Pass::Shadow, 0);
}

// Displaced members cannot be picked: selection finds nothing here.
int32_t OpenGLDrawObjectDisplacedMembers::select(int32_t)
{
    return 0;
}

bool OpenGLDrawObjectDisplacedMembers::hasSelectedItems()
{
    return false;
}

void OpenGLDrawObjectDisplacedMembersbyStress::colorMember(VertexBatch& batch, uint32_t index, const VornMember&,
                                                           const VornBaseObject&, bool xray, bool)
{
    const DocItemOpenGL* settings = view()->docItem;
    // Without the document's OpenGL settings, the member gets no colour from this call.
    if (settings == nullptr)
        return;
    const CalcNForce* force = normalForce(index);
    // A member without a published force is coloured as force 0, which gives the neutral colour.
    // Lines and solids alike take the sign colour.
    batch.color(stressSignColor(force != nullptr ? force->axialForce : 0.0, *settings), xray);
}

void OpenGLDrawObjectDisplacedMembersbyRelStress::colorMember(VertexBatch& batch, uint32_t index,
                                                              const VornMember& member, const VornBaseObject&,
                                                              bool xray, bool)
{
    const DocItemOpenGL* settings = view()->docItem;
    if (settings == nullptr)
        return;
    std::array<float, 3> color{};
    if (const CalcNForce* force = normalForce(index))
    {
        // The axial stress is force over area, times the exaggeration. Example: force 1000 on area
        // 1e-4 with exaggeration 1 gives 1e7, which is t 0.05 against the default 2e8.
        const double stress = member.getInverseArea() * force->axialForce * settings->stressExaggeration;
        const VornMaterial* material = member.getMaterial();
        // A member without a material is measured against defaultStrength in both tension and
        // compression.
        color = relativeStressColor(stress, material != nullptr ? material->getTension() : defaultStrength,
                                    material != nullptr ? material->getCompression() : defaultStrength, *settings);
    }
    else
        color = relativeStressColor(0.0, defaultStrength, defaultStrength, *settings);
    // Alpha is fixed at 0.5 in X-ray rather than taken from the view's X-ray alpha.
    batch.color(color[0], color[1], color[2], xray ? 0.5f : 1.0f);
}

// --- the plugins ---

namespace
{

// The fields are name, description, about caption, about text and mode name. These tables live for
// the whole program, as they must, because the plugin keeps only a reference to its table.
const DisplacedMembersTexts byObjectTexts = {
    "Displaced Members", "Displaced Members [OpenGL]:\noptionally draws displaced Members.",
    "PluginVODODisplacedMembers", "Displaced Members [OpenGL]\n2000", "by Object"};
const DisplacedMembersTexts byStressTexts = {
    "Displaced Members by Stress",
    "Displaced Members by Stress [OpenGL]:\noptionally draws displaced Members colored by stress.",
    "PluginVODODisplacedMembersbyStress", "Displaced Members by Stress [OpenGL]\n2000", "by Stress"};
const DisplacedMembersTexts byRelStressTexts = {
    "Displaced Members by Relative Stress",
    "Displaced Members by Relative Stress [OpenGL]:\noptionally draws displaced Members colored by stress.",
    "PluginVODODisplacedMembersbyRelStress", "Displaced Members by Relative Stress [OpenGL]\n2000", "by Rel.Stress"};

} // namespace

PluginVODODisplacedMembersKind::PluginVODODisplacedMembersKind(const DisplacedMembersTexts& texts) : texts(texts)
{
}

const char* PluginVODODisplacedMembersKind::getName()
{
    return texts.name;
}

const char* PluginVODODisplacedMembersKind::getDescription()
{
    return texts.description;
}

void PluginVODODisplacedMembersKind::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, texts.aboutCaption, texts.aboutText);
}

const char* PluginVODODisplacedMembersKind::getDisplayName()
{
    // All three plugins share this display name and differ in their mode names.
    return "Displaced Members";
}

const char* PluginVODODisplacedMembersKind::getModeName()
{
    return texts.modeName;
}

int32_t PluginVODODisplacedMembersKind::getBitmapID()
{
    return BitmapId::MemberLayer;
}

PluginVODODisplacedMembers::PluginVODODisplacedMembers() : PluginVODODisplacedMembersKind(byObjectTexts)
{
}

DrawObject* PluginVODODisplacedMembers::getDrawObject(ViewTypeInfo* owner)
{
    DrawObject* object =
        makeDrawObject<OpenGLDrawObjectDisplacedMembers>(this, owner, "PluginVODODisplacedMembers::getDrawObject");
    object->enabled = 0; // a view shows the relative stress until the user switches
    return object;
}

PluginVODODisplacedMembersbyStress::PluginVODODisplacedMembersbyStress() : PluginVODODisplacedMembersKind(byStressTexts)
{
}

DrawObject* PluginVODODisplacedMembersbyStress::getDrawObject(ViewTypeInfo* owner)
{
    DrawObject* object = makeDrawObject<OpenGLDrawObjectDisplacedMembersbyStress>(
        this, owner, "PluginVODODisplacedMembersbyStress::getDrawObject");
    // Disabled like the by-object draw object; only the relative-stress draw object is returned
    // enabled as made.
    object->enabled = 0;
    return object;
}

PluginVODODisplacedMembersbyRelStress::PluginVODODisplacedMembersbyRelStress()
    : PluginVODODisplacedMembersKind(byRelStressTexts)
{
}

DrawObject* PluginVODODisplacedMembersbyRelStress::getDrawObject(ViewTypeInfo* owner)
{
    return makeDrawObject<OpenGLDrawObjectDisplacedMembersbyRelStress>(
        this, owner, "PluginVODODisplacedMembersbyRelStress::getDrawObject");
}

} // namespace zintel
