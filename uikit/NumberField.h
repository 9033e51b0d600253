#pragma once

// The number field of every page: an edit bound to one value of the model, through which all the
// program's typed numbers pass. What the field shows is what the model holds, or the field says
// that its text is refused:
// - A field that acts as it is typed applies each text it takes against the values held when it
//   took the focus, so that a prefix of what is typed ("2" of "2,5") leaves no trace; while its
//   text is refused the model holds the value of the focus again.
// - A field that stands for several objects whose values differ is closed: it shows the value in
//   effect (a summary such as their mean) greyed, takes no text and writes nothing.
// - A field read by a command takes its text when it is left, when Return is pressed, or when a
//   command reads it (CREATE).
// - A refused text tints the field. Return on it says why in a box naming the field and shows the
//   value in effect again; Escape shows it again; leaving the field does so silently.
// - The text under the cursor is never rewritten: what the page corrects (a value brought into
//   its range, a clip distance) shows when the field is left or Return is pressed.
// A spin button beside the field changes the value in effect through the field's link.

#include "platform/Controls.h"
#include "uikit/DoubleSpinner.h"
#include "uikit/TextEntry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{
class Dialog;
}

// The text of the box that refuses: "<field>: <reason>", as "Near Clip: Value too large.".
std::string refusalMessage(const std::string& fieldName, TypedNumberStatus refusal);

// How a value is written: 15 significant digits; the fewest digits that read back as the same
// single-precision value; the short form with 6 digits (doubleToShortText); six decimals.
enum class NumberForm
{
    Full,
    SinglePrecision,
    Short,
    SixDecimals,
};
std::string numberText(double value, NumberForm form);
// Shows the value in the edit in that form, fitted to the edit (Window::setNumberText).
void showNumber(platform::Window& edit, double value, NumberForm form = NumberForm::Full);

// When a field's text reaches the model.
enum class FieldUse
{
    AsTyped,
    ReadByCommand,
};

// The background of a field whose text is refused (0x00BBGGRR): the usual pale red.
inline constexpr platform::ColorRef refusedFieldColour = 0xC8C8FF;

// What a field is bound to.
struct NumberFieldBinding
{
    // The field's name as its label shows it; boxes that refuse its text name it.
    std::string name{};
    // The value in effect; nothing while the page shows no object (the field is empty then).
    std::function<std::optional<double>()> get{};
    // Makes a taken value the value in effect; the page corrects it where its rules say so.
    std::function<void(double)> set{};
    NumberRange range = NumberRange::Any;
    // What the value is stored in. It also decides the field's text: a single-precision value is
    // written in the fewest digits that read back as it ("-0.2"), a double in `form`.
    NumberStorage storage = NumberStorage::Double;
    FieldUse use = FieldUse::AsTyped;
    NumberForm form = NumberForm::Full;
    // Optional. A field that acts as it is typed reads its texts as a field read by a command
    // while this answers true (a running calculation, which must never iterate with a prefix).
    std::function<bool()> readsLater{};
    // Optional, for values that depend on each other: called when the field takes the focus and
    // whenever its value in effect is settled, before that value is read. The page keeps what
    // typing starts from, and its `set` applies a value to that state.
    std::function<void()> keepStart{};
    // Optional, for a field that stands for several objects (a selection): whether they have one
    // value. While they have none the field is closed (see NumberField::show); a spin still goes
    // to `spin`, which may change each object by the same amount.
    std::function<bool()> common{};
    // Optional: what a spun value does where it means more than a typed one (a mixed selection
    // turned by the change); `set` otherwise.
    std::function<void(double)> spin{};
    // Optional: called before each spin with the link, whose step may follow the value.
    std::function<void(DoubleSpinnerLink&)> beforeSpin{};
    // Optional: told of every change the user types, after the field took or refused it, for a
    // page whose state follows the typing itself.
    std::function<void()> typing{};
    // Optional: the object whose value the field shows (compared only). When the page shows
    // another one, a text waiting for the former is given up.
    std::function<const void*()> subject{};
};

class NumberField;

// A command reads every number field of the dialog (NumberField::read): false at the first one
// whose text it refuses.
bool readNumberFields(const platform::Dialog& dialog);

class NumberField : public platform::Edit
{
public:
    NumberField(platform::Dialog& dialog, int32_t editId, NumberFieldBinding binding);
    ~NumberField() override;
    NumberField(const NumberField&) = delete;
    NumberField& operator=(const NumberField&) = delete;

    // Takes over the edit of the dialog; called once the dialog's controls exist.
    bool attach();

    // Shows the value in effect (empty without one). A text the user is typing stays as typed,
    // unless the field's objects no longer have a common value: the field closes then, and a text
    // typed for them goes without being applied.
    void show();
    // The page opens or closes the field for reasons of its own (a snap, no object). A field
    // whose binding tells `common` is opened and closed only through this: it is open where the
    // page opens it and its objects have a common value.
    void enable(bool enabled);
    // A command reads the field: a text it holds is taken, or refused with the box naming the
    // field, the value in effect shown again (false). True when nothing waits.
    bool read();

    // A field whose row now shows another value (a shape's parameters): its name and range.
    void relabel(std::string name, NumberRange range);

    const std::string& name() const { return binding.name; }
    int32_t editId() const { return id; }
    platform::Dialog& dialog() const { return owner; }
    std::optional<double> valueInEffect() const;
    // Whether the field shows a refused text, tinted.
    bool showsRefusal() const { return refusedShown; }
    // Whether the user's text waits in the field (typed since the field last showed a value).
    bool holdsTyping() const { return typing; }
    bool readByCommand() const;
    const NumberFieldBinding& bound() const { return binding; }

    // Every field alive, in the order they were made.
    static const std::vector<NumberField*>& all();

    // The spin button's link: a spin starts from the value in effect (a text waiting is taken or
    // given up first), and each value spun is applied as the field's own.
    class SpinLink : public DoubleSpinnerLink
    {
    public:
        explicit SpinLink(NumberField& field) : DoubleSpinnerLink(&spinValue, 1.0, 1.0), field(field) {}
        void beginChange() override;
        void valueChanged() override;

    private:
        NumberField& field;
        double spinValue = 0.0;
    };
    SpinLink spinLink{*this};

    platform::LResult windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
    bool preTranslateMessage(platform::Message& message) override;
    bool onReflectedCommand(uint32_t code) override;

private:
    // How a typed text ends.
    enum class Ending
    {
        Return, // taken, or refused with a box
        Escape, // the value in effect shown again
        Left, // taken, or the value in effect shown again, silently
    };

    void focused();
    // Gives up a text typed for an object the page no longer shows.
    void forgetOtherSubject();
    // The text typed waits no longer (for a command either).
    void stopWaiting();
    // The text typed is given up: the field shows the value in effect.
    void giveUpText();
    void typed();
    void end(Ending ending);
    void leftFocus();
    void watchCommand();
    void commandWatched();
    // The value in effect becomes what typing starts from.
    void settle();
    // Applies `value` when the model holds another (a field that acts as typed).
    void apply(double value);
    // The field takes text: opened by the page and, for several objects, with a common value.
    bool takesText() const;
    // The form of the field's text, which its storage decides for single precision.
    NumberForm textForm() const;
    void showValue();
    void showRefusal(bool refused);
    void beginSpin(double& value);
    void spun(double value);

    platform::Dialog& owner;
    const int32_t id;
    NumberFieldBinding binding;
    bool hasFocus = false;
    bool typing = false;
    bool refusedShown = false;
    bool waitsForCommand = false; // a refused text left for the command of a push button
    bool appliedAsTyped = false; // the last change typed was applied at once
    bool enabledByPage = true;
    std::optional<double> held; // the value in effect when the field took the focus or settled
    const void* heldSubject = nullptr;
    bool spinStarted = false;
};
