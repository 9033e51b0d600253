/*
 * Holds what the section pagettes share: locating a change in the active document, locking it,
 * announcing it and laying out the dialog items. A change goes through lockForPageChange, the
 * setter, release of the lock and then sendObjectChange. On the receiving side noticeConcerns
 * decides whether a page must refresh.
 */
#include "Lumbra/SectionPages/PageSupport.h"

#include "Lumbra/LumbraMenuItem.h"
#include "VornData/VornBaseObject.h"
#include "platform/Dialog.h"
#include "uikit/ColorButton.h"
#include "uikit/PagetteButton.h"

namespace lumbra
{

DocumentChangeLock lockForPageChange(MAI* mai, const char* operation)
{
    // The timeout is read at each call, so a shortened test value applies to every later lock.
    return DocumentChangeLock(mai != nullptr ? mai->activeDocument : nullptr, operation, pageLockTimeout());
}

std::chrono::milliseconds& pageLockTimeout()
{
    // A function-local static, set once on first use; returning a reference lets tests assign to
    // it.
    static std::chrono::milliseconds timeout = documentLockTimeout;
    return timeout;
}

void sendObjectChange(MAI* mai, const char* channel, VornBaseObject* object, const void* changedValue)
{
    // The notice lives on this stack frame, so the pointer is only valid during notify.
    ObjectChangeNotice notice{object, changedValue};
    notify(mai, channel, &notice);
}

void chooseObjectColour(MAI* mai, CColorButton& button, uint32_t& shown, VornBaseObject* object, const char* operation,
                        const char* channel)
{
    // Checks run in this order: no object, a cancelled dialog, or an unchanged colour each return
    // before any lock is taken. The chosen colour is read from `shown`.
    if (object == nullptr || !button.chooseColour() || shown == object->getColor())
        return;
    {
        DocumentChangeLock lock = lockForPageChange(mai, operation);
        if (!lock)
        {
            // A refused lock puts the object's colour back into `shown` and repaints the button.
            shown = object->getColor();
            button.invalidate(true);
            return;
        }
        object->setColor(shown);
    }
    sendObjectChange(mai, channel, object, &object->colorAndFlags);
}

bool noticeConcerns(const void* payload, const VornBaseObject* shown)
{
    // A null payload concerns every page, even one showing nothing. Otherwise the payload is read
    // as an ObjectChangeNotice, and the page must show exactly that object.
    if (payload == nullptr)
        return true;
    return shown != nullptr && static_cast<const ObjectChangeNotice*>(payload)->object == shown;
}

std::vector<platform::DialogItemTemplate> valueRowItems(int32_t top, int32_t editLeft, int32_t labelId,
                                                        const char* label, int32_t editId, int32_t spinnerId,
                                                        const char* spinnerText)
{
    using namespace platform;
    using namespace SectionPagette;
    // With editLeft 48, the label is 48 − 2 − 6 = 40 units wide. The spin button starts at 115 − 5
    // − 9 = 101, so the edit runs from 48 to 99, 51 units.
    return {
        controlItem("Static", labelId, {labelLeft, top + 2, editLeft - gap - labelLeft, 8}, SS_LEFT, label),
        controlItem("Edit", editId, {editLeft, top, editRight - editLeft, rowHeight},
                    WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
        controlItem("Button", spinnerId, {spinnerLeft, top, spinnerWidth, rowHeight}, BS_OWNERDRAW, spinnerText),
    };
}

platform::DialogTemplate sectionPagetteTemplate(int32_t frameId, const char* title, int32_t height,
                                                std::vector<platform::DialogItemTemplate> items)
{
    using namespace platform;
    // The frame is inserted as the first item, ahead of every control, and is as large as the
    // page.
    items.insert(items.begin(),
                 controlItem("Button", frameId, {0, 0, SectionPagette::width, height}, BS_OWNERDRAW, title));
    return dialogTemplateOf({0, 0, SectionPagette::width, height}, WS_CHILD | DS_CONTROL | DS_SETFONT, "",
                            std::move(items));
}

void attachPagetteFrame(platform::Dialog& page, CPagetteButton& frame, int32_t frameId)
{
    frame.subclassDlgItem(frameId, &page);
    const platform::Rect client = page.clientRect();
    // The frame is moved without repainting, and the page's client height becomes its unfolded
    // height.
    frame.moveWindow(client, false);
    frame.openHeight = client.height();
}

void enableControl(platform::Window* control, bool enabled)
{
    // A null control is skipped.
    if (control != nullptr)
        control->enableWindow(enabled);
}

} // namespace lumbra
