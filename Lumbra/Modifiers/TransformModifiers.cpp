/*
 * Implements the move, rotate and scale modifiers through one shared class. activate either builds
 * a record from the document's selection or re-marks an existing record's objects, then
 * rebuildBase recomputes each vertex's base state from its creation state and the older records.
 * updateModifier applies the record to that base, with the younger records on top. A vertex's
 * modifier list holds its youngest record at the front, so walking back from the last entry
 * replays history oldest first. Changes run under a DocumentChangeLock and are skipped when it is
 * refused. The subclasses register static instance pointers, which transformOf compares against.
 */
#include "Lumbra/Modifiers/TransformModifiers.h"

#include "Knots/knotManager.h"
#include "Lumbra/DocumentLists.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/MenuItemImages.h"
#include "Lumbra/Modifiers/ModifierLinks.h"
#include "Lumbra/Modifiers/TransformPropertiesPagette.h"
#include "Lumbra/ToolMenuItems.h"
#include "VornData/VornModifier.h"
#include "VornData/VornSelection.h"
#include "VornData/VornVertex.h"
#include "VornData/generalException.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/MAI.h"
#include "plugins/PluginManager.h"
#include "plugins/TransformParameters.h"

#include <new>

namespace lumbra
{

namespace
{

// Name of the document's record list that makeRecord adds new records to.
constexpr const char* modifierListName = "VornModifier";

// Null when the entry's object is not a vertex, which lets callers skip other modifiables held in
// the same lists.
VornVertex* vertexOf(const knot* link)
{
    return dynamic_cast<VornVertex*>(objectOf(link));
}

// Linear scan by object pointer; makeRecord uses it so a vertex reached through several selected
// objects is linked and counted only once.
bool listHolds(const knotList& list, const VornBaseObject* object)
{
    for (knot* link = list.getFirst(); link != nullptr; link = link->getNext())
        if (objectOf(link) == object)
            return true;
    return false;
}

// The entry of the record in the vertex's modifier list; null when the list lacks it.
knot* entryOf(VornVertex& vertex, const VornModifier* record)
{
    // Matches on the entry's object pointer, so the record is found wherever it sits in the
    // vertex's history.
    for (knot* link = vertex.modifiers.getFirst(); link != nullptr; link = link->getNext())
        if (link->getObject() == record)
            return link;
    return nullptr;
}

// The entry before `link` in its list (the next younger record); null at the front.
knot* youngerEntry(const knot* link)
{
    // getPrev yields the list's link type, which asKnot turns back into the entry itself.
    knotLink* previous = link->getPrev();
    return previous != nullptr ? previous->asKnot() : nullptr;
}

// Calls `visit` with every vertex of the record, those selected first, then those reached
// through selected objects.
template <class Visit>
void forEachVertex(VornModifier* record, Visit visit)
{
    // Entries whose object is not a vertex are skipped, and otherModifiables is not visited at
    // all, so only vertices are rebuilt or updated.
    for (knotList* list : {&record->selectedVertices, &record->linkedVertices})
        for (knot* link = list->getFirst(); link != nullptr; link = link->getNext())
            if (VornVertex* vertex = vertexOf(link))
                visit(*vertex);
}

// Both transforms work in place: the position goes through pointMatrix and each of the three
// orientation rows through axesMatrix, the two matrices that buildMatrices fills.
void transformState(const TransformParameters& parameters, Vector3& position, Matrix3x3& orientation)
{
    parameters.pointMatrix.transformPoint(position);
    for (Vector3& axis : orientation.rows)
        parameters.axesMatrix.transformPoint(axis);
}

// The document interface that holds the record; null for a record outside a document.
MAI_Doc* hostOf(VornModifier* record)
{
    // Both steps guard against null, so rebuildBase and updateModifier go ahead without a lock for
    // a record that has no document or whose host is not a document interface.
    VornDocument* document = record != nullptr ? record->getDocument() : nullptr;
    return document != nullptr ? dynamic_cast<MAI_Doc*>(document->getHost()) : nullptr;
}

// Field order follows TransformModifierTexts; the kind value here is what getTransformKind answers
// for this modifier.
const TransformModifierTexts scaleTexts = {
    "Scale",
    "Modifier Scale:\nInterface to the scaling of objects.",
    "Modifier Scale",
    "&Modify\\&Scale",
    "Scale",
    TransformImage::ScaleButton,
    TransformImage::ScaleHistory,
    2,
    "move/rotate/SCALE",
    "PluginModifierScale::GetPackagedPlugin",
};

const TransformModifierTexts rotateTexts = {
    "Rotate",
    "Modifier Rotate:\nInterface to rotation of objects.",
    "Modifier Rotate",
    "&Modify\\&Rotate",
    "Rotate",
    TransformImage::RotateButton,
    TransformImage::RotateHistory,
    1,
    "move/ROTATE/scale",
    "PluginModifierRotate::GetPackagedPlugin",
};

const TransformModifierTexts moveTexts = {
    "Move",
    "Modifier Move:\nInterface to translation of objects.",
    "Modifier Move",
    "&Modify\\&Move",
    "Move",
    TransformImage::MoveButton,
    TransformImage::MoveHistory,
    0,
    "MOVE/rotate/scale",
    "PluginModifierMove::GetPackagedPlugin",
};

} // namespace

// ---- the shared behaviour ----

PluginModifierTransform::PluginModifierTransform(const TransformModifierTexts& texts) : texts(texts)
{
}

void PluginModifierTransform::about(PluginWindowHandle* parent)
{
    // The about text is the caption with a fixed second line appended.
    showAboutBox(parent, texts.aboutCaption, std::string(texts.aboutCaption) + "\n1999");
}

template <class Plugin, class... Arguments>
Plugin* PluginModifierTransform::makePackaged(Arguments... arguments)
{
    // Nothrow new turns an allocation failure into Exc_OutOfMemory carrying this modifier's
    // packaging text rather than std::bad_alloc; only a constructed plugin is handed to package.
    Plugin* plugin = new (std::nothrow) Plugin(arguments...);
    if (plugin == nullptr)
        throw Exc_OutOfMemory(texts.packagingThrower);
    return package(plugin);
}

VornPluginBase* PluginModifierTransform::GetPackagedPlugin(uint32_t index)
{
    // Every index but 0 is delegated; the base packageMore answers null, so only Move packages
    // anything further.
    if (index != 0)
        return packageMore(index);
    auto* item = makePackaged<PluginMenuItemModifier>(this, texts.menuPath, texts.buttonText, texts.bitmapId);
    // Each call with index 0 makes a new item and overwrites the stored menuItem pointer.
    menuItem = item;
    return item;
}

bool PluginModifierTransform::buildMatrices(VornModifier* record)
{
    // A null record yields false without touching any matrix.
    return record != nullptr && rebuildTransformMatrices(*record);
}

PluginModifierTransform* PluginModifierTransform::transformOf(const VornModifier* record)
{
    // Recognition is by pointer identity with the three registered instances, not by type; an
    // instance pointer that is null because that plugin was never constructed or has been
    // destroyed is skipped.
    if (record == nullptr || record->modifierPlugin == nullptr)
        return nullptr;
    const ModifierApplier* plugin = record->modifierPlugin;
    for (PluginModifierTransform* transform : std::initializer_list<PluginModifierTransform*>{
             PluginModifierMove::instance, PluginModifierRotate::instance, PluginModifierScale::instance})
        if (transform != nullptr && plugin == static_cast<const ModifierApplier*>(transform))
            return transform;
    return nullptr;
}

bool PluginModifierTransform::isTransformRecord(const VornModifier* record)
{
    return transformOf(record) != nullptr;
}

void PluginModifierTransform::markObjects(VornModifier* record, bool marked)
{
    // All three lists are marked, so non-vertex modifiables carry the mark too although no
    // transform is applied to them.
    for (knotList* list : {&record->selectedVertices, &record->linkedVertices, &record->otherModifiables})
        for (knot* link = list->getFirst(); link != nullptr; link = link->getNext())
            marked ? objectOf(link)->setFlagBits(VornFlag::UnderModifier)
                   : objectOf(link)->clearFlagBits(VornFlag::UnderModifier);
}

void PluginModifierTransform::sendHistoryChanged()
{
    // Without an interface to notify through, the history change goes unannounced.
    if (mai != nullptr)
        mai->notifierRegistry.notify(Channel::ModifierHistoryChanged, nullptr);
}

VornModifier* PluginModifierTransform::activate(MAI_Doc* document, VornModifier* record, uint32_t)
{
    if (document == nullptr)
        return nullptr;
    VornSelection* selection = document->document.getSelection();
    // A new record needs a non-empty selection to be built from; an existing record is reactivated
    // even when nothing is selected.
    if (record == nullptr && (selection == nullptr || selection->isEmpty()))
        return nullptr;
    // The lock is taken before any change; when it is not granted within lockTimeout, nothing is
    // created or marked.
    const DocumentChangeLock lock(document, texts.name, lockTimeout);
    if (!lock)
        return nullptr;
    // Reactivating a record sets the marks again that deactivate cleared.
    if (record == nullptr)
        record = makeRecord(document, selection);
    else
        markObjects(record, true);
    // makeRecord may answer a reused older record, which is rebuilt the same way; when it answers
    // null there is nothing to rebuild.
    if (record != nullptr)
        rebuildBase(record);
    return record;
}

VornModifier* PluginModifierTransform::makeRecord(MAI_Doc* document, VornSelection* selection)
{
    BlockList<VornModifier>* records = listOf<VornModifier>(document, modifierListName);
    if (records == nullptr)
        return nullptr;
    VornModifier* record = records->add();
    if (record == nullptr)
        return nullptr;
    record->modifierPlugin = this;
    // The parameter block is sized before neutral parameters are written into it; if writing
    // fails, the half-made record is removed again.
    record->parameters.reallocate(transformParameterWords);
    if (!writeTransformParameters(*record, TransformParameters::neutral()))
    {
        record->removeFromList();
        return nullptr;
    }

    // The selected vertices and the other selected modifiables, then the vertices those reach.
    knotManager* knots = knotManager::instance();
    // sum and vertexCount gather every selected and linked vertex so that the pivot becomes their
    // centroid.
    Vector3 sum(0, 0, 0);
    int32_t vertexCount = 0;
    for (knot* link = selection->objects.getFirst(); link != nullptr; link = link->getNext())
    {
        VornSelectable* object = VornSelection::objectOf(link);
        auto* modifiable = dynamic_cast<VornModifiable*>(object);
        // An object counts only when it both casts to VornModifiable and reports that kind;
        // anything else in the selection is ignored.
        if (modifiable == nullptr || !object->isKindOf(VornModifiable::staticTypeID()))
            continue;
        if (auto* vertex = dynamic_cast<VornVertex*>(modifiable))
        {
            // The reuse check below relies on this new record then being the first entry of each
            // linked vertex's modifier list.
            knots->link(&record->selectedVertices, &vertex->modifiers);
            sum += vertex->getPosition();
            ++vertexCount;
        }
        else
            knots->link(&record->otherModifiables, &modifiable->modifiers);
    }
    const int32_t vertexType = VornVertex::staticTypeID();
    for (knotList* list : {&record->selectedVertices, &record->otherModifiables})
        for (knot* link = list->getFirst(); link != nullptr; link = link->getNext())
        {
            VornBaseObject* object = objectOf(link);
            // Each object's linked vertices are taken by index from the last down to 0; an object
            // with none adds nothing.
            for (int32_t index = object->getLinkCount(vertexType) - 1; index >= 0; --index)
            {
                auto* vertex = dynamic_cast<VornVertex*>(object->getLinkedObject(vertexType, index));
                // A vertex already selected, or reached through an earlier object, is skipped: two
                // selected objects sharing a vertex add it once, so the centroid weighs it once.
                if (vertex == nullptr || listHolds(record->selectedVertices, vertex) ||
                    listHolds(record->linkedVertices, vertex))
                    continue;
                knots->link(&record->linkedVertices, &vertex->modifiers);
                vertex->setFlagBits(VornFlag::UnderModifier);
                sum += vertex->getPosition();
                ++vertexCount;
            }
        }
    // A selection of modifiables that reach no vertex yields no record: the new record is removed,
    // the user hears a beep, and null is answered.
    if (record->selectedVertices.isEmpty() && record->linkedVertices.isEmpty())
    {
        record->removeFromList();
        if (mai != nullptr)
            mai->beep();
        return nullptr;
    }

    // The youngest record the vertices had before is kept when it is a transform record of
    // exactly these vertices: moving and then rotating one selection makes one record.
    knot* first = record->selectedVertices.getFirst() != nullptr ? record->selectedVertices.getFirst()
                                                                 : record->linkedVertices.getFirst();
    // The first vertex decides which record is the candidate; the loop below then checks that
    // every vertex of that candidate also belongs to the new record.
    VornVertex* firstVertex = vertexOf(first);
    knot* ownEntry = firstVertex != nullptr ? entryOf(*firstVertex, record) : nullptr;
    // The entry after the new record's own is the record that was youngest for this vertex before
    // the new one was linked.
    VornModifier* previous =
        ownEntry != nullptr && ownEntry->getNext() != nullptr ? recordOf(ownEntry->getNext()) : nullptr;
    bool reuse = previous != nullptr && isTransformRecord(previous);
    int32_t previousCount = 0;
    // Reuse stays possible only while each vertex of the candidate has the new record as its
    // youngest entry, that is, also belongs to the new record; the loop stops at the first vertex
    // that does not.
    if (reuse)
        for (knotList* list : {&previous->selectedVertices, &previous->linkedVertices})
            for (knot* link = list->getFirst(); link != nullptr && reuse; link = link->getNext())
            {
                auto* modifiable = dynamic_cast<VornModifiable*>(objectOf(link));
                reuse = modifiable != nullptr && modifiable->modifiers.getFirst() != nullptr &&
                    modifiable->modifiers.getFirst()->getObject() == record;
                // All candidate vertices lying in the new record plus equal counts mean the same
                // vertex set. Example: a new record of 3 vertices against a candidate holding 2 of
                // them gives 2 against 3, so no reuse.
                ++previousCount;
            }
    if (reuse && previousCount == vertexCount)
    {
        markObjects(record, false);
        // The new record is the list's last element: removing it moves no other record.
        record->removeFromList();
        markObjects(previous, true);
        // Retagging keeps the record's shared parameter block, so a move record taken over by
        // rotate keeps its offsets; listeners are told only when the modifier really changes.
        if (previous->modifierPlugin != this)
        {
            previous->modifierPlugin = this;
            sendHistoryChanged();
        }
        return previous;
    }

    // vertexCount is at least 1 here because the empty case returned above. Example: vertices at
    // (0,0,0) and (2,4,6) give sum (2,4,6), share 0.5 and pivot (1,2,3).
    const double share = 1.0 / static_cast<double>(vertexCount);
    record->pivot = Vector3(sum.x * share, sum.y * share, sum.z * share);
    // The matrices depend on the pivot, so they are built only after it is set; then the record
    // becomes the document's active modifier.
    buildMatrices(record);
    document->setActiveModifier(record);
    sendHistoryChanged();
    return record;
}

void PluginModifierTransform::deactivate(MAI_Doc* document)
{
    VornModifier* active = document != nullptr ? document->getActiveModifier() : nullptr;
    // Only an active record of this very modifier is released; another modifier's active record
    // keeps its marks.
    if (active == nullptr || active->modifierPlugin != this)
        return;
    const DocumentChangeLock lock(document, texts.name, lockTimeout);
    // When the lock is refused, the marks stay set.
    if (lock)
        markObjects(active, false);
}

void PluginModifierTransform::applyToBase(VornModifier* record, VornModifiable* object)
{
    auto* vertex = dynamic_cast<VornVertex*>(object);
    TransformParameters parameters{};
    // Only vertices are transformed; a disabled record or an unreadable parameter block leaves the
    // state unchanged, so the record adds nothing to a history replay.
    if (record == nullptr || vertex == nullptr || record->isDisabled() || !readTransformParameters(*record, parameters))
        return;
    transformState(parameters, vertex->getBasePosition(), vertex->getBaseOrientation());
}

void PluginModifierTransform::applyToCurrent(VornModifier* record, VornModifiable* object)
{
    auto* vertex = dynamic_cast<VornVertex*>(object);
    TransformParameters parameters{};
    // Same guards as applyToBase, but the modified state is transformed instead of the base state.
    if (record == nullptr || vertex == nullptr || record->isDisabled() || !readTransformParameters(*record, parameters))
        return;
    transformState(parameters, vertex->getModifiedPosition(), vertex->getModifiedOrientation());
}

void PluginModifierTransform::rebuildBase(VornModifier* record)
{
    if (record == nullptr)
        return;
    // A record with a host is rebuilt only when the lock is granted; one without a host is rebuilt
    // with no lock.
    const DocumentChangeLock lock(hostOf(record), texts.name, lockTimeout);
    if (hostOf(record) != nullptr && !lock)
        return;
    forEachVertex(record, [record](VornVertex& vertex) {
        // A vertex whose list lacks the record has no place for it in its history: left alone.
        knot* own = entryOf(vertex, record);
        if (own == nullptr)
            return;
        // The vertex is reset to creation, then the older records are replayed from the list's
        // back up to its own entry. Example: history [C, B, A] with own at B resets, applies A and
        // stops, so neither B nor C is applied.
        vertex.resetToCreation();
        for (knot* link = vertex.modifiers.getLast(); link != nullptr && link != own; link = youngerEntry(link))
        {
            // Entries with no record or no plugin are passed over, and the walk goes on.
            VornModifier* older = recordOf(link);
            if (older != nullptr && older->modifierPlugin != nullptr)
                older->modifierPlugin->applyToBase(older, &vertex);
        }
    });
}

void PluginModifierTransform::updateModifier(VornModifier* record)
{
    TransformParameters parameters{};
    // A record without a readable parameter block changes nothing, and no lock is taken.
    if (record == nullptr || !readTransformParameters(*record, parameters))
        return;
    const DocumentChangeLock lock(hostOf(record), texts.name, lockTimeout);
    if (hostOf(record) != nullptr && !lock)
        return;
    forEachVertex(record, [record, &parameters](VornVertex& vertex) {
        knot* own = entryOf(vertex, record);
        if (own == nullptr)
            return;
        // The modified state restarts from the base each time, so repeated updates with new
        // parameters do not pile up.
        vertex.getModifiedPosition() = vertex.getBasePosition();
        vertex.getModifiedOrientation() = vertex.getBaseOrientation();
        // A disabled record leaves the base as it is, but the younger records are still applied on
        // top.
        if (!record->isDisabled())
            transformState(parameters, vertex.getModifiedPosition(), vertex.getModifiedOrientation());
        // Younger records go from the one just before own up to the front: history [C, B, A] with
        // own at B applies B, then C.
        for (knot* link = youngerEntry(own); link != nullptr; link = youngerEntry(link))
        {
            VornModifier* younger = recordOf(link);
            if (younger != nullptr && younger->modifierPlugin != nullptr)
                younger->modifierPlugin->applyToCurrent(younger, &vertex);
        }
        vertex.reapplyModifiers();
    });
}

// ---- the three modifiers ----

PluginModifierScale* PluginModifierScale::instance = nullptr;
// Each pointer is set by its class's constructor and stays null until then; transformOf and the
// pagette reach the three modifiers only through these.
PluginModifierRotate* PluginModifierRotate::instance = nullptr;
PluginModifierMove* PluginModifierMove::instance = nullptr;

PluginModifierScale::PluginModifierScale() : PluginModifierTransform(scaleTexts)
{
    instance = this;
}

PluginModifierScale::~PluginModifierScale()
{
    // Cleared only while it still points to this object, so destroying an older instance does not
    // erase a newer one's registration.
    if (instance == this)
        instance = nullptr;
}

PluginModifierRotate::PluginModifierRotate() : PluginModifierTransform(rotateTexts)
{
    instance = this;
}

PluginModifierRotate::~PluginModifierRotate()
{
    if (instance == this)
        instance = nullptr;
}

PluginModifierMove::PluginModifierMove() : PluginModifierTransform(moveTexts)
{
    instance = this;
}

PluginModifierMove::~PluginModifierMove()
{
    if (instance == this)
        instance = nullptr;
}

void PluginModifierMove::registerPluginTypes(PluginManager* registry)
{
    // The head is cleared before its address is handed to the registry, so no stale plugin pointer
    // is left in it.
    transformPagettes = nullptr;
    registry->addPluginType(&transformPagettes, "Transform Pagette", this);
}

VornPluginBase* PluginModifierMove::packageMore(uint32_t index)
{
    // Index 1 is Move's one extra plugin, the transform properties pagette, which is also added to
    // this plugin's pagettes; every other index answers null.
    if (index != 1)
        return nullptr;
    auto* pagette = makePackaged<PluginModifierPageTransformProperties>();
    addPagette(pagette);
    return pagette;
}

// ---- pictures ----

// clang-format off
void registerTransformModifierImages()
{
    // Four arrows out of a centre.
    registerMenuItemImage(TransformImage::MoveButton, {
        "................",
        ".......k........",
        "......kkk.......",
        ".....kkkkk......",
        ".......k........",
        "..k....k....k...",
        ".kk....k....kk..",
        "kkkkkkkkkkkkkkk.",
        ".kk....k....kk..",
        "..k....k....k...",
        ".......k........",
        ".....kkkkk......",
        "......kkk.......",
        ".......k........",
        "................",
        "................",
    });
    // A turning arrow.
    registerMenuItemImage(TransformImage::RotateButton, {
        "................",
        ".....kkkkk......",
        "...kk.....kk....",
        "..k.........k...",
        ".k...........k..",
        ".k...........k..",
        "k.............k.",
        "k.............k.",
        "k..........kkkkk",
        "k...........kkk.",
        ".k...........k..",
        ".k..............",
        "..k.............",
        "...kk...........",
        ".....kkkk.......",
        "................",
    });
    // A small and a large square.
    registerMenuItemImage(TransformImage::ScaleButton, {
        "................",
        ".kkkkkkkkkkkkkk.",
        ".k............k.",
        ".k............k.",
        ".k............k.",
        ".k............k.",
        ".k............k.",
        ".k............k.",
        ".kkkkkk.......k.",
        ".k....k.......k.",
        ".k....k.......k.",
        ".k....k.......k.",
        ".k....k.......k.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    });
    registerMenuItemImage(TransformImage::MoveHistory, {
        "................",
        ".......b........",
        "......bbb.......",
        ".....b.b.b......",
        ".......b........",
        "..b....b....b...",
        ".b.....b.....b..",
        "bbbbbbbbbbbbbbb.",
        ".b.....b.....b..",
        "..b....b....b...",
        ".......b........",
        ".....b.b.b......",
        "......bbb.......",
        ".......b........",
        "................",
        "................",
    });
    registerMenuItemImage(TransformImage::RotateHistory, {
        "................",
        ".....rrrrr......",
        "...rr.....rr....",
        "..r.........r...",
        ".r...........r..",
        ".r...........r..",
        "r.............r.",
        "r.............r.",
        "r..........rrrrr",
        "r...........rrr.",
        ".r...........r..",
        ".r..............",
        "..r.............",
        "...rr...........",
        ".....rrrr.......",
        "................",
    });
    registerMenuItemImage(TransformImage::ScaleHistory, {
        "................",
        ".GGGGGGGGGGGGGG.",
        ".G............G.",
        ".G............G.",
        ".G............G.",
        ".G............G.",
        ".G............G.",
        ".G............G.",
        ".GGGGGG.......G.",
        ".G....G.......G.",
        ".G....G.......G.",
        ".G....G.......G.",
        ".G....G.......G.",
        ".GGGGGGGGGGGGGG.",
        "................",
        "................",
    });
}
// clang-format on

} // namespace lumbra
