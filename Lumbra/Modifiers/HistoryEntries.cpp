/*
 * Builds the flat list of entries that the history pagette shows for the current selection,
 * without touching any window. buildHistoryTree chooses between one object's full modifier list
 * and the records that all selected objects share, then appends creation entries. TreeBuilder
 * notes which entry holds the active record so that a final step can decide what to select. The
 * result is a HistoryTree whose entries, selected index and showNothing and deactivateActive flags
 * the window applies afterwards.
 */
#include "Lumbra/Modifiers/HistoryEntries.h"

#include "Lumbra/Modifiers/ModifierLinks.h"
#include "VornData/VornModifiable.h"
#include "VornData/VornModifier.h"
#include "VornData/VornSelection.h"
#include "VornData/VornTypeIDManager.h"
#include "VornData/generalException.h"
#include "plugins/VornPluginObjectType.h"

#include <algorithm>
#include <cctype>

namespace lumbra
{

namespace
{

// The entry of the record in the list from `start` on; null when it is not there.
knot* findFrom(knot* start, const VornModifier* record)
{
    // The scan is linear. Callers pass the link just after the last shared record, so a record is
    // matched only beyond that point.
    for (knot* link = start; link != nullptr; link = link->getNext())
        if (recordOf(link) == record)
            return link;
    return nullptr;
}

// Returns null for the head of a list, so callers can tell "nothing before" from a real
// predecessor.
knot* entryBefore(const knot* link)
{
    knotLink* previous = link->getPrev();
    return previous != nullptr ? previous->asKnot() : nullptr;
}

// The caption comes from the modifier plugin's tool caption. A record whose plugin is not a
// modifier plugin, or that has no caption, gets empty text rather than a null string.
HistoryEntry recordEntry(VornModifier* record)
{
    auto* plugin = dynamic_cast<VornPluginObjectModifier*>(record->modifierPlugin);
    const char* caption = plugin != nullptr ? plugin->getToolCaption(0) : nullptr;
    return {HistoryEntryKind::Record, caption != nullptr ? caption : "", record, 0};
}

HistoryEntry notSharedEntry()
{
    return {HistoryEntryKind::NotShared, "not shared modifiers", nullptr, 0};
}

// Compares after applying tolower to each character. The cast to unsigned char keeps negative
// chars away from tolower, whose argument must fit an unsigned char or be EOF. For example, "beam
// creation" sorts before "Joint creation".
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// The modifiable objects of the selection, in selection order.
std::vector<VornModifiable*> modifiablesOf(VornSelection& selection)
{
    std::vector<VornModifiable*> found;
    for (knot* link = selection.objects.getFirst(); link != nullptr; link = link->getNext())
    {
        VornSelectable* object = VornSelection::objectOf(link);
        // The kind check comes before the cast, and objects that fail either are dropped, so the
        // result can be shorter than the selection.
        if (object->isKindOf(VornModifiable::staticTypeID()))
            if (auto* modifiable = dynamic_cast<VornModifiable*>(object))
                found.push_back(modifiable);
    }
    return found;
}

class TreeBuilder
{
public:
    TreeBuilder(const HistoryInput& input, HistoryTree& tree) : input(input), tree(tree) {}

    void add(HistoryEntry entry)
    {
        // Remembers the index the entry is about to take, so chooseSelection can select the active
        // record; if the record were added twice, the later index would win.
        if (entry.kind == HistoryEntryKind::Record && entry.record == input.activeRecord)
            keyEntry = static_cast<int32_t>(tree.entries.size());
        tree.entries.push_back(std::move(entry));
    }

    // The records of one selected object, youngest first.
    void addRecordsOf(VornModifiable& object)
    {
        for (knot* link = object.modifiers.getFirst(); link != nullptr; link = link->getNext())
            add(recordEntry(recordOf(link)));
    }

    // The records of the first modifiable object that every later one shares, in order; where
    // the histories differ, "not shared modifiers".
    void addSharedRecords(const std::vector<VornModifiable*>& objects)
    {
        if (objects.empty())
            return;
        VornModifiable& first = *objects.front();
        const std::vector<VornModifiable*> others(objects.begin() + 1, objects.end());
        // When the first object has no records, nothing can be shared; a lone "not shared" entry
        // appears only if some other object has records.
        if (first.modifiers.isEmpty())
        {
            if (std::any_of(others.begin(), others.end(), [](VornModifiable* x) { return !x->modifiers.isEmpty(); }))
                add(notSharedEntry());
            return;
        }
        // lastListed is the most recent shared record. Each other object's search resumes just
        // past it, so shared records must appear in the same order in every list.
        VornModifier* lastListed = nullptr;
        bool gap = false; // an object has a record of its own between the shared ones
        bool lastShared = false;
        bool olderFollow = false; // after the last candidate, an object has older records
        // Example: the first object holds A,B,C and the second A,X,B,C. A matches with nothing
        // before it. B is found after A but preceded by X, which sets gap. C is preceded by B and
        // ends the list, so the tree reads A, not shared, B, C, with no trailing entry.
        for (knot* candidate = first.modifiers.getFirst(); candidate != nullptr; candidate = candidate->getNext())
        {
            VornModifier* record = recordOf(candidate);
            olderFollow = false;
            bool shared = true;
            for (VornModifiable* other : others)
            {
                knot* start = other->modifiers.getFirst();
                if (lastListed != nullptr)
                {
                    knot* listed = findFrom(start, lastListed);
                    start = listed != nullptr ? listed->getNext() : nullptr;
                }
                knot* found = findFrom(start, record);
                if (found == nullptr)
                {
                    shared = false;
                    break;
                }
                if (found->getNext() != nullptr)
                    olderFollow = true;
                // A record just before the match that is not the last shared one means this object
                // has a record of its own in between. The flag survives unshared candidates until
                // the next shared record consumes it.
                if (!gap)
                    if (knot* before = entryBefore(found); before != nullptr && recordOf(before) != lastListed)
                        gap = true;
            }
            lastShared = shared;
            if (!shared)
                continue;
            if (gap)
            {
                add(notSharedEntry());
                gap = false;
            }
            add(recordEntry(record));
            lastListed = record;
        }
        // A trailing "not shared" entry marks either unshared records at the end of the first
        // object's list or records left after the last candidate in some other object.
        if (!lastShared || olderFollow)
            add(notSharedEntry());
    }

    // The creation entries; answers true when the rebuild ends with them (the single creation
    // entry is all the tree holds).
    bool addCreationEntries(VornSelection& selection)
    {
        // Precondition: the selection is non-empty, because the first link is dereferenced
        // unchecked; buildHistoryTree guarantees this.
        knot* firstLink = selection.objects.getFirst();
        const int32_t firstType = VornSelection::objectOf(firstLink)->getTypeID();
        for (knot* link = firstLink->getNext(); link != nullptr; link = link->getNext())
        {
            if (VornSelection::objectOf(link)->getTypeID() == firstType)
                continue;
            // Objects before the first differing link all share firstType, so scanning from that
            // link collects each distinct type once, in order of first appearance.
            std::vector<int32_t> types = {firstType};
            for (knot* rest = link; rest != nullptr; rest = rest->getNext())
            {
                const int32_t type = VornSelection::objectOf(rest)->getTypeID();
                if (std::find(types.begin(), types.end(), type) == types.end())
                    types.push_back(type);
            }
            std::vector<HistoryEntry> grouped;
            for (int32_t type : types)
                grouped.push_back({HistoryEntryKind::GroupedCreation, creationEntryText(type), nullptr, type});
            // Sorted case-insensitively by the "<name> creation" text; stable_sort keeps
            // first-appearance order when texts compare equal.
            std::stable_sort(grouped.begin(), grouped.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
                return lessIgnoringCase(a.text, b.text);
            });
            add({HistoryEntryKind::CreationGroup, "Creation", nullptr, 0});
            for (HistoryEntry& entry : grouped)
                add(std::move(entry));
            return false;
        }
        add({HistoryEntryKind::SingleCreation, creationEntryText(firstType), nullptr, firstType});
        // Any record or "not shared" entry added earlier pushes the size past one, and
        // chooseSelection then decides. When the creation entry stands alone it is selected, and
        // any active record is marked for deactivation.
        if (tree.entries.size() != 1)
            return false;
        tree.deactivateActive = input.activeRecord != nullptr;
        tree.selected = 0;
        return true;
    }

    void chooseSelection()
    {
        // keyEntry is non-negative only when add met the active record, meaning that record is in
        // the tree. An active record is selected only while its own tool is the active one;
        // otherwise nothing is shown. Auto-select takes entry 0, whatever kind that entry is.
        if (input.activeRecord != nullptr && keyEntry >= 0)
        {
            if (input.activeRecordToolActive)
                tree.selected = keyEntry;
            else
                tree.showNothing = true;
        }
        else if (input.autoSelectModifier)
            tree.selected = 0;
        else
        {
            // With no listed active record and no auto-select, any active record is marked for
            // deactivation and the pagette shows nothing.
            tree.deactivateActive = input.activeRecord != nullptr;
            tree.showNothing = true;
        }
    }

private:
    const HistoryInput& input;
    HistoryTree& tree;
    // Stays -1 until add meets the active record.
    int32_t keyEntry = -1;
};

} // namespace

// Looks the name up in the type ID manager. A missing manager, a null name or a generalException
// all yield "Unknown creation".
std::string creationEntryText(int32_t typeId)
{
    const char* name = nullptr;
    if (VornTypeIDManager* types = getTypeIDManager())
    {
        try
        {
            name = types->getName(typeId);
        }
        catch (const generalException&)
        {
            name = nullptr;
        }
    }
    return std::string(name != nullptr ? name : "Unknown") + " creation";
}

HistoryTree buildHistoryTree(const HistoryInput& input)
{
    HistoryTree tree;
    // A null or empty selection short-circuits to one NoObjectsSelected entry, which the window
    // treats as a special case.
    if (input.selection == nullptr || input.selection->isEmpty())
    {
        tree.entries.push_back({HistoryEntryKind::NoObjectsSelected, "no objects selected", nullptr, 0});
        tree.showNothing = true;
        return tree;
    }
    TreeBuilder builder(input, tree);
    VornSelection& selection = *input.selection;
    // With one object, its whole modifier list is shown; a single non-modifiable object gets only
    // creation entries.
    if (selection.isSingle())
    {
        VornSelectable* only = VornSelection::objectOf(selection.objects.getFirst());
        if (only->isKindOf(VornModifiable::staticTypeID()))
            if (auto* modifiable = dynamic_cast<VornModifiable*>(only))
                builder.addRecordsOf(*modifiable);
    }
    else
        builder.addSharedRecords(modifiablesOf(selection));
    // chooseSelection runs only when the creation step has not already settled the selection.
    if (!builder.addCreationEntries(selection))
        builder.chooseSelection();
    return tree;
}

} // namespace lumbra
