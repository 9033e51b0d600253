// The colour button and the double spinner in a page made from a template.

#include "KitTestSupport.h"

#include "platform/Controls.h"
#include "platform/DrawingConstants.h"
#include "platform/Services.h"
#include "uikit/ColorButton.h"
#include "uikit/DoubleSpinner.h"
#include "uikit/TextEntry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace
{

// These ids tie each template item to the subclassDlgItem calls below, so they must differ within
// the page; valueEditId is only used to place the edit that the spinner sits beside.
constexpr int32_t valueEditId = 1001;
constexpr int32_t spinnerId = 1002;
constexpr int32_t colourButtonId = 1003;
constexpr int32_t secondColourButtonId = 1004;

// Lays out an edit with the owner-drawn spinner button at its right, then two owner-drawn buttons
// that TestPage takes over as colour buttons.
DialogTemplate pageTemplate()
{
    DialogTemplate page = childDialogTemplate({0, 0, 120, 40});
    page.items.push_back(editControl(valueEditId, {5, 5, 60, 12}));
    page.items.push_back(ownerDrawButton(spinnerId, {66, 4, 9, 20}));
    page.items.push_back(ownerDrawButton(colourButtonId, {80, 5, 13, 12}, "C"));
    page.items.push_back(ownerDrawButton(secondColourButtonId, {96, 5, 13, 12}, "D"));
    return page;
}

// Counts beginChange calls and records the value after each valueChanged, so tests can check one
// begin per press and one recorded entry per change.
class RecordingLink : public DoubleSpinnerLink
{
public:
    RecordingLink(double* value, double step, double dragFactor) : DoubleSpinnerLink(value, step, dragFactor) {}
    void beginChange() override { ++begins; }
    void valueChanged() override { values.push_back(*value); }
    int begins = 0;
    std::vector<double> values;
};

// A page as the library's pages are: a spinner beside the edit and a colour button showing a
// colour variable.
class TestPage : public Dialog
{
public:
    // The button bound to `colour` starts at 0x123456, and ColourButtonConstruction expects that
    // value in `colour` right after construction; plainColourButton has no variable and shows its
    // own colour.
    TestPage() : colourButton(&colour, 0x123456) {}

    bool onInitDialog() override
    {
        // Subclassing is done here because the template's child items exist only once the dialog
        // is being initialised.
        colourButton.subclassDlgItem(colourButtonId, this);
        plainColourButton.subclassDlgItem(secondColourButtonId, this);
        return true;
    }

    uint32_t colour = 0;
    CColorButton colourButton;
    CColorButton plainColourButton;
};

class PageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Messages are handled before and after creation so each test starts with the page fully
        // created and painted.
        processMessages();
        ASSERT_TRUE(createTopWindow(top, {50, 50, 450, 250}));
        ASSERT_TRUE(page.createIndirect(pageTemplate(), &top, testModule()));
        processMessages();
    }
    void TearDown() override
    {
        // Destroying the top window also takes down the page, which is its child.
        top.destroyWindow();
        processMessages();
    }

    Window top;
    TestPage page;
};

// The page's spinner button made into a spinner with a recording link->
class SpinnerTest : public PageTest
{
protected:
    // The link holds a pointer to `value`, so tests set `value` before calling this; `flags` is
    // the spinner's configuration and is expected back from getFlags after each press.
    void makeSpinner(double step, double dragFactor, int32_t flags)
    {
        link = std::make_unique<RecordingLink>(&value, step, dragFactor);
        spinner = std::make_unique<CDoubleSpinner>(link.get(), flags);
        ASSERT_TRUE(spinner->subclassDlgItem(spinnerId, &page));
    }
    void TearDown() override
    {
        // The windows are destroyed before the spinner object, so the object outlives the control
        // it subclasses.
        PageTest::TearDown();
        spinner.reset();
    }

    // `time` matters only where presses must count as a double-click; other calls leave it at 0.
    void mouse(uint32_t action, Point at, uint32_t time = 0) { simulateMouse(spinner->handle(), action, at, 0, time); }
    void click(Point at)
    {
        mouse(WM_LBUTTONDOWN, at);
        mouse(WM_LBUTTONUP, at);
        processMessages();
    }
    // Points 3 pixels inside the top and bottom of the client area, so each falls in the upper or
    // lower half.
    Point upper() const { return {5, 3}; }
    Point lower() const { return {5, spinner->clientRect().height() - 3}; }

    double value = 0.0;
    std::unique_ptr<RecordingLink> link;
    std::unique_ptr<CDoubleSpinner> spinner;
};

// 2.5 + 1.0 gives 3.5; two lower clicks give 3.5 - 2 = 1.5, and each of the three presses begins
// one change.
TEST_F(SpinnerTest, SpinnerClicksStepAdditively)
{
    value = 2.5;
    makeSpinner(1.0, 0.01, 0);
    click(upper());
    EXPECT_DOUBLE_EQ(value, 3.5);
    EXPECT_EQ(link->begins, 1);
    EXPECT_EQ(link->values, std::vector<double>{3.5});
    click(lower());
    click(lower());
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_EQ(link->begins, 3);
    EXPECT_EQ(spinner->getFlags(), 0) << "the press state ends with the release";
}

// With SpinMultiply the step is a factor: 2.0 * 1.1 = 2.2, then 2.2 / 1.1 = 2.0.
TEST_F(SpinnerTest, SpinnerClicksStepMultiplicativelyAndKeepTheirConfiguration)
{
    value = 2.0;
    const int32_t configuration = CDoubleSpinner::SpinExponential | CDoubleSpinner::SpinMultiply;
    makeSpinner(1.1, 0.01, configuration);
    click(upper());
    EXPECT_DOUBLE_EQ(value, 2.2);
    click(lower());
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_EQ(spinner->getFlags(), configuration);

    // A factor of 0 is refused: dividing by it would make the value infinite.
    link->step = 0.0;
    link->values.clear();
    click(lower());
    click(upper());
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_TRUE(link->values.empty());
}

TEST_F(SpinnerTest, SpinnerDoubleClickStepsTwice)
{
    value = 10.0;
    makeSpinner(1.0, 0.01, 0);
    // Presses 120 apart in `time` form a double-click; both press halves still step, so 10 - 1 - 1
    // = 8 with two changes.
    const uint32_t t = 500000;
    mouse(WM_LBUTTONDOWN, lower(), t);
    mouse(WM_LBUTTONUP, lower(), t + 40);
    mouse(WM_LBUTTONDOWN, lower(), t + 120);
    mouse(WM_LBUTTONUP, lower(), t + 160);
    processMessages();
    EXPECT_DOUBLE_EQ(value, 8.0);
    EXPECT_EQ(link->values.size(), 2u);
}

// Moving from row 15 to row 5 is 10 rows, one change each: 1.0 + 10 * 0.01 = 1.1; the release
// after a drag adds no step.
TEST_F(SpinnerTest, SpinnerDragsLinearlyOneChangePerMove)
{
    value = 1.0;
    makeSpinner(5.0, 0.01, 0);
    mouse(WM_LBUTTONDOWN, {5, 15});
    for (int32_t y = 14; y >= 5; --y)
        mouse(WM_MOUSEMOVE, {5, y});
    mouse(WM_MOUSEMOVE, {6, 5}); // no vertical movement: no change
    mouse(WM_LBUTTONUP, {6, 5});
    processMessages();
    EXPECT_NEAR(value, 1.1, 1e-12) << "10 pixels up at 0.01 per pixel, and no step after a drag";
    EXPECT_EQ(link->values.size(), 10u);
    EXPECT_EQ(link->begins, 1);
    EXPECT_EQ(spinner->getFlags(), 0);
}

// 20 pixels up at 0.05 per pixel makes an exponent of 1.0, so 3 * e; moving back to the start
// makes the exponent 0 and gives 3.0 again.
TEST_F(SpinnerTest, ExponentialDragBackToTheStartRestoresTheValue)
{
    value = 3.0;
    makeSpinner(1.1, 0.05, CDoubleSpinner::SpinExponential | CDoubleSpinner::SpinMultiply);
    mouse(WM_LBUTTONDOWN, upper());
    mouse(WM_MOUSEMOVE, {5, upper().y - 20});
    processMessages();
    EXPECT_NEAR(value, 3.0 * std::exp(1.0), 1e-9);
    mouse(WM_MOUSEMOVE, upper());
    mouse(WM_LBUTTONUP, upper());
    processMessages();
    EXPECT_NEAR(value, 3.0, 1e-12);
}

// Even a one-pixel move turns the press into a drag: one pixel down at 1.0 per pixel gives -1, not
// the step of 10.
TEST_F(SpinnerTest, SmallMoveMakesADragNotAStep)
{
    value = 0.0;
    makeSpinner(10.0, 1.0, 0);
    mouse(WM_LBUTTONDOWN, upper());
    mouse(WM_MOUSEMOVE, {5, upper().y + 1});
    mouse(WM_LBUTTONUP, {5, upper().y + 1});
    processMessages();
    EXPECT_DOUBLE_EQ(value, -1.0);
}

// Angles wrap into [-180, 180): 170 + 20 = 190 becomes -170, and -170 - 20 = -190 becomes 170; 160
// + 20 = 180 becomes -180, and -180 + 20 - 20 returns to -180.
TEST_F(SpinnerTest, AnglesStayInTheHalfOpenTurn)
{
    value = 170.0;
    makeSpinner(20.0, 1.0, 0);
    spinner->setFlags(spinner->getFlags() | CDoubleSpinner::SpinAngle);
    click(upper());
    EXPECT_DOUBLE_EQ(value, -170.0);
    click(lower());
    EXPECT_DOUBLE_EQ(value, 170.0);
    value = 160.0;
    click(upper());
    EXPECT_DOUBLE_EQ(value, -180.0) << "180 becomes -180";
    click(upper());
    click(lower());
    EXPECT_DOUBLE_EQ(value, -180.0) << "-180 stays";
    // A drag far upwards wraps as well.
    value = 179.0;
    mouse(WM_LBUTTONDOWN, upper());
    mouse(WM_MOUSEMOVE, {5, upper().y - 5});
    mouse(WM_LBUTTONUP, {5, upper().y - 5});
    processMessages();
    // 5 pixels up at 1.0 per pixel: 179 + 5 = 184 wraps to -176.
    EXPECT_DOUBLE_EQ(value, -176.0);
    EXPECT_EQ(spinner->getFlags(), CDoubleSpinner::SpinAngle);
}

TEST_F(SpinnerTest, SpinnerWithoutLinkIgnoresTheMouse)
{
    // With no link, the spinner is expected to ignore presses: no flags are set and it never takes
    // the capture.
    spinner = std::make_unique<CDoubleSpinner>(nullptr, 0);
    ASSERT_TRUE(spinner->subclassDlgItem(spinnerId, &page));
    mouse(WM_LBUTTONDOWN, upper());
    mouse(WM_MOUSEMOVE, {5, 0});
    mouse(WM_LBUTTONUP, upper());
    processMessages();
    EXPECT_EQ(spinner->getFlags(), 0);
    EXPECT_EQ(Window::capture(), nullptr);
}

TEST_F(SpinnerTest, PaintsTwoHalvesWithArrowsAndPressedState)
{
    value = 1.0;
    makeSpinner(1.0, 1.0, 0);
    spinner->invalidate(true);
    processMessages();
    const Surface* surface = spinner->surface();
    ASSERT_NE(surface, nullptr);
    const Rect client = spinner->clientRect();
    // Each half is height >> 1 high; a client height of 27, for example, puts the lower half's
    // first row at 13.
    const int32_t mid = client.height() >> 1;
    EXPECT_EQ(surface->pixel(0, 0), getSysColor(COLOR_3DLIGHT)) << "raised edge of the upper half";
    EXPECT_EQ(surface->pixel(2, 2), getSysColor(COLOR_BTNFACE));
    EXPECT_EQ(surface->pixel(client.width() >> 1, mid - 5), 0x000000u) << "the upper arrow's black inside";
    EXPECT_EQ(surface->pixel(0, mid), getSysColor(COLOR_3DLIGHT)) << "raised edge of the lower half";
    // Pressing the lower half sinks only that half; the upper half keeps its raised edge.
    mouse(WM_LBUTTONDOWN, lower());
    processMessages();
    EXPECT_EQ(surface->pixel(0, mid), getSysColor(COLOR_3DSHADOW)) << "the pressed half is sunken";
    EXPECT_EQ(surface->pixel(0, 0), getSysColor(COLOR_3DLIGHT));
    mouse(WM_LBUTTONUP, lower());
    processMessages();
    EXPECT_EQ(surface->pixel(0, mid), getSysColor(COLOR_3DLIGHT));
}

// ---- Colour button ----

TEST_F(PageTest, ColourButtonConstruction)
{
    // The constructor writes the initial colour into the bound variable, so `colour` no longer
    // holds its default of 0.
    EXPECT_EQ(page.colour, 0x123456u) << "the initial colour goes into the owner's variable at once";
    EXPECT_EQ(page.plainColourButton.colour(), 0x80FF80u) << "own colour without a variable";
    uint32_t kept = 0x445566;
    // Without an initial colour, the variable keeps its value and the button shows it.
    CColorButton noInitial(&kept);
    EXPECT_EQ(kept, 0x445566u);
    EXPECT_EQ(noInitial.colour(), 0x445566u);
}

TEST_F(PageTest, ColourButtonPaintsItsColourAndFocusFrame)
{
    CColorButton& button = page.plainColourButton;
    button.invalidate(true);
    processMessages();
    const Surface* surface = button.surface();
    ASSERT_NE(surface, nullptr);
    const Rect client = button.clientRect();
    EXPECT_EQ(surface->pixel(1, 1), 0x80FF80u);
    EXPECT_EQ(surface->pixel(3, 3), 0x80FF80u) << "no frame without the focus";

    button.setFocus();
    button.invalidate(true);
    processMessages();
    // The focus frame halves each channel of 0x80FF80 to give 0x407F40; pixels 2 and 4 keep the
    // fill colour, so the frame is a one-pixel ring 3 pixels inside the edge.
    EXPECT_EQ(surface->pixel(3, 3), 0x407F40u) << "darker frame on a light colour";
    EXPECT_EQ(surface->pixel(client.right - 4, client.bottom - 4), 0x407F40u);
    EXPECT_EQ(surface->pixel(4, 4), 0x80FF80u);
    EXPECT_EQ(surface->pixel(2, 2), 0x80FF80u);
}

TEST_F(PageTest, DisabledColourButtonShowsTheFaceInARaisedFrame)
{
    CColorButton& button = page.colourButton;
    button.enableWindow(false);
    button.invalidate(true);
    processMessages();
    const Surface* surface = button.surface();
    ASSERT_NE(surface, nullptr);
    const Rect client = button.clientRect();
    // When disabled, the button shows the button face inside a raised frame, with a highlight at
    // the top left and a shadow at the bottom right.
    EXPECT_EQ(surface->pixel(0, 0), getSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(surface->pixel(client.right - 1, client.bottom - 1), getSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(surface->pixel(client.width() / 2, client.height() / 2), getSysColor(COLOR_BTNFACE));
}

TEST_F(PageTest, ColourDialogScriptedOkAndCancel)
{
    // The script answers colour requests in order: the first with blue (OK), the second with
    // nullopt (cancel); each request is recorded.
    ScriptedInteraction script;
    script.colourAnswers.push_back(0x0000FF);
    script.colourAnswers.push_back(std::nullopt);
    EXPECT_TRUE(page.colourButton.chooseColour());
    ASSERT_EQ(script.colourRequests.size(), 1u);
    EXPECT_EQ(script.colourRequests[0].initialColour, 0x123456u) << "opened on the shown colour";
    EXPECT_EQ(script.colourRequests[0].flags, CC_RGBINIT | CC_FULLOPEN);
    EXPECT_EQ(script.colourRequests[0].owner, WindowHandle::None) << "owned by the main window";
    EXPECT_EQ(page.colour, 0x0000FFu);
    processMessages();
    EXPECT_EQ(page.colourButton.surface()->pixel(1, 1), 0x0000FFu) << "repainted at once";

    // On cancel, chooseColour returns false and the bound variable keeps the colour chosen before.
    EXPECT_FALSE(page.colourButton.chooseColour()) << "cancel";
    EXPECT_EQ(page.colour, 0x0000FFu);
}

} // namespace
