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

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

// The focus moves on to `next`, as a Tab there moves it. A press on a push button moves it too,
// but inside the press: use pressButton or holdButtonDown for that.
inline void leaveFor(platform::Window& next)
{
    next.setFocus();
    platform::Application::instance()->processMessages();
}

// The middle of a window, in its client coordinates.
inline platform::Point middleOf(platform::Window& window)
{
    const platform::Rect area = window.clientRect();
    return {area.width() / 2, area.height() / 2};
}

// The left mouse button goes down on the push button, and the press gives the button the focus.
// The button is held before the focus leaves the field it was in, as in a person's press, so that
// a field left for a command waits for it however long the press lasts.
inline void holdButtonDown(platform::Window& button)
{
    platform::simulateMouse(button.handle(), platform::WM_LBUTTONDOWN, middleOf(button));
    leaveFor(button);
}

// The held button is let go at `at` (client coordinates of the button): over the button its
// command runs; off it the press ends without one.
inline void letGoAt(platform::Window& button, platform::Point at)
{
    platform::simulateMouse(button.handle(), platform::WM_MOUSEMOVE, at);
    platform::simulateMouse(button.handle(), platform::WM_LBUTTONUP, at);
    platform::Application::instance()->processMessages();
}

// A click on the push button with the mouse, as a person makes it: held down, given the focus,
// let go over its middle.
inline void pressButton(platform::Window& button)
{
    holdButtonDown(button);
    letGoAt(button, middleOf(button));
}

// Runs the message loop until `reached` holds, as a field's timer may take its time on a busy
// machine; false when it did not hold within half a minute.
inline bool processMessagesUntil(const std::function<bool()>& reached)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!reached())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        platform::Application::instance()->processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The number a field's text reads as; false when it reads as none.
inline bool readText(const std::string& text, double& value)
{
    const TypedNumber read = parseTypedNumber(text);
    value = read.value;
    return read.taken();
}

// A key pressed and released in the window with the focus.
inline void pressKey(platform::Window& window, const char* key)
{
    platform::simulateKey(window.handle(), key, true);
    platform::simulateKey(window.handle(), key, false);
    platform::Application::instance()->processMessages();
}

// What a field makes of a typed text: the value it then holds, or the reason of its refusal.
struct ExpectedReading
{
    bool taken = false;
    double value = 0.0; // as the field stores it
    std::string reason; // the box's text after the field's name and ": "
};
inline ExpectedReading takenAs(double value)
{
    return {true, value, ""};
}
inline const ExpectedReading notANumber{false, 0.0, "Please enter a number."};
inline const ExpectedReading tooLarge{false, 0.0, "Value too large."};
inline const ExpectedReading notAbove0{false, 0.0, "Please enter a number above 0."};
inline const ExpectedReading below0{false, 0.0, "Please enter a number not below 0."};

// A text every number field is tried with, and what each kind of field makes of it: a field
// stored as a double and taking any number, numbers above 0, numbers not below 0; then the same
// three stored in single precision.
struct TypedText
{
    const char* text;
    std::array<ExpectedReading, 6> readings;
};
inline const std::vector<TypedText>& typedTexts()
{
    const std::array<ExpectedReading, 6> none = {notANumber, notANumber, notANumber,
                                                 notANumber, notANumber, notANumber};
    static const std::vector<TypedText> texts = {
        {"2,5", none},
        {"abc", none},
        {"-0.2", {takenAs(-0.2), notAbove0, below0, takenAs(-0.2f), notAbove0, below0}},
        {"1e39", {takenAs(1e39), takenAs(1e39), takenAs(1e39), tooLarge, tooLarge, tooLarge}},
        {"1e400", {tooLarge, tooLarge, tooLarge, tooLarge, tooLarge, tooLarge}},
        {"nan", none},
        {"", none},
        {"1234567890123456789012345678901234567890",
         {takenAs(1234567890123456789012345678901234567890.0), takenAs(1234567890123456789012345678901234567890.0),
          takenAs(1234567890123456789012345678901234567890.0), tooLarge, tooLarge, tooLarge}},
        {"  7 ", {takenAs(7.0), takenAs(7.0), takenAs(7.0), takenAs(7.0f), takenAs(7.0f), takenAs(7.0f)}},
        {"0x10", none},
        // Below the smallest float: 0 in single precision, so not above 0 there.
        {"1e-50", {takenAs(1e-50), takenAs(1e-50), takenAs(1e-50), takenAs(0.0f), notAbove0, takenAs(0.0f)}},
        {"1e-46", {takenAs(1e-46), takenAs(1e-46), takenAs(1e-46), takenAs(0.0f), notAbove0, takenAs(0.0f)}},
        {"0", {takenAs(0.0), notAbove0, takenAs(0.0), takenAs(0.0f), notAbove0, takenAs(0.0f)}},
    };
    return texts;
}

// What a field of that range and storage makes of the text, from the table.
inline const ExpectedReading& expectedReading(const TypedText& typed, NumberRange range, bool singlePrecision)
{
    const size_t column = range == NumberRange::Any ? 0 : range == NumberRange::Positive ? 1 : 2;
    return typed.readings[(singlePrecision ? 3 : 0) + column];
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

// Types each text of the table key by key into the field, each after the field was left holding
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
            EXPECT_TRUE((field.edit->shownNumber(shown) || readText(field.edit->windowText(), shown)) &&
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

// Types the texts of the table key by key into the row's field and ends each in all five ways, after the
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
        const bool appliedAsTyped = reading.taken && !row.readByCommand;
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
            // Each export is written safely to the disk, at a cost: only the export ending needs the
            // model as it was before a text that is not applied as typed.
            const std::string exportedBefore =
                ending == RowEnding::Export && !appliedAsTyped ? exportModel() : std::string();

            platform::ScriptedInteraction person;
            typeKeyByKey(field, typed.text);
            const double typing = appliedAsTyped ? taken : base;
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
                EXPECT_EQ(exportModel(), appliedAsTyped ? exportedAfterTab : exportedBefore)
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
                if (step && storedNumber(*step, row.singlePrecision ? NumberStorage::Float : NumberStorage::Double,
                                         row.range)
                                .taken())
                    expected = stored(row.spun ? row.spun(*step) : row.correct ? row.correct(*step) : *step);
                break;
            }
            }
            EXPECT_TRUE(same(row.inEffect(), expected)) << "the model holds " << row.inEffect() << ", not " << expected;
            if (ending == RowEnding::Tab && appliedAsTyped)
                exportedAfterTab = exportModel();
            if (ending != RowEnding::Export)
            {
                EXPECT_FALSE(field.showsRefusal());
                double shown = 0.0;
                EXPECT_TRUE((field.shownNumber(shown) || readText(field.windowText(), shown)) &&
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

// The rows of a table's page: from its first row up to the next page's first.
struct PageRows
{
    size_t first = 0;
    size_t end = 0;
};

// The rows of the page `page` of a table of `rowCount` rows whose pages start as `pageStarts` says
// (a page's name and its first row), once the table's pages are `pages` in that order, so that
// every page has its test and a test per page tries each row once; none (after saying why) else.
inline std::optional<PageRows> rowsOfPage(const std::vector<std::pair<std::string, size_t>>& pageStarts,
                                          size_t rowCount, const std::vector<std::string>& pages,
                                          const std::string& page)
{
    std::vector<std::string> started;
    for (const auto& [name, first] : pageStarts)
        started.push_back(name);
    if (started != pages)
    {
        ADD_FAILURE() << "the table's pages are not the pages that have a test";
        return std::nullopt;
    }
    const auto at =
        std::find_if(pageStarts.begin(), pageStarts.end(), [&](const auto& start) { return start.first == page; });
    if (at == pageStarts.end())
    {
        ADD_FAILURE() << "the table has no page " << page;
        return std::nullopt;
    }
    return PageRows{at->second, std::next(at) == pageStarts.end() ? rowCount : std::next(at)->second};
}
