#pragma once

// A person typing into a number field of a page, key by key, and ending the text: Return, Escape
// or leaving the field; and the rule every number field keeps whatever is typed.

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/InputSimulation.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "uikit/ControlRules.h"
#include "uikit/DoubleSpinner.h"
#include "uikit/NumberField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Gives the edit the focus, empties it (as typing over its selected text does) and types the text
// one key at a time, each key a change the page hears. An empty text is a key typed and taken
// back with Backspace, so that the emptying is the person's change too.
inline void typeKeyByKey(platform::Window& edit, const std::string& text)
{
    edit.setFocus();
    platform::Application::instance()->processMessages();
    edit.setWindowText("");
    const std::string keys = text.empty() ? std::string("7") : text;
    for (const char key : keys)
    {
        platform::simulateTyping(edit.handle(), std::string(1, key));
        platform::Application::instance()->processMessages();
    }
    if (text.empty())
    {
        platform::simulateKey(edit.handle(), "Backspace", true);
        platform::simulateKey(edit.handle(), "Backspace", false);
        platform::Application::instance()->processMessages();
    }
}

// Puts the text into the edit at once, as a paste puts it: the edit takes the focus and the
// field hears one change.
inline void pasteInto(platform::Window& edit, const std::string& text)
{
    edit.setFocus();
    platform::Application::instance()->processMessages();
    edit.setWindowText(text);
    edit.notifyParent(platform::EN_CHANGE);
    platform::Application::instance()->processMessages();
}

// The focus moves on to `next`, as a click or a Tab there moves it.
inline void leaveFor(platform::Window& next)
{
    next.setFocus();
    platform::Application::instance()->processMessages();
}

// A key pressed and released in the window with the focus.
inline void pressKey(platform::Window& window, const char* key)
{
    platform::simulateKey(window.handle(), key, true);
    platform::simulateKey(window.handle(), key, false);
    platform::Application::instance()->processMessages();
}

// The ten texts every number field is tried with, and what a field makes of each.
struct TypedText
{
    const char* text;
    double number; // NaN: no number at all
    bool tooLarge; // beyond a double
};
inline const std::vector<TypedText>& typedTexts()
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    static const std::vector<TypedText> texts = {
        {"2,5", none, false},
        {"abc", none, false},
        {"-0.2", -0.2, false},
        {"1e39", 1e39, false},
        {"1e400", none, true},
        {"nan", none, false},
        {"", none, false},
        {"1234567890123456789012345678901234567890", 1234567890123456789012345678901234567890.0, false},
        {"  7 ", 7.0, false},
        {"0x10", none, false},
    };
    return texts;
}

// What the field should make of a typed text: the value it takes, or the reason of its refusal.
struct ExpectedReading
{
    bool taken = false;
    double value = 0.0; // stored as the field stores it
    std::string reason; // the box's text after the field's name and ": "
};
inline ExpectedReading expectedReading(const TypedText& typed, NumberRange range, bool singlePrecision)
{
    if (typed.tooLarge ||
        (singlePrecision && !std::isnan(typed.number) && std::fabs(typed.number) > std::numeric_limits<float>::max()))
        return {false, 0.0, "Value too large."};
    if (std::isnan(typed.number))
        return {false, 0.0, "Please enter a number."};
    if (range == NumberRange::Positive && !(typed.number > 0.0))
        return {false, 0.0, "Please enter a number above 0."};
    if (range == NumberRange::NotNegative && typed.number < 0.0)
        return {false, 0.0, "Please enter a number not below 0."};
    return {true, singlePrecision ? static_cast<double>(static_cast<float>(typed.number)) : typed.number, ""};
}

// A number field as a test sees it: the edit, where the focus goes when it is left, and the value
// the model holds, read from the model.
struct TypedField
{
    const char* label;
    platform::Window* edit;
    platform::Window* next;
    std::function<double()> inEffect;
    bool singlePrecision = false; // stored as a float: beyond about 3.4e38 is too large
    NumberRange range = NumberRange::Any;
    bool readByCommand = false; // taken when left or on Return, not as typed
};

// How a typed text ends.
enum class TextEnding
{
    Return,
    Escape,
    Tab,
};

// Types each of the ten texts key by key into the field, each after the field was left holding
// 3, and ends it in every way. While the text is typed the model holds its value when the field
// takes it and acts as typed, else 3 (never a prefix); a refused text tints the field. Return on
// a refused text shows one box naming the field; Escape and leaving show none. Then the model
// holds the value taken (Escape gives up a text not yet read), else 3, and the field shows it.
inline void expectTheTypingRule(const TypedField& field)
{
    auto* numberField = dynamic_cast<NumberField*>(field.edit);
    ASSERT_NE(numberField, nullptr) << field.label << " is a number field";
    for (const TypedText& typed : typedTexts())
        for (const TextEnding ending : {TextEnding::Return, TextEnding::Escape, TextEnding::Tab})
        {
            const char* endingName = ending == TextEnding::Return ? "Return" : ending == TextEnding::Escape ? "Escape"
                                                                                                               : "Tab";
            SCOPED_TRACE(std::string(field.label) + " \"" + typed.text + "\" " + endingName);
            typeKeyByKey(*field.edit, "3");
            leaveFor(*field.next);
            ASSERT_EQ(field.inEffect(), 3.0);

            platform::ScriptedInteraction person;
            typeKeyByKey(*field.edit, typed.text);
            const ExpectedReading reading = expectedReading(typed, field.range, field.singlePrecision);
            const double typing = reading.taken && !field.readByCommand ? reading.value : 3.0;
            EXPECT_EQ(field.inEffect(), typing) << "while typed: never a prefix, never a refused value";
            EXPECT_EQ(numberField->showsRefusal(), !reading.taken);
            switch (ending)
            {
            case TextEnding::Return:
                pressKey(*field.edit, "Return");
                break;
            case TextEnding::Escape:
                pressKey(*field.edit, "Esc");
                break;
            case TextEnding::Tab:
                leaveFor(*field.next);
                break;
            }
            const double after = ending == TextEnding::Escape ? typing : reading.taken ? reading.value : 3.0;
            EXPECT_EQ(field.inEffect(), after);
            EXPECT_FALSE(numberField->showsRefusal());
            double shown = 0.0;
            EXPECT_TRUE((field.edit->shownNumber(shown) || platform::parseDouble(field.edit->windowText(), shown)) &&
                        (field.singlePrecision ? static_cast<float>(shown) == static_cast<float>(after)
                                               : shown == after))
                << "the field shows the value in effect, not \"" << field.edit->windowText() << "\"";
            if (ending == TextEnding::Return && !reading.taken)
            {
                ASSERT_EQ(person.boxes.size(), 1u);
                EXPECT_EQ(person.boxes[0].text, numberField->name() + ": " + reading.reason);
            }
            else
                EXPECT_TRUE(person.boxes.empty()) << person.boxes.front().text;
        }
}

// ---- the table of every number field ----

// A number field of the program as the table sees it: its name in the boxes that refuse its text,
// what it takes, and the value the model holds, read from the model.
struct FieldRow
{
    std::string name;
    NumberField* field = nullptr;
    std::function<double()> inEffect;
    NumberRange range = NumberRange::Any;
    bool singlePrecision = false;
    bool readByCommand = false;
    // A value the field takes and holds as typed, before each text.
    double base = 3.0;
    // What the page makes of a value it takes (a value brought into its range); none: the value.
    std::function<double(double)> correct{};
    // What the page makes of a spun value, where that differs from a typed one; none: `correct`.
    std::function<double(double)> spun{};
    // Makes the model show what the field edits (a selection, an active record); optional.
    std::function<void()> prepare{};
};

// How a typed text ends in the table: the three ways of the field, a menu command that exports
// the model while the field holds the text, and a click on the upper half of its spin button.
enum class RowEnding
{
    Return,
    Escape,
    Tab,
    Export,
    Spin,
};

// The spin button beside the field: the one whose link is the field's; null for none.
inline CDoubleSpinner* spinnerOf(NumberField& field)
{
    for (platform::Window* child : field.dialog().children())
        if (auto* spinner = dynamic_cast<CDoubleSpinner*>(child); spinner != nullptr && spinner->getLink() == &field.spinLink)
            return spinner;
    return nullptr;
}

// Types the ten texts key by key into the row's field and ends each in all five ways, after the
// field was left holding the row's base value. The model, read as the row reads it, never holds a
// prefix or a refused value: while the text is typed and at its end it holds the value of the
// whole text when the field takes it (as typed, or once read), else the base; an export made
// while the field holds the text writes that model; a spin starts from the value in effect. Return
// on a refused text shows one box naming the field; nothing else shows one.
inline void expectEveryEnding(const FieldRow& row, platform::Window& next,
                              const std::function<std::string()>& exportModel)
{
    ASSERT_NE(row.field, nullptr) << row.name;
    NumberField& field = *row.field;
    const auto stored = [&](double value) {
        return row.singlePrecision ? static_cast<double>(static_cast<float>(value)) : value;
    };
    const auto correct = [&](double value) { return stored(row.correct ? row.correct(value) : value); };
    const auto same = [&](double a, double b) {
        return row.singlePrecision ? static_cast<float>(a) == static_cast<float>(b) : a == b;
    };
    const auto leave = [&] {
        leaveFor(next);
        // A refused text left for a command's button goes once the press is over.
        platform::Application::instance()->processMessages();
    };
    CDoubleSpinner* spinner = spinnerOf(field);
    if (row.prepare)
        row.prepare();
    for (const TypedText& typed : typedTexts())
    {
        const ExpectedReading reading = expectedReading(typed, row.range, row.singlePrecision);
        const double taken = reading.taken ? correct(reading.value) : 0.0;
        std::string exportedAfterTab;
        for (const RowEnding ending :
             {RowEnding::Return, RowEnding::Escape, RowEnding::Tab, RowEnding::Export, RowEnding::Spin})
        {
            if (ending == RowEnding::Spin && spinner == nullptr)
                continue;
            const char* endingName = ending == RowEnding::Return   ? "Return"
                                     : ending == RowEnding::Escape ? "Escape"
                                     : ending == RowEnding::Tab    ? "Tab"
                                     : ending == RowEnding::Export ? "export"
                                                                   : "spin";
            SCOPED_TRACE(row.name + " \"" + typed.text + "\" " + endingName);
            typeKeyByKey(field, platform::formatDouble(row.base));
            leave();
            const double base = correct(row.base);
            ASSERT_TRUE(same(row.inEffect(), base)) << row.inEffect() << " for the base " << base;
            const std::string exportedBefore = exportModel();

            platform::ScriptedInteraction person;
            typeKeyByKey(field, typed.text);
            const double typing = reading.taken && !row.readByCommand ? taken : base;
            EXPECT_TRUE(same(row.inEffect(), typing))
                << "while typed the model holds " << row.inEffect() << ", not " << typing;
            EXPECT_EQ(field.showsRefusal(), !reading.taken);
            double expected = reading.taken ? taken : base;
            switch (ending)
            {
            case RowEnding::Return:
                pressKey(field, "Return");
                break;
            case RowEnding::Escape:
                pressKey(field, "Esc");
                expected = typing;
                break;
            case RowEnding::Tab:
                leave();
                break;
            case RowEnding::Export:
                EXPECT_EQ(exportModel(), reading.taken && !row.readByCommand ? exportedAfterTab : exportedBefore)
                    << "the export writes the model as it is, never a prefix or a refused text";
                expected = typing;
                break;
            case RowEnding::Spin: {
                simulateMouse(spinner->handle(), platform::WM_LBUTTONDOWN, {3, 2});
                simulateMouse(spinner->handle(), platform::WM_LBUTTONUP, {3, 2});
                platform::Application::instance()->processMessages();
                const DoubleSpinnerLink& link = *spinner->getLink();
                const bool multiply = (spinner->getFlags() & CDoubleSpinner::SpinMultiply) != 0;
                std::optional<double> step = spinnerStepped(expected, link.step, multiply, true, link.fromZero);
                if (step && (spinner->getFlags() & CDoubleSpinner::SpinAngle) != 0)
                    step = wrapAngleDegrees(*step);
                if (step && refusalOf(*step, row.range,
                                      row.singlePrecision ? NumberStorage::Float : NumberStorage::Double) ==
                                FieldRefusal::None)
                    expected = stored(row.spun ? row.spun(*step) : row.correct ? row.correct(*step) : *step);
                break;
            }
            }
            EXPECT_TRUE(same(row.inEffect(), expected)) << "the model holds " << row.inEffect() << ", not " << expected;
            if (ending == RowEnding::Tab)
                exportedAfterTab = exportModel();
            if (ending != RowEnding::Export)
            {
                EXPECT_FALSE(field.showsRefusal());
                double shown = 0.0;
                EXPECT_TRUE((field.shownNumber(shown) || platform::parseDouble(field.windowText(), shown)) &&
                            same(shown, expected))
                    << "the field shows the value in effect, not \"" << field.windowText() << "\"";
            }
            if (ending == RowEnding::Return && !reading.taken)
            {
                ASSERT_EQ(person.boxes.size(), 1u);
                EXPECT_EQ(person.boxes[0].text, row.name + ": " + reading.reason);
            }
            else
                EXPECT_TRUE(person.boxes.empty()) << person.boxes.front().text;
            leave();
        }
    }
}
