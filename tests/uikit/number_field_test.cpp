// The number field of the pages on a small page of its own: what it makes of a text, and what it
// gives the model while the person types, ends the text, spins or presses a command's button.

#include "KitTestSupport.h"
#include "NumberFieldTyping.h"

#include "platform/Services.h"
#include "uikit/DoubleSpinner.h"
#include "uikit/NumberField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace
{

// ---- the rules of a text ----

TEST(NumberFieldText, ARefusalNamesTheFieldAndItsReason)
{
    EXPECT_EQ(refusalMessage("X", TypedNumberStatus::NotANumber), "X: Please enter a number.");
    EXPECT_EQ(refusalMessage("Near Clip", TypedNumberStatus::TooLarge), "Near Clip: Value too large.");
    EXPECT_EQ(refusalMessage("Area", TypedNumberStatus::NotPositive), "Area: Please enter a number above 0.");
    EXPECT_EQ(refusalMessage("Density", TypedNumberStatus::Negative), "Density: Please enter a number not below 0.");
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
constexpr int32_t severalId = 1007;
constexpr int32_t singleId = 1008;

DialogTemplate fieldPage()
{
    DialogTemplate page = childDialogTemplate({0, 0, 160, 100});
    page.items.push_back(editControl(plainId, {5, 5, 60, 12}));
    page.items.push_back(ownerDrawButton(spinnerId, {66, 5, 9, 12}));
    page.items.push_back(editControl(coupledId, {5, 20, 60, 12}));
    page.items.push_back(editControl(commandId, {5, 35, 60, 12}));
    page.items.push_back(pushButtonItem(buttonId, {5, 55, 60, 14}, "Make"));
    page.items.push_back(editControl(otherId, {80, 5, 60, 12}));
    page.items.push_back(editControl(severalId, {80, 20, 60, 12}));
    page.items.push_back(editControl(singleId, {80, 35, 60, 12}));
    return page;
}

// A page with five fields over a small model: `plain` (above 0, as typed), `far` (as typed;
// bringing it below twice `near` pulls `near` in, applied to the values of the focus), `command`
// (read by the button's command), `several` (as typed, for two values: their mean while they
// differ, when it is closed, and a value typed goes to both) and `single` (as typed, stored in
// single precision).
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
          several(*this, severalId,
                  {.name = "Both",
                   .get = [this] { return std::optional((first + second) / 2); },
                   .set =
                       [this](double typed) {
                           ++severalSets;
                           first = second = typed;
                       },
                   .common = [this] { return first == second; }}),
          single(*this, singleId,
                 {.name = "Angle",
                  .get = [this] { return std::optional(static_cast<double>(angle)); },
                  .set = [this](double typed) { angle = static_cast<float>(typed); },
                  .storage = NumberStorage::Float}),
          spinner(&plain.spinLink, 0)
    {
    }

    bool onInitDialog() override
    {
        plain.attach();
        coupled.attach();
        command.attach();
        several.attach();
        single.attach();
        spinner.subclassDlgItem(spinnerId, this);
        plain.show();
        coupled.show();
        command.show();
        several.show();
        single.show();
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
    double first = 2.0;
    double second = 5.0;
    int severalSets = 0;
    float angle = 0.0f;
    NumberField plain;
    NumberField coupled;
    NumberField command;
    NumberField several;
    NumberField single;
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

TEST_F(NumberFieldTest, EveryFieldKeepsTheRuleForEveryText)
{
    expectTheTypingRule({"plain", &page.plain, &other(), [&] { return page.value; }, false, NumberRange::Positive});
    expectTheTypingRule({"command", &page.command, &other(), [&] { return page.length; }, false, NumberRange::Any,
                         true});
    expectTheTypingRule({"single", &page.single, &other(), [&] { return static_cast<double>(page.angle); }, true,
                         NumberRange::Any});
}

// A field for two values that differ shows their mean, closed: it takes no text and writes
// nothing, whatever the page allows, until the values agree again.
TEST_F(NumberFieldTest, AFieldForValuesThatDifferIsClosedAndWritesNothing)
{
    page.several.show();
    EXPECT_EQ(page.several.windowText(), "3.5");
    EXPECT_FALSE(page.several.isEnabled());
    page.several.enable(true);
    EXPECT_FALSE(page.several.isEnabled()) << "the page cannot open it";
    ScriptedInteraction person;
    for (const char* ending : {"Return", "Esc", "Tab"})
    {
        SCOPED_TRACE(ending);
        typeKeyByKey(page.several, "7");
        EXPECT_FALSE(page.several.holdsTyping());
        std::string(ending) == "Tab" ? leaveFor(other()) : pressKey(page.several, ending);
    }
    EXPECT_EQ(page.severalSets, 0);
    EXPECT_EQ(page.first, 2.0);
    EXPECT_EQ(page.second, 5.0);
    EXPECT_TRUE(person.boxes.empty());

    // Values that agree open it, where the page opens it; a text taken goes to both.
    page.second = 2.0;
    page.several.show();
    EXPECT_TRUE(page.several.isEnabled());
    page.several.enable(false);
    EXPECT_FALSE(page.several.isEnabled());
    page.several.enable(true);
    typeKeyByKey(page.several, "7");
    leaveFor(other());
    EXPECT_EQ(page.first, 7.0);
    EXPECT_EQ(page.second, 7.0);

    // Values that come to differ while a text is typed close the field: the text goes, and
    // nothing is written to them, not even the value typing started from.
    const int sets = page.severalSets;
    typeKeyByKey(page.several, "abc");
    page.first = 1.0;
    page.second = 3.0;
    page.several.show();
    EXPECT_FALSE(page.several.isEnabled());
    EXPECT_FALSE(page.several.holdsTyping());
    EXPECT_EQ(page.several.windowText(), "2");
    leaveFor(other());
    EXPECT_EQ(page.severalSets, sets);
    EXPECT_EQ(page.first, 1.0);
    EXPECT_EQ(page.second, 3.0);
}

// A field stored in single precision writes the fewest digits that read back as the stored
// value, whatever form its page chose for numbers.
TEST_F(NumberFieldTest, ASinglePrecisionFieldShowsTheShortestTextOfItsFloat)
{
    for (const auto& [typed, shown] : {std::pair{"-0.2", "-0.2"}, {"0.1", "0.1"}, {"1e-50", "0"}, {"123.456", "123.456"},
                                       {"16777217", "16777216"}, {"3.4028235e38", "3.4028235e+38"}})
    {
        typeKeyByKey(page.single, typed);
        leaveFor(other());
        EXPECT_EQ(page.single.windowText(), shown) << typed;
    }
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
    holdButtonDown(button);
    EXPECT_EQ(page.command.windowText(), "x");
    letGoAt(button, middleOf(button));
    EXPECT_EQ(page.commands, 1);
    EXPECT_TRUE(page.made.empty());
    EXPECT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(page.command.windowText(), "1");

    typeKeyByKey(page.command, "x");
    holdButtonDown(button);
    EXPECT_EQ(page.command.windowText(), "x");
    letGoAt(button, {-50, -50});
    EXPECT_TRUE(processMessagesUntil([&] { return page.command.windowText() == "1"; }))
        << "the refused text goes once the press is over, not \"" << page.command.windowText() << "\"";
    EXPECT_EQ(page.commands, 1) << "no click";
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
    EXPECT_EQ(ofPage,
              (std::vector<NumberField*>{&page.plain, &page.coupled, &page.command, &page.several, &page.single}));
}

} // namespace
