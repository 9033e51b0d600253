#include "uikit/NumberField.h"

#include "platform/Dialog.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{

// How often a refused text left for a push button looks whether the button's press is over.
constexpr uint32_t commandWatchTimer = 0x4E46;
constexpr uint32_t commandWatchMilliseconds = 50;

std::vector<NumberField*>& registry()
{
    static std::vector<NumberField*> fields;
    return fields;
}

// Whether the window is a push button. Pressing one gives it the focus before its command runs,
// and that command may read the field it took the focus from.
bool isCommandButton(platform::Window* window)
{
    return window != nullptr && (window->sendMessage(platform::WM_GETDLGCODE) &
                                 (platform::DLGC_DEFPUSHBUTTON | platform::DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The fewest digits, 6 to 9, that read the value back as the same float.
int singlePrecisionDigits(double value)
{
    const float stored = static_cast<float>(value);
    char text[64];
    for (int digits = 6; digits < 9; ++digits)
    {
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, stored, std::chars_format::general, digits);
        float readBack = 0;
        std::from_chars(text, written.ptr, readBack);
        if (readBack == stored)
            return digits;
    }
    return 9;
}

int numberDigits(double value, NumberForm form)
{
    switch (form)
    {
    case NumberForm::SinglePrecision:
        return singlePrecisionDigits(value);
    case NumberForm::Short:
        return 6;
    case NumberForm::Full:
    case NumberForm::SixDecimals:
        break;
    }
    return 15;
}

bool holdsMouseButton()
{
    return platform::isKeyDown(platform::VK_LBUTTON) || platform::isKeyDown(platform::VK_RBUTTON) ||
        platform::isKeyDown(platform::VK_MBUTTON);
}

} // namespace

std::string refusalMessage(const std::string& fieldName, TypedNumberStatus refusal)
{
    const char* reason = "Please enter a number.";
    switch (refusal)
    {
    case TypedNumberStatus::TooLarge:
        reason = valueTooLargeText;
        break;
    case TypedNumberStatus::NotPositive:
        reason = "Please enter a number above 0.";
        break;
    case TypedNumberStatus::Negative:
        reason = "Please enter a number not below 0.";
        break;
    case TypedNumberStatus::Taken:
    case TypedNumberStatus::NotANumber:
        break;
    }
    return fieldName + ": " + reason;
}

std::string numberText(double value, NumberForm form)
{
    char text[400];
    switch (form)
    {
    case NumberForm::SinglePrecision: {
        const std::to_chars_result written = std::to_chars(text, text + sizeof text, static_cast<float>(value),
                                                           std::chars_format::general, singlePrecisionDigits(value));
        return std::string(text, written.ptr);
    }
    case NumberForm::Short:
        return doubleToShortText(value, 6);
    case NumberForm::SixDecimals: {
        // As "%f" writes it, in the C locale whatever the person's.
        const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        if (written.ec == std::errc())
            return std::string(text, written.ptr);
        break;
    }
    case NumberForm::Full:
        break;
    }
    return platform::formatDouble(value);
}

void showNumber(platform::Window& edit, double value, NumberForm form)
{
    edit.setNumberText(value, numberText(value, form), numberDigits(value, form));
}

bool readNumberFields(const platform::Dialog& dialog)
{
    // A field's box may run other code: the walk goes over a copy of the list.
    const std::vector<NumberField*> fields = registry();
    for (NumberField* field : fields)
        if (&field->dialog() == &dialog && !field->read())
            return false;
    return true;
}

// ---- the field ----

NumberField::NumberField(platform::Dialog& dialog, int32_t editId, NumberFieldBinding binding)
    : owner(dialog), id(editId), binding(std::move(binding))
{
    registry().push_back(this);
}

NumberField::~NumberField()
{
    std::vector<NumberField*>& fields = registry();
    fields.erase(std::remove(fields.begin(), fields.end(), this), fields.end());
}

const std::vector<NumberField*>& NumberField::all()
{
    return registry();
}

bool NumberField::attach()
{
    return subclassDlgItem(id, &owner);
}

void NumberField::relabel(std::string name, NumberRange range)
{
    binding.name = std::move(name);
    binding.range = range;
    // A text typed for the value the field showed before is given up.
    if (typing || waitsForCommand)
        giveUpText();
}

void NumberField::stopWaiting()
{
    typing = false;
    if (waitsForCommand)
    {
        waitsForCommand = false;
        killTimer(commandWatchTimer);
    }
}

void NumberField::giveUpText()
{
    stopWaiting();
    if (exists())
        showValue();
    if (hasFocus)
        settle();
}

std::optional<double> NumberField::valueInEffect() const
{
    return binding.get ? binding.get() : std::nullopt;
}

bool NumberField::readByCommand() const
{
    return binding.use == FieldUse::ReadByCommand || (binding.readsLater && binding.readsLater());
}

void NumberField::show()
{
    forgetOtherSubject();
    if (!exists())
        return;
    if (binding.common)
    {
        // Objects without a common value take no text: one typed before they differed goes.
        if (!binding.common())
            stopWaiting();
        enableWindow(takesText());
    }
    if (typing || waitsForCommand)
        return;
    showValue();
    if (hasFocus)
        settle();
}

void NumberField::enable(bool enabled)
{
    enabledByPage = enabled;
    enableWindow(takesText());
}

bool NumberField::takesText() const
{
    return enabledByPage && (!binding.common || binding.common());
}

bool NumberField::read()
{
    forgetOtherSubject();
    if (!typing && !waitsForCommand)
        return true;
    const bool taken = parseTypedNumber(windowText(), binding.storage, binding.range).taken();
    end(taken ? Ending::Left : Ending::Return);
    return taken;
}

void NumberField::settle()
{
    if (binding.keepStart)
        binding.keepStart();
    held = valueInEffect();
    heldSubject = binding.subject ? binding.subject() : nullptr;
}

void NumberField::forgetOtherSubject()
{
    if ((typing || waitsForCommand) && binding.subject && binding.subject() != heldSubject)
        giveUpText();
}

void NumberField::apply(double value)
{
    const std::optional<double> inEffect = valueInEffect();
    if (!held || (inEffect && *inEffect == value && std::signbit(*inEffect) == std::signbit(value)))
        return;
    binding.set(value);
}

NumberForm NumberField::textForm() const
{
    return binding.storage == NumberStorage::Float ? NumberForm::SinglePrecision : binding.form;
}

void NumberField::showValue()
{
    showRefusal(false);
    const std::optional<double> value = valueInEffect();
    if (!value)
    {
        if (!windowText().empty())
            setWindowText("");
        return;
    }
    // A field that shows the value already keeps its text, its caret and its scroll.
    const NumberForm form = textForm();
    if (double shown = 0.0; shownNumber(shown) && shown == *value && std::signbit(shown) == std::signbit(*value) &&
        windowText() == numberText(*value, form))
        return;
    showNumber(*this, *value, form);
}

void NumberField::showRefusal(bool refused)
{
    if (refused == refusedShown)
        return;
    refusedShown = refused;
    setBackgroundColour(refused ? refusedFieldColour : platform::CLR_DEFAULT);
}

void NumberField::focused()
{
    hasFocus = true;
    if (waitsForCommand)
    {
        // Back in the field before the button's command came: the typing goes on.
        waitsForCommand = false;
        killTimer(commandWatchTimer);
        return;
    }
    if (!typing)
        settle();
}

void NumberField::typed()
{
    forgetOtherSubject();
    // The first change of a text starts from the model as it is now.
    if (!typing)
        settle();
    typing = true;
    const TypedNumber reading = parseTypedNumber(windowText(), binding.storage, binding.range);
    showRefusal(!reading.taken());
    appliedAsTyped = !readByCommand();
    if (appliedAsTyped && held)
        apply(reading.taken() ? reading.value : *held);
    if (binding.typing)
        binding.typing();
}

void NumberField::end(Ending ending)
{
    if (binding.subject && binding.subject() != heldSubject)
    {
        forgetOtherSubject();
        return;
    }
    const TypedNumber reading = parseTypedNumber(windowText(), binding.storage, binding.range);
    stopWaiting();
    if (held && valueInEffect())
    {
        // A text applied as it was typed is in effect already; one read now is taken or refused.
        if (!appliedAsTyped && reading.taken() && ending != Ending::Escape)
            binding.set(reading.value);
        else if (appliedAsTyped && !reading.taken())
            apply(*held);
    }
    if (ending == Ending::Return && !reading.taken())
        platform::messageBox(platform::WindowHandle::None, refusalMessage(binding.name, reading.status),
                             valueConversionCaption, platform::MB_OK | platform::MB_ICONWARNING);
    if (!exists())
        return;
    showValue();
    if (hasFocus)
        settle();
}

void NumberField::leftFocus()
{
    hasFocus = false;
    if (!typing)
        return;
    // A press on a push button may be the command that reads this field: the refused text waits
    // for it, and goes when the press ends without it.
    if (readByCommand() && !parseTypedNumber(windowText(), binding.storage, binding.range).taken() &&
        isCommandButton(platform::Window::focus()))
    {
        waitsForCommand = true;
        watchCommand();
        return;
    }
    end(Ending::Left);
}

void NumberField::watchCommand()
{
    setTimer(commandWatchTimer, commandWatchMilliseconds);
}

void NumberField::commandWatched()
{
    if (holdsMouseButton())
        return;
    killTimer(commandWatchTimer);
    if (waitsForCommand)
        end(Ending::Left);
}

void NumberField::beginSpin(double& value)
{
    if (typing || waitsForCommand)
        end(Ending::Left);
    // The spin starts from the model as it is now.
    settle();
    const std::optional<double> inEffect = valueInEffect();
    spinStarted = inEffect.has_value();
    value = inEffect.value_or(0.0);
    if (binding.beforeSpin)
        binding.beforeSpin(spinLink);
}

void NumberField::spun(double value)
{
    if (!spinStarted)
        return;
    const TypedNumber stored = storedNumber(value, binding.storage, binding.range);
    if (!stored.taken())
    {
        // The spin stops at the last value the field takes.
        *spinLink.value = valueInEffect().value_or(value);
        return;
    }
    (binding.spin ? binding.spin : binding.set)(stored.value);
    if (!exists())
        return;
    showValue();
    if (hasFocus)
        settle();
}

void NumberField::SpinLink::beginChange()
{
    field.beginSpin(spinValue);
}

void NumberField::SpinLink::valueChanged()
{
    field.spun(spinValue);
}

platform::LResult NumberField::windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_TIMER && wParam == commandWatchTimer)
    {
        commandWatched();
        return 0;
    }
    return Edit::windowProc(message, wParam, lParam);
}

bool NumberField::preTranslateMessage(platform::Message& message)
{
    if (message.message != platform::WM_KEYDOWN || !typing)
        return false;
    switch (message.wParam)
    {
    case platform::VK_RETURN:
        end(Ending::Return);
        return true;
    case platform::VK_ESCAPE:
        end(Ending::Escape);
        return true;
    default:
        return false;
    }
}

bool NumberField::onReflectedCommand(uint32_t code)
{
    switch (code)
    {
    case platform::EN_SETFOCUS:
        focused();
        return true;
    case platform::EN_CHANGE:
        typed();
        return true;
    case platform::EN_KILLFOCUS:
        leftFocus();
        return true;
    default:
        return false;
    }
}
