/*
 * Draws the document's members in OpenGL views and provides the two plugins that create these draw
 * objects and repaint views on change. drawPass lets only the pass matching the view's X-ray state
 * draw. drawMembers walks the members once: it gathers lines into one batch per line style and
 * records solids in shownSolids, then draws the stippled marks, the lit solids and finally the
 * lines. Shadows, picking and bounds walk the members on their own, and all but bounds use the
 * same MemberForms rule through formAtRest. The by-material subclass changes only colours and line
 * styles, and the plugin classes differ only in their texts, listened channels and created draw
 * object.
 */
#include "Zintel/DrawObjects/Members.h"

#include "Zintel/Bitmaps.h"
#include "Zintel/BoundingBox.h"
#include "Zintel/DrawObjects/MemberSolid.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/SelectionProtocol.h"
#include "Zintel/ZintelLibrary.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "__globalobjectdevice/Notifier.h"
#include "plugins/MAI.h"
#include "platform/Resources.h"

#include <GL/gl.h>

#include <functional>
#include <string>

namespace zintel
{

// Forwards each notification it hears to its callback and does nothing else itself.
class MembersRepaintListener : public NotifierListener
{
public:
    explicit MembersRepaintListener(std::function<void(void*)> heard) : heard(std::move(heard)) {}
    void notify(void* payload) override
    {
        // The scope is held for the whole callback, so resources looked up during the repaint come
        // from this module.
        platform::ResourceModuleScope scope(thisModule());
        heard(payload);
    }

private:
    std::function<void(void*)> heard;
};

namespace
{

bool isKind(void* payload, int32_t typeID)
{
    // A null payload is no kind; any other payload is taken to be a VornBaseObject.
    return payload != nullptr && static_cast<VornBaseObject*>(payload)->isKindOf(typeID);
}

// The active views of the active document among the plugin's draw objects repaint; below detail
// High only when `anyDetail`.
void repaintActiveViews(MAI* mai, DrawObject* objects, bool anyDetail)
{
    // Without an active document no view is asked to repaint.
    if (mai == nullptr || mai->activeDocument == nullptr)
        return;
    // Only the draw objects this plugin created are visited, through their nextOfPlugin chain.
    for (DrawObject* object = objects; object != nullptr; object = object->nextOfPlugin)
    {
        auto* view = static_cast<OpenGLDrawObject*>(object)->view();
        if (view == nullptr || !view->isActive() || view->ownerView->document != mai->activeDocument)
            continue;
        // Below High detail memberOutline uses the settings' default cross-section, not the
        // member's own, so a change of cross-sections leaves those views as they are; colour
        // changes pass anyDetail because lines show colour at every detail.
        if (anyDetail || view->detailLevel >= Detail::High)
            view->ownerView->invalidate(false);
    }
}

// The form of the member between its joints by the shared rule; a member that misses a joint
// cannot be placed, and takes the form of its outline.
MemberForm formAtRest(MemberForms& forms, const VornMember& member, const ShapeList& outline, bool inRegionOnly = true)
{
    const VornJoint* start = member.getStartJoint();
    const VornJoint* end = member.getEndJoint();
    // Without both joints the region can't be tested, so the form is never None here, even with
    // inRegionOnly.
    if (start == nullptr || end == nullptr)
        return outline.isNull() ? MemberForm::Line : MemberForm::Solid;
    const double a[3] = {start->getPosition().x, start->getPosition().y, start->getPosition().z};
    const double b[3] = {end->getPosition().x, end->getPosition().y, end->getPosition().z};
    return forms.of(a, b, outline, inRegionOnly);
}

} // namespace

// --- the draw objects ---

OpenGLDrawObjectMembers::OpenGLDrawObjectMembers(PluginDrawObject* plugin, OpenGLView* view)
    : OpenGLDrawObject(plugin, view)
{
}

BlockList<VornMember>* OpenGLDrawObjectMembers::members() const
{
    // May be null when the document has no such list; every caller checks.
    return documentList<VornMember>(*this, "VornMember");
}

uint32_t OpenGLDrawObjectMembers::memberColor(const VornMember& member, const VornBaseObject& representative)
{
    // Frozen wins over the member's own colour.
    return representative.isFrozen() ? view()->frozenColor.word() : representative.getColor();
}

void OpenGLDrawObjectMembers::drawMembers(BlockList<VornMember>& list, bool xray)
{
    OpenGLView& info = *view();
    // An alpha of 0x7F in the top byte, about half of 255, for the X-ray marks.
    const uint32_t overlayAlpha = 0x7F000000u;
    const uint32_t memberAlpha = halvedAlpha(info.xrayAlpha);
    // One walk through the members gathers the lines and finds the solids, whose marks and bodies
    // then go in two passes.
    MemberForms forms(info.shownRegion());
    clearLines();
    shownSolids.clear();
    // Counts down from the last index; `index-- > 0` also ends at once for an empty list (count 3
    // visits 2, 1, 0).
    for (uint32_t index = list.getCount(); index-- > 0;)
    {
        const VornMember& member = list[index];
        const VornBaseObject& representative = representativeOf(member);
        if (representative.isHidden())
            continue;
        // The outline is kept in ShownSolid, so the mark and solid passes don't look it up again.
        const ShapeList outline = memberOutline(member, info.docItem, info.detailLevel, false);
        const MemberForm form = formAtRest(forms, member, outline);
        if (form == MemberForm::Line)
            addLine(member, representative, false);
        else if (form == MemberForm::Solid)
            shownSolids.push_back(
                {index, outline, representative.isPreSelected() || (!xray && member.isUnderModifier())});
    }
    if (xray)
    {
        // Blending is on for both the mark and the solid pass, and is turned off only after the
        // solids.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The marks of all members go first, so that each lit solid fills only what its checkerboard
    // left free. Each pass sends its batch whenever it is full, so that a large model is never
    // gathered whole.
    marks.clear();
    // The mark state changes once, at the first marked solid; with none marked, fog, stipple and
    // lighting are left untouched.
    bool marking = false;
    for (const ShownSolid& shown : shownSolids)
    {
        if (!shown.marked)
            continue;
        if (!marking)
        {
            marking = true;
            // Fog is turned off for the marks and turned on again below only when the view uses
            // it.
            if (info.fogOn)
                glDisable(GL_FOG);
            glPolygonStipple(checkerboardStipple());
            glEnable(GL_POLYGON_STIPPLE);
            glDisable(GL_LIGHTING);
        }
        const VornMember& member = list[shown.index];
        // In X-ray only pre-selected members are marked, so every mark there takes the selection
        // colour.
        if (xray)
            marks.color(halvedColor(info.selectedColor.word()) | overlayAlpha, true);
        else
            marks.color(halvedColor(representativeOf(member).isPreSelected() ? info.selectedColor.word()
                                                                             : info.modifierColor.word()));
        drawMemberSolid(marks, member, shown.outline, false);
        // Flushes mid-walk when the batch is full; the draw after the loop sends what remains.
        marks.drawWhenFull(false, true);
    }
    if (marking)
    {
        marks.draw(false, true);
        glDisable(GL_POLYGON_STIPPLE);
        if (info.fogOn)
            glEnable(GL_FOG);
    }
    // Turned on unconditionally, since the solids carry normals and are lit.
    glEnable(GL_LIGHTING);
    solids.clear();
    for (const ShownSolid& shown : shownSolids)
    {
        const VornMember& member = list[shown.index];
        const uint32_t color = halvedColor(memberColor(member, representativeOf(member)));
        // The X-ray alpha is added only in the X-ray pass; otherwise the halved colour goes as it
        // is.
        solids.color(xray ? color | memberAlpha : color, xray);
        drawMemberSolid(solids, member, shown.outline, true);
        solids.drawWhenFull(true, true);
    }
    solids.draw(true, true);
    if (xray)
        glDisable(GL_BLEND);
    // The lines are opaque, in the X-ray pass too.
    drawGatheredLines(false);
}

OpenGLDrawObjectMembers::LineStyle
OpenGLDrawObjectMembers::lineStyle(const VornMember& member, const VornBaseObject& representative, uint32_t& color)
{
    // The colour comes from memberColor, so a subclass that changes colours also changes the
    // lines.
    color = memberColor(member, representative);
    return representative.isPreSelected() ? LineStyle::Stippled : LineStyle::Plain;
}

void OpenGLDrawObjectMembers::clearLines()
{
    for (VertexBatch& batch : lines)
        batch.clear();
}

void OpenGLDrawObjectMembers::addLine(const VornMember& member, const VornBaseObject& representative, bool forShadow)
{
    // A shadow is the same whatever is selected: its lines are plain.
    if (forShadow)
    {
        // Shadow lines all go to the plain batch with no colour set.
        drawMemberLine(lines[LineStyle::Plain], member);
        return;
    }
    uint32_t color = 0;
    // The style's bit value is the batch index: three bits give 0 to 7, so each style has one of
    // the eight batches.
    VertexBatch& batch = lines[static_cast<size_t>(lineStyle(member, representative, color))];
    batch.color(halvedColor(color));
    drawMemberLine(batch, member);
}

void OpenGLDrawObjectMembers::drawGatheredLines(bool forShadow)
{
    const bool fogOn = view()->fogOn;
    glDisable(GL_LIGHTING);
    for (size_t style = 0; style < lines.size(); ++style)
    {
        const VertexBatch& batch = lines[style];
        if (batch.empty())
            continue;
        // The unfogged bit matters only while fog is on.
        const bool unfogged = (style & LineStyle::UnfoggedBit) != 0 && fogOn;
        if ((style & LineStyle::StippledBit) != 0)
        {
            glEnable(GL_LINE_STIPPLE);
            // The sparse style uses factor 2 with its own pattern; the other stippled styles use
            // factor 4 with 0xAAAA.
            if ((style & LineStyle::SparseBit) != 0)
                glLineStipple(2, 0x9C9C);
            else
                glLineStipple(4, 0xAAAA);
        }
        else
            glDisable(GL_LINE_STIPPLE);
        if (unfogged)
            glDisable(GL_FOG);
        // Shadow lines are drawn without their colours.
        batch.draw(false, !forShadow);
        if (unfogged)
            glEnable(GL_FOG);
    }
    // Leaves the dense pattern set, lighting on and line stipple off, whichever styles were drawn.
    glLineStipple(4, 0xAAAA);
    glEnable(GL_LIGHTING);
    glDisable(GL_LINE_STIPPLE);
}

void OpenGLDrawObjectMembers::drawPass(bool xray)
{
    BlockList<VornMember>* list = members();
    // The X-ray pass draws the members while the model is X-rayed, the normal pass otherwise.
    if (list == nullptr || ((view()->xrayMode & XRay::Model) != 0) != xray)
        return;
    drawMembers(*list, xray);
}

void OpenGLDrawObjectMembers::draw(int32_t mode, uint32_t tickCount)
{
    drawPass(false);
}

void OpenGLDrawObjectMembers::drawBlended()
{
    drawPass(true);
}

void OpenGLDrawObjectMembers::drawShadow()
{
    BlockList<VornMember>* list = members();
    OpenGLView& info = *view();
    // An X-rayed model casts no member shadows.
    if (list == nullptr || (info.xrayMode & XRay::Model) != 0)
        return;
    glPolygonStipple(checkerboardStipple());
    glEnable(GL_LIGHTING);
    solids.clear();
    clearLines();
    MemberForms forms(info.shownRegion());
    for (uint32_t index = list->getCount(); index-- > 0;)
    {
        const VornMember& member = (*list)[index];
        if (isHiddenItem(member))
            continue;
        const ShapeList outline = memberOutline(member, info.docItem, info.detailLevel, true);
        // A shadow may fall in the window from a member outside it.
        if (formAtRest(forms, member, outline, false) == MemberForm::Line)
            addLine(member, representativeOf(member), true);
        else
        {
            drawMemberSolid(solids, member, outline, true);
            // Shadow solids keep normals but are drawn without colour.
            solids.drawWhenFull(true, false);
        }
    }
    solids.draw(true, false);
    drawGatheredLines(true);
}

void OpenGLDrawObjectMembers::drawShadowSoft()
{
}

int32_t OpenGLDrawObjectMembers::select(int32_t mode)
{
    BlockList<VornMember>* list = members();
    if (list == nullptr || list->getCount() == 0)
        return 0;
    const uint32_t count = list->getCount();
    const uint32_t first = firstPickName;
    const bool windowRule = usesWindowRule(*this);
    OpenGLView& info = *view();
    // Modes other than the two draw modes only apply the selection mode and draw nothing.
    if (mode != PickMode::BandDraw && mode != PickMode::PointDraw)
    {
        applySelectionMode(*this, *list, mode, windowRule);
        return 0;
    }
    {
        // With the window rule in a band draw, each member is picked by its two ends.
        const bool byEnds = windowRule && mode == PickMode::BandDraw;
        // With ends, the start of member i is named first + i and its end first + i + count; with
        // first 100 and count 10, member 3 is 103 and 113, and the names end at 120.
        pickNameEnd = first + (byEnds ? 2 * count : count);
        MemberForms forms(info.shownRegion());
        glPushName(0);
        for (uint32_t index = count; index-- > 0;)
        {
            VornMember& member = (*list)[index];
            if (mode == PickMode::BandDraw)
                member.clearPreSelected();
            if (isHiddenItem(member))
                continue;
            if (byEnds)
            {
                for (const VornJoint* end : {member.getStartJoint(), member.getEndJoint()})
                {
                    if (end == nullptr)
                        continue;
                    // When both ends are the same joint, both points take the start name.
                    glLoadName(end == member.getStartJoint() ? first + index : first + index + count);
                    glBegin(GL_POINTS);
                    glVertex3d(end->getPosition().x, end->getPosition().y, end->getPosition().z);
                    glEnd();
                }
                continue;
            }
            const ShapeList outline = memberOutline(member, info.docItem, info.detailLevel, false);
            const MemberForm form = formAtRest(forms, member, outline);
            // A member that cannot show in the pick region is not drawn at all.
            if (form == MemberForm::None)
                continue;
            // Each member is drawn under its own name: the pick region is small, and the few
            // members that may show in it are drawn one by one.
            glLoadName(first + index);
            // The batch is cleared and drawn for each member, so its geometry goes to GL under its
            // own name.
            solids.clear();
            if (form == MemberForm::Line)
                drawMemberLine(solids, member);
            else
                drawMemberSolid(solids, member, outline, false);
            solids.draw(false, false);
        }
        glPopName();
    }
    // Every path returns 0.
    return 0;
}

int32_t OpenGLDrawObjectMembers::getPickCount()
{
    BlockList<VornMember>* list = members();
    // Twice the count, to cover the two end names each member gets in a band draw by ends.
    return list != nullptr ? static_cast<int32_t>(2 * list->getCount()) : 0;
}

VornBaseObject* OpenGLDrawObjectMembers::getPickedObject(uint32_t name)
{
    return pickedItem(*this, members(), name);
}

bool OpenGLDrawObjectMembers::hasSelectedItems()
{
    return hasSelectedRepresentative(members());
}

void OpenGLDrawObjectMembers::addToBounds(BoundingBox* box, bool selectedOnly)
{
    BlockList<VornMember>* list = members();
    if (list == nullptr || box == nullptr)
        return;
    for (uint32_t index = list->getCount(); index-- > 0;)
    {
        const VornMember& member = (*list)[index];
        // Bounds use the member's own hidden and selected flags, and only its end joints'
        // positions.
        if (member.isHidden() || (selectedOnly && !member.isSelected()))
            continue;
        for (const VornJoint* end : {member.getStartJoint(), member.getEndJoint()})
            if (end != nullptr)
                box->addPoint(end->getPosition().x, end->getPosition().y, end->getPosition().z);
    }
}

OpenGLDrawObjectMembersbyMat::OpenGLDrawObjectMembersbyMat(PluginDrawObject* plugin, OpenGLView* view)
    : OpenGLDrawObjectMembers(plugin, view)
{
}

uint32_t OpenGLDrawObjectMembersbyMat::memberColor(const VornMember& member, const VornBaseObject& representative)
{
    // The colour is the first of frozen colour, material colour and default colour that applies.
    if (representative.isFrozen())
        return view()->frozenColor.word();
    if (const VornMaterial* material = member.getMaterial())
        return material->getColor();
    return view()->defaultColor.word();
}

OpenGLDrawObjectMembers::LineStyle
OpenGLDrawObjectMembersbyMat::lineStyle(const VornMember& member, const VornBaseObject& representative, uint32_t& color)
{
    const OpenGLView& info = *view();
    const bool preSelected = representative.isPreSelected();
    const VornMaterial* material = member.getMaterial();
    if (representative.isFrozen())
        color = info.frozenColor.word();
    else if (material != nullptr)
        color = material->getColor();
    else
        color = preSelected ? info.selectedColor.word() : info.defaultColor.word();
    // With a material the styles are the same as in the base class.
    if (material != nullptr)
        return preSelected ? LineStyle::Stippled : LineStyle::Plain;
    // A member without a material shows a sparser stipple; selected, it is drawn without fog.
    return preSelected && !representative.isFrozen() ? LineStyle::SparseUnfogged : LineStyle::Sparse;
}

// --- the plugins ---

namespace
{

// Namespace-scope constants, so they outlive the plugins that hold references to them.
const MembersPluginTexts byObjectTexts = {"Members", "Members [OpenGL]:\noptionally draws Members.",
                                          "PluginVODOMembers", "by Object"};
const MembersPluginTexts byMaterialTexts = {"Members by Material",
                                            "Members [OpenGL]:\noptionally draws Members using the Material color.",
                                            "PluginVODOMembersbyMat", "by Material"};

} // namespace

// Holds the texts by reference; they must outlive the plugin.
PluginVODOMembersKind::PluginVODOMembersKind(const MembersPluginTexts& texts) : texts(texts)
{
}

PluginVODOMembersKind::~PluginVODOMembersKind() = default;

const char* PluginVODOMembersKind::getName()
{
    return texts.name;
}

const char* PluginVODOMembersKind::getDescription()
{
    return texts.description;
}

void PluginVODOMembersKind::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, texts.aboutCaption, "Members [OpenGL]\n1999");
}

const char* PluginVODOMembersKind::getDisplayName()
{
    return "Members";
}

const char* PluginVODOMembersKind::getModeName()
{
    return texts.modeName;
}

int32_t PluginVODOMembersKind::getBitmapID()
{
    return BitmapId::MemberLayer;
}

void PluginVODOMembersKind::repaintViews(bool anyDetail)
{
    repaintActiveViews(mai, drawObjects, anyDetail);
}

void PluginVODOMembersKind::listen(const char* channel, std::function<void(void*)> heard)
{
    // Without mai nothing is registered, so listening() stays false and a later registerListeners
    // call tries again.
    if (mai == nullptr)
        return;
    // The plugin owns the listener; the registry is given only its address.
    listeners.push_back(std::make_unique<MembersRepaintListener>(std::move(heard)));
    mai->notifierRegistry.addListener(channel, listeners.back().get());
}

PluginVODOMembers::PluginVODOMembers() : PluginVODOMembersKind(byObjectTexts)
{
}

void PluginVODOMembers::registerListeners()
{
    // The first registered listener makes listening() true, so the channels are subscribed once.
    if (listening())
        return;
    // The record of a changed cross-section does not say yet which value changed: every change
    // of a cross-section repaints.
    listen(Channel::CrossSectionsChanged, [this](void*) { repaintViews(false); });
    // Applying to the selection repaints only when the payload is a cross-section.
    listen(Channel::AppliedToSelection, [this](void* payload) {
        if (isKind(payload, VornCrossSection::staticTypeID()))
            repaintViews(false);
    });
}

DrawObject* PluginVODOMembers::getDrawObject(ViewTypeInfo* owner)
{
    DrawObject* object = makeDrawObject<OpenGLDrawObjectMembers>(this, owner, "PluginVODOMembers::getDrawObject");
    // Created disabled, so a view starts with the by-material members.
    object->enabled = 0; // a view shows members by material until the user switches
    return object;
}

PluginVODOMembersbyMat::PluginVODOMembersbyMat() : PluginVODOMembersKind(byMaterialTexts)
{
}

void PluginVODOMembersbyMat::registerListeners()
{
    if (listening())
        return;
    // The records of changed cross-sections and materials do not say yet which value changed:
    // every change repaints.
    listen(Channel::CrossSectionsChanged, [this](void*) { repaintViews(false); });
    // Material changes repaint at every detail, since colours show in lines too.
    listen(Channel::MaterialsChanged, [this](void*) { repaintViews(true); });
    // A cross-section payload repaints views at High or more, a material payload views at any
    // detail, and anything else nothing.
    listen(Channel::AppliedToSelection, [this](void* payload) {
        if (isKind(payload, VornCrossSection::staticTypeID()))
            repaintViews(false);
        else if (isKind(payload, VornMaterial::staticTypeID()))
            repaintViews(true);
    });
}

DrawObject* PluginVODOMembersbyMat::getDrawObject(ViewTypeInfo* owner)
{
    return makeDrawObject<OpenGLDrawObjectMembersbyMat>(this, owner, "PluginVODOMembersbyMat::getDrawObject");
}

} // namespace zintel
