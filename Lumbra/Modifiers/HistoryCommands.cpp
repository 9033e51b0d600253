/*
 * Commands that edit a document's modifier history and pick selections from it. Each command that
 * changes records asks first where needed, then takes the document change lock; all share one
 * timeout that callers can change. Record changes are followed by recomputing the affected
 * objects, rebuilding the active record's base, sending ModifierHistoryChanged and redrawing
 * views. Selecting commands take a lock scoped to document state, mark objects Selected and
 * PreSelected, and send SelectionChanging before the change and SelectionChanged after it.
 */
#include "Lumbra/Modifiers/HistoryCommands.h"

#include "Knots/knotManager.h"
#include "Lumbra/Modifiers/ModifierLinks.h"
#include "VornData/VornModifiable.h"
#include "VornData/VornModifier.h"
#include "VornData/VornSelection.h"
#include "VornData/generalException.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/SystemValues.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginObjectType.h"

#include <vector>

namespace lumbra
{

namespace
{

bool confirmed(MAI_Doc& document, const char* text, const char* caption)
{
    // Without an MAI no question can be asked, so the answer counts as no.
    return document.mai != nullptr &&
        document.mai->messageBox(text, caption, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void send(MAI_Doc& document, const char* channel)
{
    if (document.mai != nullptr)
        document.mai->notifierRegistry.notify(channel, nullptr);
}

void rebuildAndUpdate(VornModifier* record)
{
    // A record without a plugin is left as it is.
    if (VornPluginObjectModifier* plugin = pluginOf(record))
    {
        plugin->rebuildBase(record);
        plugin->updateModifier(record);
    }
}

// The record's objects, its three lists one after another.
std::vector<VornBaseObject*> objectsOf(VornModifier* record)
{
    std::vector<VornBaseObject*> objects;
    // Order: selected vertices, then linked vertices, then other modifiables.
    for (knotList* list : {&record->selectedVertices, &record->linkedVertices, &record->otherModifiables})
        for (knot* link = list->getFirst(); link != nullptr; link = link->getNext())
            objects.push_back(objectOf(link));
    return objects;
}

// The active record's base again from its objects' older records, after a record left them.
void rebuildActiveBase(MAI_Doc& document)
{
    if (VornModifier* active = document.getActiveModifier(); active != nullptr)
        if (VornPluginObjectModifier* plugin = pluginOf(active))
            plugin->rebuildBase(active);
}

DocumentChangeLock lockFor(MAI_Doc& document, const char* operation)
{
    return DocumentChangeLock(&document, operation, historyLockTimeout());
}

// Selecting changes the selection only, which is no edit of the model.
DocumentChangeLock lockForSelecting(MAI_Doc& document)
{
    return DocumentChangeLock(&document, "Select", historyLockTimeout(), ChangeScope::OpenDocumentState);
}

} // namespace

std::chrono::milliseconds& historyLockTimeout()
{
    // One function-local value is shared by every command here; it is returned by reference so a
    // caller can change it, and it starts at documentLockTimeout.
    static std::chrono::milliseconds timeout = documentLockTimeout;
    return timeout;
}

bool deleteHistory(MAI_Doc& document)
{
    // The question comes before the lock, so the user is never asked while the document is held.
    if (!confirmed(document, "Are you sure you want to delete\nthe history of all selected items?", "Delete History"))
        return false;
    const DocumentChangeLock lock = lockFor(document, "Delete History");
    if (!lock)
        return false;
    {
        // Held while knots are removed, so the knots still being walked do not move.
        const knotDefragLock held;
        VornSelection* selection = document.document.findSelection();
        // With no selection the loop does not run, yet the notification and redraw still happen
        // and true is returned.
        for (knot* link = selection != nullptr ? selection->objects.getFirst() : nullptr; link != nullptr;
             link = link->getNext())
        {
            auto* object = dynamic_cast<VornModifiable*>(VornSelection::objectOf(link));
            if (object == nullptr)
                continue;
            // Modifiers are committed before the object's records are unlinked.
            object->commitModifiers();
            // A record left without objects ends itself.
            while (knot* entry = object->modifiers.getFirst())
                entry->remove();
            object->clearFlagBits(VornFlag::UnderModifier);
        }
    }
    send(document, Channel::ModifierHistoryChanged);
    document.invalidateViews();
    return true;
}

void toggleHistory(MAI_Doc& document)
{
    // Turning history on needs no question and no lock; only turning it off asks first.
    if (!document.historyEnabled)
    {
        document.historyEnabled = true;
        return;
    }
    if (!confirmed(document, "\"Disable History\" will delete all modifiers in this project!\n\nAre you sure?",
                   "Disable History"))
        return;
    if (document.mai != nullptr)
        document.mai->beep();
    document.historyEnabled = false;
}

bool disableModifier(MAI_Doc& document, VornModifier* record)
{
    if (record == nullptr)
        return false;
    const DocumentChangeLock lock = lockFor(document, "Disable Modifier");
    if (!lock)
        return false;
    record->setDisabled(!record->isDisabled());
    // The record's own objects are recomputed whichever record is active; the active one then
    // gets the base that the change left it.
    rebuildAndUpdate(record);
    VornModifier* active = document.getActiveModifier();
    if (active != nullptr && active != record)
        rebuildAndUpdate(active);
    document.invalidateViews();
    return true;
}

bool deleteModifier(MAI_Doc& document, VornModifier* record)
{
    if (record == nullptr || !confirmed(document, "Are you sure you want to delete this modifier?", "Delete Modifier"))
        return false;
    const DocumentChangeLock lock = lockFor(document, "Delete Modifier");
    if (!lock)
        return false;
    try
    {
        // Checked before anything changes, because the active modifier is cleared next.
        const bool wasActive = document.getActiveModifier() == record;
        if (wasActive)
            document.setActiveModifier(nullptr);
        // Marked disabled first, so the objects' applyModifiers below computes results without
        // this record.
        record->markDisabled();
        // The objects are copied out before the record leaves its list.
        for (VornBaseObject* object : objectsOf(record))
        {
            if (wasActive)
                object->clearFlagBits(VornFlag::UnderModifier);
            if (auto* modifiable = dynamic_cast<VornModifiable*>(object))
                modifiable->applyModifiers();
        }
        record->removeFromList();
        // The record that stays active starts from a base without the deleted record's change.
        if (!wasActive)
            rebuildActiveBase(document);
        // Sent only when no exception came up; after a caught generalException its message is
        // shown instead.
        send(document, Channel::ModifierHistoryChanged);
        document.invalidateViews();
    }
    catch (const generalException& failure)
    {
        if (document.mai != nullptr)
            document.mai->messageBox(failure.message, failure.where, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    return true;
}

bool detachModifier(MAI_Doc& document, VornModifier* record)
{
    if (record == nullptr ||
        !confirmed(document, "Are you sure you want to exclude this modifier from the current selection?",
                   "Detach Modifier"))
        return false;
    const DocumentChangeLock lock = lockFor(document, "Detach Modifier");
    if (!lock)
        return false;
    {
        const knotDefragLock held;
        const bool wasActive = document.getActiveModifier() == record;
        if (wasActive)
            document.setActiveModifier(nullptr);
        // The old state is kept so that a record which keeps objects gets it back.
        const bool wasDisabled = record->isDisabled();
        record->markDisabled();
        // What goes is gathered first: the record ends itself with its last link, after which
        // its lists are no longer its own.
        struct Cut
        {
            knot* link;
            VornBaseObject* object;
            bool vertex;
        };
        std::vector<Cut> cuts;
        // Counts the record's links that are not cut. Example: three objects, two of them
        // preselected, give two cuts and one stayed.
        int32_t stayed = 0;
        knotList* lists[] = {&record->selectedVertices, &record->linkedVertices, &record->otherModifiables};
        for (size_t index = 0; index < 3; ++index)
            for (knot* link = lists[index]->getFirst(); link != nullptr; link = link->getNext())
            {
                VornBaseObject* object = objectOf(link);
                if (object->isPreSelected())
                    cuts.push_back({link, object, index < 2});
                else
                    ++stayed;
            }
        for (const Cut& cut : cuts)
        {
            if (wasActive)
                cut.object->clearFlagBits(VornFlag::UnderModifier);
            // Only cut vertices recompute their modifiers, and this happens before their links go.
            if (cut.vertex)
                if (auto* modifiable = dynamic_cast<VornModifiable*>(cut.object))
                    modifiable->applyModifiers();
        }
        // With nothing staying, the record keeps its disabled mark until it ends with its last
        // link.
        if (stayed > 0)
            record->setDisabled(wasDisabled);
        // Parked while defragmentation is held, the gathered knots stay where they are.
        for (const Cut& cut : cuts)
            cut.link->remove();
        if (!wasActive)
            rebuildActiveBase(document);
    }
    send(document, Channel::ModifierHistoryChanged);
    document.invalidateViews();
    return true;
}

bool selectRecordObjects(MAI_Doc& document, VornModifier* record, bool withLinkedVertices)
{
    if (record == nullptr)
        return false;
    const DocumentChangeLock lock = lockForSelecting(document);
    if (!lock)
        return false;
    send(document, Channel::SelectionChanging);
    // The current selection only loses its marks; it stays in the document.
    if (VornSelection* current = document.document.findSelection())
        current->clearFlags(VornFlag::Selected | VornFlag::PreSelected);
    VornSelection* selection = document.document.newSelection();
    std::vector<knotList*> lists = {&record->selectedVertices};
    if (withLinkedVertices)
        lists.push_back(&record->linkedVertices);
    lists.push_back(&record->otherModifiables);
    for (knotList* list : lists)
        for (knot* link = list->getFirst(); link != nullptr; link = link->getNext())
            if (auto* object = dynamic_cast<VornSelectable*>(objectOf(link)))
                selection->add(object);
    // Marks are set on the whole new selection after all objects are in it.
    selection->setFlags(VornFlag::Selected | VornFlag::PreSelected);
    send(document, Channel::SelectionChanged);
    document.invalidateViews();
    return true;
}

bool selectObjectsOfType(MAI_Doc& document, int32_t typeId)
{
    // A type id of 0 selects nothing and returns false before the lock is taken.
    if (typeId == 0)
        return false;
    const DocumentChangeLock lock = lockForSelecting(document);
    if (!lock)
        return false;
    VornSelection* old = document.document.findSelection();
    // Without a current selection, false is returned and no notification is sent.
    if (old == nullptr)
        return false;
    send(document, Channel::SelectionChanging);
    const bool wasNamed = old->isNamed();
    // Named for the moment, the old selection stays while the new one is made.
    old->setNamed(true);
    VornSelection* narrowed = document.document.getModifiableSelection();
    for (knot* link = old->objects.getFirst(); link != nullptr; link = link->getNext())
    {
        VornSelectable* object = VornSelection::objectOf(link);
        if (object->getTypeID() == typeId)
        {
            object->setFlagBits(VornFlag::Selected | VornFlag::PreSelected);
            narrowed->add(object);
        }
        else
            object->clearFlagBits(VornFlag::Selected | VornFlag::PreSelected);
    }
    if (!wasNamed)
        old->removeFromList();
    send(document, Channel::SelectionChanged);
    document.invalidateViews();
    return true;
}

} // namespace lumbra
