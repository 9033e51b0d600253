/*
 * Reads numbers typed into dialog edit controls and keeps a focused field's value across texts it
 * refuses. getDlgItemDouble first takes the number the control shows, then falls back to
 * parseTypedNumber on its text, and filters both through isInRange. FocusedNumberField records the
 * focused field's id, value and subject, lets heldChanged update the value, and on losing the
 * focus hands that value back when the text is refused. notified routes the edit's set-focus,
 * change and kill-focus notifications to these steps, so a restore only happens after focused has
 * run for the same field.
 */
#include "uikit/DialogNumbers.h"

#include "platform/Dialog.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "uikit/TextEntry.h"

// Any leaves the switch and answers true; for example 0.0 is refused by Positive but taken by
// NotNegative, and NaN fails both comparisons, so only Any takes it.
bool isInRange(double value, NumberRange range)
{
    switch (range)
    {
    case NumberRange::Positive:
        return value > 0.0;
    case NumberRange::NotNegative:
        return value >= 0.0;
    case NumberRange::Any:
        break;
    }
    return true;
}

bool isTakenNumberText(std::string_view text, NumberRange range, NumberStorage storage)
{
    // Unlike getDlgItemDouble, a TooLarge result is refused here without any message box.
    const TypedNumber number = parseTypedNumber(text, storage);
    return number.status == TypedNumberStatus::Accepted && isInRange(number.value, range);
}

bool getDlgItemDouble(platform::Window* dialog, int32_t controlId, double* value, NumberRange range,
                      NumberStorage storage)
{
    // A null dialog, a missing control or a null output answers false before anything is read, so
    // `*value` keeps what it held.
    platform::Window* control = dialog != nullptr ? dialog->dlgItem(controlId) : nullptr;
    if (control == nullptr || value == nullptr)
        return false;
    // A number the program shows and the person left alone reads back exactly.
    double shown = 0.0;
    // This path skips parsing, so a value the program showed is not rounded again through its
    // text; the range is still checked.
    if (control->shownNumber(shown))
    {
        if (!isInRange(shown, range))
            return false;
        *value = shown;
        return true;
    }
    const TypedNumber number = parseTypedNumber(control->windowText(), storage);
    switch (number.status)
    {
    case TypedNumberStatus::Accepted:
        if (!isInRange(number.value, range))
            return false;
        *value = number.value;
        return true;
    case TypedNumberStatus::TooLarge:
        // No owner of its own: the box belongs to the main window, which it keeps from input.
        platform::messageBox(platform::WindowHandle::None, valueTooLargeText, valueConversionCaption,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    // A text with no number is refused silently, like a number out of range.
    case TypedNumberStatus::NotANumber:
        break;
    }
    return false;
}

void FocusedNumberField::focused(int32_t editId, double value, const void* subject)
{
    focusedId = editId;
    heldValue = value;
    heldSubject = subject;
}

void FocusedNumberField::heldChanged(int32_t editId, double value)
{
    if (editId == focusedId)
        heldValue = value;
}

bool FocusedNumberField::leftRefused(const platform::Window* dialog, int32_t editId, NumberRange range, double* held,
                                     const void* subject, NumberStorage storage)
{
    // Both the field and the subject must match those that focused recorded, so a page now showing
    // another object never gets an old object's value back.
    const bool wasFocused = editId == focusedId && subject == heldSubject;
    // Cleared before any check, so a second kill-focus, or heldChanged after leaving, does nothing
    // until the next focused call.
    focusedId = -1;
    const platform::Window* control = dialog != nullptr ? dialog->dlgItem(editId) : nullptr;
    // A taken text answers false, because its number was already applied on EN_CHANGE.
    if (!wasFocused || control == nullptr || held == nullptr ||
        isTakenNumberText(control->windowText(), range, storage))
        return false;
    *held = heldValue;
    return true;
}

FieldInput FocusedNumberField::notified(platform::Window* dialog, int32_t editId, uint32_t code, double current,
                                        double* value, NumberRange range, NumberStorage storage, const void* subject)
{
    switch (code)
    {
    // The value the field holds on getting the focus becomes the one a refused text falls back to.
    case platform::EN_SETFOCUS:
        focused(editId, current, subject);
        break;
    case platform::EN_CHANGE:
        if (getDlgItemDouble(dialog, editId, value, range, storage))
            return FieldInput::Typed;
        break;
    case platform::EN_KILLFOCUS:
        if (leftRefused(dialog, editId, range, value, subject, storage))
            return FieldInput::Restored;
        break;
    default:
        break;
    }
    return FieldInput::None;
}

bool isCommandButton(platform::Window* window)
{
    // Asks the window for its dialog code and tests the default and non-default push button bits.
    return window != nullptr && (window->sendMessage(platform::WM_GETDLGCODE) &
                                 (platform::DLGC_DEFPUSHBUTTON | platform::DLGC_UNDEFPUSHBUTTON)) != 0;
}

void showNumberField(platform::Window* edit, double value, const std::string& text)
{
    // An edit already holding this text is not sent it again.
    if (edit == nullptr || edit->windowText() == text)
        return;
    // A text equal to formatDouble(value) goes through setNumberText, so a later read through
    // shownNumber returns `value` exactly; any other text is set as plain text.
    if (text == platform::formatDouble(value))
        edit->setNumberText(value, text);
    else
        edit->setWindowText(text);
}
