// The number field of the pages on a small page of its own: what it makes of a text, and what it
// gives the model while the person types, ends the text, spins or presses a command's button.

#include "KitTestSupport.h"
#include "NumberFieldTyping.h"

#include "platform/Services.h"
#include "uikit/DoubleSpinner.h"
#include "uikit/NumberField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace platform;

namespace
{

// ---- the rules of a text ----

TEST(NumberFieldText, ATextIsTakenOrRefusedWithItsReason)
{
    struct Case
    {
        const char* text;
        NumberRange range;
        NumberStorage storage;
        FieldRefusal refusal;
        double value;
    };
    const Case cases[] = {
        {"12.5", NumberRange::Any, NumberStorage::Double, FieldRefusal::None, 12.5},
        {"  -3e2", NumberRange::Any, NumberStorage::Double, FieldRefusal::None, -300},
        {"12abc", NumberRange::Any, NumberStorage::Double, FieldRefusal::None, 12},
        {"  7 ", NumberRange::Any, NumberStorage::Double, FieldRefusal::None, 7},
        {"1,5", NumberRange::Any, NumberStorage::Double, FieldRefusal::NotANumber, 0},
        {"", NumberRange::Any, NumberStorage::Double, FieldRefusal::NotANumber, 0},
        {"nan", NumberRange::Any, NumberStorage::Double, FieldRefusal::NotANumber, 0},
        {"0x10", NumberRange::Any, NumberStorage::Double, FieldRefusal::NotANumber, 0},
        {"1e400", NumberRange::Any, NumberStorage::Double, FieldRefusal::TooLarge, 0},
        {"-inf", NumberRange::Any, NumberStorage::Double, FieldRefusal::TooLarge, 0},
        {"1e39", NumberRange::Any, NumberStorage::Double, FieldRefusal::None, 1e39},
        {"1e39", NumberRange::Any, NumberStorage::Float, FieldRefusal::TooLarge, 0},
        {"-3.4e38", NumberRange::Any, NumberStorage::Float, FieldRefusal::None, -3.4e38},
        {"0.5", NumberRange::Positive, NumberStorage::Double, FieldRefusal::None, 0.5},
        {"0", NumberRange::Positive, NumberStorage::Double, FieldRefusal::NotPositive, 0},
        {"-0", NumberRange::Positive, NumberStorage::Double, FieldRefusal::NotPositive, 0},
        {"0", NumberRange::NotNegative, NumberStorage::Double, FieldRefusal::None, 0},
        {"-0.1", NumberRange::NotNegative, NumberStorage::Double, FieldRefusal::Negative, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const FieldReading reading = readFieldText(c.text, c.range, c.storage);
        EXPECT_EQ(reading.refusal, c.refusal);
        if (reading.taken())
        {
            EXPECT_EQ(reading.value, c.value);
        }
    }
    EXPECT_EQ(refusalOf(std::numeric_limits<double>::quiet_NaN(), NumberRange::Any, NumberStorage::Double),
              FieldRefusal::NotANumber);
    EXPECT_EQ(refusalOf(-0.0, NumberRange::NotNegative, NumberStorage::Double), FieldRefusal::None);
}

TEST(NumberFieldText, ARefusalNamesTheFieldAndItsReason)
{
    EXPECT_EQ(refusalMessage("X", FieldRefusal::NotANumber), "X: Please enter a number.");
    EXPECT_EQ(refusalMessage("Near Clip", FieldRefusal::TooLarge), "Near Clip: Value too large.");
    EXPECT_EQ(refusalMessage("Area", FieldRefusal::NotPositive), "Area: Please enter a number above 0.");
    EXPECT_EQ(refusalMessage("Density", FieldRefusal::Negative), "Density: Please enter a number not below 0.");
}

TEST(NumberFieldText, EachFormWritesItsOwnText)
{
    EXPECT_EQ(numberText(0.1, NumberForm::Full), "0.1");
    EXPECT_EQ(numberText(1.0 / 3.0, NumberForm::Full), "0.333333333333333");
    EXPECT_EQ(numberText(static_cast<float>(0.1), NumberForm::SinglePrecision), "0.1");
    EXPECT_EQ(numberText(10.1f, NumberForm::Full), "10.1000003814697");
    EXPECT_EQ(numberText(1234.0, NumberForm::Short), " 1.23400e3");
    EXPECT_EQ(numberText(1.0, NumberForm::SixDecimals), "1.000000");
}

// ---- the field on a page ----

constexpr int32_t plainId = 1001;
constexpr int32_t coupledId = 1002;
constexpr int32_t commandId = 1003;
constexpr int32_t spinnerId = 1004;
constexpr int32_t buttonId = 1005;
constexpr int32_t otherId = 1006;

DialogTemplate fieldPage()
{
    DialogTemplate page = childDialogTemplate({0, 0, 160, 100});
    page.items.push_back(editControl(plainId, {5, 5, 60, 12}));
    page.items.push_back(ownerDrawButton(spinnerId, {66, 5, 9, 12}));
    page.items.push_back(editControl(coupledId, {5, 20, 60, 12}));
    page.items.push_back(editControl(commandId, {5, 35, 60, 12}));
    page.items.push_back(pushButtonItem(buttonId, {5, 55, 60, 14}, "Make"));
    page.items.push_back(editControl(otherId, {80, 5, 60, 12}));
    return page;
}

// A page with three fields over a small model: `plain` (above 0, as typed), `far` (as typed;
// bringing it below twice `near` pulls `near` in, applied to the values of the focus) and
// `command` (read by the button's command).
class FieldPage : public Dialog
{
public:
    FieldPage()
        : plain(*this, plainId,
                {.name = "Value",
                 .get = [this]() -> std::optional<double> { return present ? std::optional(value) : std::nullopt; },
                 .set =
                     [this](double typed) {
                         sets.push_back(typed);
                         value = typed;
                     },
                 .range = NumberRange::Positive,
                 .subject = [this]() -> const void* { return subject; }}),
          coupled(*this, coupledId,
                  {.name = "Far",
                   .get = [this] { return std::optional(far); },
                   .set =
                       [this](double typed) {
                           near = startNear;
                           far = typed;
                           if (far < 2 * near)
                               near = far / 2;
                       },
                   .keepStart = [this] { startNear = near; }}),
          command(*this, commandId,
                  {.name = "Length",
                   .get = [this] { return std::optional(length); },
                   .set = [this](double typed) { length = typed; },
                   .use = FieldUse::ReadByCommand}),
          spinner(&plain.spinLink, 0)
    {
    }

    bool onInitDialog() override
    {
        plain.attach();
        coupled.attach();
        command.attach();
        spinner.subclassDlgItem(spinnerId, this);
        plain.show();
        coupled.show();
        command.show();
        return false;
    }
    bool onCommand(uint32_t id, uint32_t code, WindowHandle control) override
    {
        if (id == buttonId && code == BN_CLICKED)
        {
            ++commands;
            if (readNumberFields(*this))
                made.push_back(length);
            return true;
        }
        return Dialog::onCommand(id, code, control);
    }

    double value = 3.0;
    bool present = true;
    const void* subject = nullptr;
    std::vector<double> sets;
    double near = 5.0;
    double far = 20.0;
    double startNear = 0.0;
    double length = 1.0;
    int commands = 0;
    std::vector<double> made;
    NumberField plain;
    NumberField coupled;
    NumberField command;
    CDoubleSpinner spinner;
};

class NumberFieldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(createTopWindow(top, {50, 50, 450, 350}));
        ASSERT_TRUE(page.createIndirect(fieldPage(), &top, testModule()));
        processMessages();
    }
    void TearDown() override
    {
        top.destroyWindow();
        processMessages();
    }
    Window& other() { return *page.dlgItem(otherId); }
    void spinUp()
    {
        simulateMouse(page.spinner.handle(), WM_LBUTTONDOWN, {4, 2});
        simulateMouse(page.spinner.handle(), WM_LBUTTONUP, {4, 2});
        processMessages();
    }

    Application& application = platformApplication();
    Window top;
    FieldPage page;
};

TEST_F(NumberFieldTest, EveryFieldKeepsTheRuleForTheTenTexts)
{
    expectTheTypingRule({"plain", &page.plain, &other(), [&] { return page.value; }, false, NumberRange::Positive});
    expectTheTypingRule({"command", &page.command, &other(), [&] { return page.length; }, false, NumberRange::Any,
                         true});
}

// "2,5" applies 2 at "2" and at "2," (a comma without a digit ends the number), then the value of
// the focus again at "2,5": what stays is what was there, the field tinted until it is left.
TEST_F(NumberFieldTest, APrefixIsAppliedAgainstTheValueOfTheFocusAndLeavesNoTrace)
{
    typeKeyByKey(page.plain, "2,5");
    EXPECT_EQ(page.sets, (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(page.value, 3.0);
    EXPECT_TRUE(page.plain.showsRefusal());
    EXPECT_EQ(page.plain.windowText(), "2,5") << "never rewritten while typed";
    leaveFor(other());
    EXPECT_EQ(page.plain.windowText(), "3");
    EXPECT_FALSE(page.plain.showsRefusal());

    // Far typed as "40" with near 5: "4" pulls near in to 2 for a moment, "40" gives it back.
    typeKeyByKey(page.coupled, "4");
    EXPECT_EQ(page.near, 2.0);
    typeKeyByKey(page.coupled, "40");
    EXPECT_EQ(page.near, 5.0);
    EXPECT_EQ(page.far, 40.0);
    leaveFor(other());
    EXPECT_EQ(page.near, 5.0);
    EXPECT_EQ(page.far, 40.0);
}

TEST_F(NumberFieldTest, ReturnOnARefusedTextNamesTheFieldAndShowsTheValueInEffect)
{
    ScriptedInteraction person;
    typeKeyByKey(page.plain, "-2");
    pressKey(page.plain, "Return");
    ASSERT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(person.boxes[0].text, "Value: Please enter a number above 0.");
    EXPECT_EQ(person.boxes[0].caption, "Error: Text to Value Conversion");
    EXPECT_EQ(person.boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(page.plain.windowText(), "3");
    EXPECT_EQ(Window::focus(), &page.plain) << "the field keeps the focus";

    // Typing on after Return starts from the value in effect then.
    typeKeyByKey(page.plain, "6");
    pressKey(page.plain, "Return");
    typeKeyByKey(page.plain, "abc");
    EXPECT_EQ(page.value, 6.0);
    pressKey(page.plain, "Esc");
    EXPECT_EQ(page.plain.windowText(), "6");
    EXPECT_EQ(person.boxes.size(), 1u);
}

TEST_F(NumberFieldTest, AFieldReadByACommandWaitsForItAndTheCommandRefusesWithTheBox)
{
    ScriptedInteraction person;
    typeKeyByKey(page.command, "8");
    EXPECT_EQ(page.length, 1.0) << "nothing is taken while typed";
    page.onCommand(buttonId, BN_CLICKED, WindowHandle::None);
    EXPECT_EQ(page.made, (std::vector<double>{8.0}));

    typeKeyByKey(page.command, "eight");
    page.onCommand(buttonId, BN_CLICKED, WindowHandle::None);
    EXPECT_EQ(page.made.size(), 1u) << "the command refuses";
    ASSERT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(person.boxes[0].text, "Length: Please enter a number.");
    EXPECT_EQ(page.command.windowText(), "8");

    // Escape gives a text not yet read up.
    typeKeyByKey(page.command, "9");
    pressKey(page.command, "Esc");
    EXPECT_EQ(page.length, 8.0);
    EXPECT_EQ(page.command.windowText(), "8");
}

// A press on the command's button takes the focus before its click: the refused text waits for
// that command, which refuses it; a press that ends off the button leaves no refused text behind.
TEST_F(NumberFieldTest, ARefusedTextWaitsForThePressedButtonOnlyWhileItIsPressed)
{
    Window& button = *page.dlgItem(buttonId);
    ScriptedInteraction person;
    typeKeyByKey(page.command, "x");
    leaveFor(button);
    EXPECT_EQ(page.command.windowText(), "x");
    simulateMouse(button.handle(), WM_LBUTTONDOWN, {4, 4});
    simulateMouse(button.handle(), WM_LBUTTONUP, {4, 4});
    processMessages();
    EXPECT_EQ(page.commands, 1);
    EXPECT_TRUE(page.made.empty());
    EXPECT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(page.command.windowText(), "1");

    typeKeyByKey(page.command, "x");
    leaveFor(button);
    simulateMouse(button.handle(), WM_LBUTTONDOWN, {4, 4});
    simulateMouse(button.handle(), WM_MOUSEMOVE, {-50, -50});
    simulateMouse(button.handle(), WM_LBUTTONUP, {-50, -50});
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until)
        processMessages();
    EXPECT_EQ(page.commands, 1) << "no click";
    EXPECT_EQ(page.command.windowText(), "1");
    EXPECT_FALSE(page.command.showsRefusal());
    EXPECT_EQ(person.boxes.size(), 1u);
}

TEST_F(NumberFieldTest, ShownWhileTypedTheTextStaysAndWhatThePageCorrectedShowsWhenLeft)
{
    typeKeyByKey(page.coupled, "4");
    page.coupled.show();
    EXPECT_EQ(page.coupled.windowText(), "4");
    page.far = 44.0; // the page corrected the value taken
    leaveFor(other());
    EXPECT_EQ(page.coupled.windowText(), "44");
}

TEST_F(NumberFieldTest, ASpinStartsFromTheValueInEffectAndStopsAtTheFieldsRange)
{
    page.plain.spinLink.step = 1.0;
    typeKeyByKey(page.plain, "2,5");
    spinUp();
    EXPECT_EQ(page.value, 4.0) << "from 3, not from the 2 of the text";
    EXPECT_EQ(page.plain.windowText(), "4");
    EXPECT_FALSE(page.plain.showsRefusal());

    page.plain.spinLink.step = 10.0;
    simulateMouse(page.spinner.handle(), WM_LBUTTONDOWN, {4, 10});
    simulateMouse(page.spinner.handle(), WM_LBUTTONUP, {4, 10});
    processMessages();
    EXPECT_EQ(page.value, 4.0) << "-6 is below the field's range";
}

TEST_F(NumberFieldTest, ATextTypedForAnotherObjectOrForNoneGoesAndChangesNothing)
{
    const int first = 1;
    const int second = 2;
    page.subject = &first;
    typeKeyByKey(page.plain, "abc");
    page.subject = &second;
    page.value = 9.0;
    page.plain.show();
    EXPECT_EQ(page.plain.windowText(), "9");
    leaveFor(other());
    EXPECT_EQ(page.value, 9.0) << "the value held for the first is never given to the second";

    page.present = false;
    page.plain.show();
    EXPECT_EQ(page.plain.windowText(), "");
    typeKeyByKey(page.plain, "5");
    leaveFor(other());
    EXPECT_EQ(page.value, 9.0);
    EXPECT_EQ(page.plain.windowText(), "");
}

TEST_F(NumberFieldTest, EveryFieldIsListedWithItsDialog)
{
    std::vector<NumberField*> ofPage;
    for (NumberField* field : NumberField::all())
        if (&field->dialog() == &page)
            ofPage.push_back(field);
    EXPECT_EQ(ofPage, (std::vector<NumberField*>{&page.plain, &page.coupled, &page.command}));
}

} // namespace
