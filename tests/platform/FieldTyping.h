#pragma once

// A person typing into an edit of a page, key by key, and then leaving it.

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/InputSimulation.h"
#include "platform/Services.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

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

// The focus moves on to `next`, as a click or a Tab there moves it.
inline void leaveFor(platform::Window& next)
{
    next.setFocus();
    platform::Application::instance()->processMessages();
}

// A number field that acts as it is typed, as a test sees it.
struct TypedField
{
    const char* name;
    platform::Window* edit;
    platform::Window* next; // where the focus goes when the field is left
    std::function<double()> inEffect; // the value the model holds
    bool singlePrecision = false; // stored as a float: beyond about 3.4e38 is too large
    bool positiveOnly = false;
};

// Types texts key by key into the field, each after the field was left holding 3, and leaves it:
// a number the field takes stays in effect and shown as typed; a refused text is never applied,
// and leaving on it brings back and shows 3 (in the field's own form). A number beyond what the
// field stores says "Value too large." at each key that makes one.
inline void expectTheTypingRule(const TypedField& field)
{
    struct Case
    {
        const char* text;
        double number; // NaN: refused whatever the field
        bool positive;
        bool beyondFloat;
        size_t doubleBoxes; // keys that make a number beyond a double: "1e400" makes one
    };
    const double refused = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"2,5", refused, true, false, 0}, {"abc", refused, false, false, 0}, {"-0.2", -0.2, false, false, 0},
        {"1e39", 1e39, true, true, 0},    {"1e400", refused, true, true, 1}, {"nan", refused, false, false, 0},
        {"", refused, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(field.name) + " \"" + c.text + "\"");
        typeKeyByKey(*field.edit, "3");
        leaveFor(*field.next);
        ASSERT_EQ(field.inEffect(), 3.0);

        platform::ScriptedInteraction person;
        typeKeyByKey(*field.edit, c.text);
        leaveFor(*field.next);
        const bool taken =
            !std::isnan(c.number) && (c.positive || !field.positiveOnly) && !(c.beyondFloat && field.singlePrecision);
        if (taken)
        {
            EXPECT_EQ(field.inEffect(), field.singlePrecision ? static_cast<float>(c.number) : c.number);
            EXPECT_EQ(field.edit->windowText(), c.text);
        }
        else
        {
            EXPECT_EQ(field.inEffect(), 3.0) << "a refused text is never applied";
            double shown = 0.0;
            EXPECT_TRUE(platform::parseDouble(field.edit->windowText(), shown) && shown == 3.0)
                << "the field shows the value it held, not \"" << field.edit->windowText() << "\"";
        }
        // "1e39" beyond a float at its last key; "1e400" at "1e40" and at its last key.
        const size_t floatBoxes = std::string(c.text) == "1e39" ? 1 : std::string(c.text) == "1e400" ? 2 : 0;
        ASSERT_EQ(person.boxes.size(), field.singlePrecision ? floatBoxes : c.doubleBoxes);
        for (const platform::MessageBoxRequest& box : person.boxes)
            EXPECT_EQ(box.text, "Value too large.");
    }
}
