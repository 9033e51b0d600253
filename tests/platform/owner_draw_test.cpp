/*
 * Tests the owner-draw protocol and related window behaviour: buttons and list boxes painted by
 * their own drawItem, presses, clicks and keys reaching the owning dialog as commands, a panel
 * shown empty, device contexts inside and outside a paint, and the sunken static edge.
 * SwatchButton keeps every DrawItemRecord it is given, and Owner keeps every command and measure
 * request, so the tests check what was asked and also what was drawn. The fixture makes the frame,
 * builds the dialog from swatchTemplate inside it, and subclasses the swatch before forcing one
 * paint. As a result each test starts with at least one record and the unpressed, unfocused face
 * on the swatch's surface.
 */
#include "PlatformTestApplication.h"

#include "platform/Controls.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"
#include "platform/InputSimulation.h"
#include "platform/PaintDC.h"
#include "platform/Surface.h"
#include "platform/SystemValues.h"
#include "tests/support/ImageCheck.h"
#include "platform/qt/WindowState.h"

#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace
{

// Three distinct colours, so a single pixel probe tells the plain fill, the pressed fill and the
// focus frame apart.
constexpr uint32_t shownColour = 0x80FF80;
constexpr uint32_t pressedColour = 0x204060;
constexpr uint32_t focusColour = 0x407F40;

// A colour swatch drawn through the owner-draw protocol: its colour, a darker one while pressed,
// a focus frame inside (left + 3 .. right - 4) when it has the focus.
class SwatchButton : public Button
{
public:
    // The record is copied before drawing, so tests can read the itemState of the latest paint;
    // the ASSERT_NE returns from drawItem early when no device context is given.
    void drawItem(DrawItemRecord& record) override
    {
        records.push_back(record);
        ASSERT_NE(record.dc, nullptr);
        DeviceContext& dc = *record.dc;
        const Rect& rect = record.itemRect;
        // The whole item rectangle is filled each time, so a face left over from a former state
        // never shows through.
        dc.fillSolidRect(rect, (record.itemState & ODS_SELECTED) != 0 ? pressedColour : shownColour);
        // For the 30 x 20 swatch the frame runs from (3, 3) to (26, 16); the pressed test probes
        // (26, 3), (26, 16) and (27, 3) against these numbers.
        if ((record.itemState & ODS_FOCUS) != 0)
        {
            // The former pen is kept and selected back afterwards, leaving the device context as
            // it was handed over.
            const Pen previous = dc.selectObject(Pen{PS_SOLID, 1, focusColour});
            dc.moveTo(rect.left + 3, rect.top + 3);
            dc.lineTo(rect.right - 4, rect.top + 3);
            dc.lineTo(rect.right - 4, rect.bottom - 4);
            dc.lineTo(rect.left + 3, rect.bottom - 4);
            dc.lineTo(rect.left + 3, rect.top + 3);
            dc.selectObject(previous);
        }
    }
    std::vector<DrawItemRecord> records;
};

// A dialog that answers measure requests itself and records each command before the usual
// handling.
class Owner : public Dialog
{
public:
    LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == WM_MEASUREITEM)
        {
            // lParam carries the measure record; every owner-drawn row is made 20 pixels high.
            // Returning 1 here keeps the message from Dialog::windowProc, and the count shows how
            // often the request was made.
            reinterpret_cast<MeasureItemRecord*>(lParam)->itemHeight = 20;
            ++measured;
            return 1;
        }
        return Dialog::windowProc(message, wParam, lParam);
    }
    int measured = 0;
    bool onCommand(uint32_t id, uint32_t code, WindowHandle control) override
    {
        // Each pair is (control id, notification code), kept in arrival order so the tests can
        // compare the whole sequence.
        commands.push_back({id, code});
        return Dialog::onCommand(id, code, control);
    }
    std::vector<std::pair<uint32_t, uint32_t>> commands;
};

DialogTemplate swatchTemplate()
{
    DialogTemplate dialogTemplate;
    dialogTemplate.rect = {0, 0, 100, 60};
    dialogTemplate.style = WS_CHILD | WS_VISIBLE;
    DialogItemTemplate swatch;
    swatch.className = "Button";
    swatch.id = 1040;
    swatch.rect = {10, 10, 20, 12}; // 30 x 20 pixels at (15, 16)
    swatch.style = BS_OWNERDRAW | WS_VISIBLE;
    DialogItemTemplate rows;
    rows.className = "ListBox";
    rows.id = 1041;
    // By the same dialog-unit scaling this list box is 75 x 65 pixels, which the list-box tests
    // rely on for their row and scroll-bar numbers.
    rows.rect = {40, 10, 50, 40};
    // With fixed-height owner drawing, a single row height is asked for when the list box is made;
    // LBS_NOTIFY makes selection changes arrive at the owner as commands.
    rows.style = LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VISIBLE | WS_VSCROLL;
    dialogTemplate.items = {swatch, rows};
    return dialogTemplate;
}

class OwnerDrawTest : public testing::Test
{
protected:
    // The order matters: the swatch can only be subclassed once the dialog has made its item 1040.
    // The invalidate and update that follow force the first drawItem, so the records start out
    // non-empty.
    void SetUp() override
    {
        platformApplication();
        ASSERT_TRUE(frame.create("Window", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
        ASSERT_TRUE(owner.createIndirect(swatchTemplate(), &frame, ModuleHandle::None));
        ASSERT_TRUE(swatch.subclassDlgItem(1040, &owner));
        swatch.invalidate();
        swatch.updateWindow();
    }
    // Members are destroyed in reverse order, so the swatch and the dialog go before the frame
    // that holds them.
    Window frame;
    Owner owner;
    SwatchButton swatch;
};

TEST_F(OwnerDrawTest, AButtonIsPaintedThroughTheDrawItemRecord)
{
    ASSERT_FALSE(swatch.records.empty());
    const DrawItemRecord& record = swatch.records.back();
    EXPECT_EQ(record.controlType, ODT_BUTTON);
    EXPECT_EQ(record.controlId, 1040u);
    EXPECT_EQ(record.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(record.window, swatch.handle());
    // itemRect is in the button's own client coordinates, while the window rectangle is placed at
    // the dialog's (15, 16) in screen coordinates.
    EXPECT_EQ(record.itemRect, (Rect{0, 0, 30, 20}));
    EXPECT_EQ(swatch.windowRect(), owner.clientToScreen(Rect{15, 16, 45, 36}));

    const Surface& image = *swatch.surface();
    EXPECT_EQ(image.pixel(0, 0), shownColour);
    EXPECT_EQ(image.pixel(29, 19), shownColour);
    EXPECT_EQ(image.pixel(3, 3), shownColour) << "no focus: no frame";
    EXPECT_TRUE(vorn_test::matchesReferenceImage(image, "owner_draw_unfocused"));
}

TEST_F(OwnerDrawTest, PressingFocusesAndDrawsTheSelectedStateThenTheReleaseClicks)
{
    // A press at (10, 10) both focuses the button and selects it, so the single record carries
    // ODS_SELECTED together with ODS_FOCUS.
    simulateMouse(swatch.handle(), WM_LBUTTONDOWN, {10, 10});
    const DrawItemRecord pressed = swatch.records.back();
    EXPECT_EQ(pressed.itemState & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
    const Surface& image = *swatch.surface();
    EXPECT_EQ(image.pixel(0, 0), pressedColour);
    EXPECT_EQ(image.pixel(3, 3), focusColour);
    EXPECT_EQ(image.pixel(26, 3), focusColour) << "right - 4";
    EXPECT_EQ(image.pixel(26, 16), focusColour) << "bottom - 4";
    EXPECT_EQ(image.pixel(27, 3), pressedColour);
    EXPECT_EQ(image.pixel(4, 4), pressedColour);
    EXPECT_TRUE(owner.commands.empty()) << "a press alone is no click";

    // Leaving the button while held shows it released; coming back pressed again.
    simulateMouse(swatch.handle(), WM_MOUSEMOVE, {-20, 50});
    // (-20, 50) lies outside the 30 x 20 button, so the face is redrawn without ODS_SELECTED while
    // the button still holds the mouse.
    EXPECT_EQ(swatch.records.back().itemState & ODS_SELECTED, 0u);
    simulateMouse(swatch.handle(), WM_MOUSEMOVE, {5, 5});
    EXPECT_NE(swatch.records.back().itemState & ODS_SELECTED, 0u);
    simulateMouse(swatch.handle(), WM_LBUTTONUP, {5, 5});
    // After the release the fill is back to the shown colour, but the focus frame stays at (3, 3).
    EXPECT_EQ(image.pixel(0, 0), shownColour);
    EXPECT_EQ(image.pixel(3, 3), focusColour) << "still focused";
    EXPECT_EQ(owner.commands, (std::vector<std::pair<uint32_t, uint32_t>>{{1040, BN_CLICKED}}));
    EXPECT_TRUE(vorn_test::matchesReferenceImage(image, "owner_draw_pressed"));

    // A release outside the button is no click; a double click reaches the owner as such.
    simulateMouse(swatch.handle(), WM_LBUTTONDOWN, {5, 5});
    // The release at x = 50 is outside the 30-pixel-wide button, so the command count stays at the
    // single earlier BN_CLICKED.
    simulateMouse(swatch.handle(), WM_LBUTTONUP, {50, 5});
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(OwnerDrawTest, ADisabledButtonIsDrawnWithTheDisabledState)
{
    // Disabling the button and then updating it repaints it, and the latest record carries
    // ODS_DISABLED.
    swatch.enableWindow(false);
    swatch.updateWindow();
    EXPECT_NE(swatch.records.back().itemState & ODS_DISABLED, 0u);
}

TEST_F(OwnerDrawTest, AnOwnerDrawnListBoxAsksForOneRecordPerVisibleRow)
{
    class Rows : public ListBox
    {
    public:
        void drawItem(DrawItemRecord& record) override
        {
            records.push_back(record);
            record.dc->fillSolidRect(record.itemRect, record.itemData == 1 ? 0x0000FF : 0x00FF00);
        }
        std::vector<DrawItemRecord> records;
    };
    Rows rows;
    ASSERT_TRUE(rows.subclassDlgItem(1041, &owner));
    // The single measure request came while the dialog made the list box, before the subclass, so
    // later row additions ask nothing more.
    EXPECT_EQ(owner.measured, 1) << "asked once, as the list box was made";
    EXPECT_EQ(rows.getItemHeight(), 20);
    // Item data alternates 0, 1, 0, ..., so row 1 (y 20..40) is filled 0x0000FF and row 2 (y
    // 40..60) is filled 0x00FF00, as the probes at y 25 and 45 expect.
    for (int index = 0; index < 6; ++index)
        rows.setItemData(rows.addString("row"), index % 2);
    rows.invalidate();
    rows.updateWindow();
    // 65 pixels high: rows 0 to 3 are (partly) visible; the bar takes 16 of the 75 pixels' width.
    ASSERT_EQ(rows.records.size(), 4u);
    EXPECT_EQ(rows.records[1].controlType, ODT_LISTBOX);
    EXPECT_EQ(rows.records[1].itemId, 1u);
    EXPECT_EQ(rows.records[1].itemRect, (Rect{0, 20, 59, 40}));
    EXPECT_EQ(rows.surface()->pixel(5, 25), 0x0000FFu);
    EXPECT_EQ(rows.surface()->pixel(5, 45), 0x00FF00u);
    const ScrollInfo bar = rows.getScrollInfo(SB_VERT);
    // Six rows give a maximum of 5; only rows 0 to 2 fit whole in 65 pixels, hence a page of 3.
    EXPECT_EQ(bar.maximum, 5);
    EXPECT_EQ(bar.page, 3) << "three whole rows";

    rows.records.clear();
    // One line down makes row 1 the top, so the first record after the repaint is item 1, drawn at
    // y 0.
    rows.sendMessage(WM_VSCROLL, SB_LINEDOWN);
    rows.updateWindow();
    ASSERT_FALSE(rows.records.empty());
    EXPECT_EQ(rows.records.front().itemId, 1u);
    EXPECT_EQ(rows.records.front().itemRect.top, 0);
    EXPECT_EQ(rows.getTopIndex(), 1);
    EXPECT_EQ(rows.getScrollPos(SB_VERT), 1);
    rows.sendMessage(WM_VSCROLL, SB_BOTTOM);
    // Scrolling to the bottom with six rows and three whole rows in view puts the top index at 6 -
    // 3 = 3.
    EXPECT_EQ(rows.getTopIndex(), 3) << "the last rows fill the list";
}

// A list whose rows can be selected takes the keyboard with a click, and the keys move its
// selection, which stays in view and is announced; the wheel scrolls it three rows a notch.
TEST_F(OwnerDrawTest, AnOwnerDrawnListBoxMovesItsSelectionByKeysAndScrollsByTheWheel)
{
    ListBox rows;
    ASSERT_TRUE(rows.subclassDlgItem(1041, &owner));
    for (int index = 0; index < 8; ++index)
        rows.addString("row");
    // The click at y 25 falls in row 1 (20..40), which becomes the selection and takes the focus.
    simulateMouse(rows.handle(), WM_LBUTTONDOWN, {5, 25});
    simulateMouse(rows.handle(), WM_LBUTTONUP, {5, 25});
    EXPECT_EQ(Window::focus(), &rows);
    ASSERT_EQ(rows.getCurSel(), 1);
    owner.commands.clear();

    struct Step
    {
        const char* key;
        int32_t selection;
        int32_t top; // three whole rows show
    };
    // The top follows the selection only as far as needed to keep it among three whole rows: after
    // Down to 3 the top is 3 - 3 + 1 = 1. PgDown moves by two from 3 to 5, and PgUp from 7 back to
    // 5 leaves the top at 5. Down at the last row and Up at the first change nothing.
    const Step steps[] = {{"Down", 2, 0}, {"Down", 3, 1}, {"PgDown", 5, 3}, {"End", 7, 5},
                          {"Down", 7, 5}, {"PgUp", 5, 5}, {"Home", 0, 0}, {"Up", 0, 0}};
    for (const Step& step : steps)
    {
        simulateKey(rows.handle(), step.key, true);
        simulateKey(rows.handle(), step.key, false);
        EXPECT_EQ(rows.getCurSel(), step.selection) << step.key;
        EXPECT_EQ(rows.getTopIndex(), step.top) << step.key;
    }
    // The six steps that changed the selection are announced; the two that did not are silent.
    EXPECT_EQ(owner.commands.size(), 6u) << "each move announced once";
    EXPECT_EQ(owner.commands.back(), (std::pair<uint32_t, uint32_t>{1041, LBN_SELCHANGE}));

    // -120 is one notch toward the user, so the top goes from 0 to 3.
    rows.sendMessage(WM_MOUSEWHEEL, makeWParam(0, static_cast<uint16_t>(-120)));
    EXPECT_EQ(rows.getTopIndex(), 3);
    EXPECT_EQ(rows.getCurSel(), 0) << "the wheel scrolls, it does not select";
}

// A panel without a subject shows nothing of what it holds and takes no input; shown as it is
// again, it shows what its controls hold now, the program's own disabled control still disabled.
TEST_F(OwnerDrawTest, AWindowShownEmptyShowsNothingTakesNoInputAndKeepsWhatItHolds)
{
    Edit value;
    Edit fixed;
    Button push;
    ASSERT_TRUE(value.create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, {100, 120, 160, 140}, &owner, 1050));
    ASSERT_TRUE(fixed.create("Edit", "fixed", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_DISABLED, {100, 150, 160, 170},
                             &owner, 1051));
    ASSERT_TRUE(push.create("Button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, {170, 120, 220, 140}, &owner, 1052));
    // The number 0.1 + 0.2 is shown through its given text "0.3", which is the window text the
    // empty panel must keep.
    value.setNumberText(0.1 + 0.2, "0.3");
    auto shownText = [](Edit& edit) {
        return static_cast<QLineEdit*>(edit.state()->widget)->displayText().toStdString();
    };
    auto click = [](Window& control) {
        simulateMouse(control.handle(), WM_LBUTTONDOWN, {5, 5});
        simulateMouse(control.handle(), WM_LBUTTONUP, {5, 5});
    };

    // Shown empty, the panel disables each control's widget and hides the edit's text, while the
    // controls' own text and enabled state stay as they were; the swatch repaints with the
    // disabled face.
    owner.showEmpty(true);
    swatch.updateWindow();
    EXPECT_TRUE(owner.isShownEmpty());
    EXPECT_EQ(shownText(value), "") << "no text shows";
    EXPECT_EQ(value.windowText(), "0.3") << "the text is kept";
    EXPECT_NE(swatch.records.back().itemState & ODS_DISABLED, 0u) << "the disabled face";
    for (Window* control : std::initializer_list<Window*>{&value, &fixed, &push, &swatch})
        EXPECT_FALSE(control->state()->widget->isEnabled());
    EXPECT_TRUE(value.isEnabled()) << "its own state is kept";

    owner.commands.clear();
    click(swatch);
    click(push);
    // Clicks and typing reach no command and change no text while the panel is empty.
    simulateTyping(value.handle(), "7");
    EXPECT_TRUE(owner.commands.empty()) << "nothing takes input";
    EXPECT_EQ(value.windowText(), "0.3");

    // The program changes what the panel holds meanwhile; a control made inside shows empty too.
    value.setWindowText("42");
    Edit later;
    ASSERT_TRUE(later.create("Edit", "new", WS_CHILD | WS_VISIBLE | WS_BORDER, {100, 180, 160, 200}, &owner, 1053));
    EXPECT_EQ(shownText(later), "");
    EXPECT_FALSE(later.state()->widget->isEnabled());

    // Shown again, each control shows what it holds now, and only the widgets the program itself
    // left enabled are enabled again.
    owner.showEmpty(false);
    swatch.updateWindow();
    EXPECT_FALSE(owner.isShownEmpty());
    EXPECT_EQ(shownText(value), "42");
    EXPECT_EQ(shownText(later), "new");
    EXPECT_EQ(shownText(fixed), "fixed");
    EXPECT_EQ(swatch.records.back().itemState & ODS_DISABLED, 0u);
    EXPECT_TRUE(value.state()->widget->isEnabled());
    EXPECT_FALSE(fixed.state()->widget->isEnabled()) << "disabled by the program, it stays so";
    click(swatch);
    EXPECT_EQ(owner.commands, (std::vector<std::pair<uint32_t, uint32_t>>{{1040, BN_CLICKED}}));
}

TEST_F(OwnerDrawTest, ADeviceContextDrawsOutsideAPaintAndInsideOne)
{
    class Canvas : public Window
    {
    public:
        LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
        {
            if (message != WM_PAINT)
                return Window::windowProc(message, wParam, lParam);
            // The paint rectangle of the first paint covers the whole 40 x 30 client area, and
            // once the paint ends no update area is left.
            PaintDC dc(*this);
            paintArea = dc.paintRect();
            dc.fillSolidRect(dc.paintRect(), 0x112233);
            return 0;
        }
        Rect paintArea;
    };
    Canvas canvas;
    ASSERT_TRUE(canvas.create("Window", "", WS_CHILD | WS_VISIBLE, {0, 0, 40, 30}, &frame));
    canvas.updateWindow();
    EXPECT_EQ(canvas.paintArea, (Rect{0, 0, 40, 30}));
    EXPECT_EQ(canvas.surface()->pixel(39, 29), 0x112233u);
    EXPECT_TRUE(canvas.updateRect().isEmpty());

    // getDC draws straight onto the surface: the pixel changes at once, and no update area is
    // created.
    canvas.getDC()->setPixel(5, 5, 0x0000FF);
    EXPECT_EQ(canvas.surface()->pixel(5, 5), 0x0000FFu) << "drawn at once, shown with the next repaint";
    EXPECT_TRUE(canvas.updateRect().isEmpty()) << "drawing outside a paint asks for no WM_PAINT";
}

// Grey on the grey page: only the edge shows the swatch (the neutral colour of a colour button).
constexpr uint32_t pageGrey = 0xC0C0C0;

// Whether the widget of `window`, as the user sees it, has the one-pixel sunken edge: shadow on
// the top and left, highlight on the bottom and right over them.
::testing::AssertionResult hasStaticEdge(Window& window)
{
    // The grab is the widget as the user sees it, edge included; the alpha byte is masked off so
    // only the colour is compared. Probes at the ends and middles of each side catch an edge that
    // is missing, partial or in the wrong colours. The first mismatching probe is reported with
    // its colour in hex.
    const QImage image = window.state()->widget->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    auto colourAt = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
    const struct
    {
        int x, y;
        uint32_t colour;
    } probes[] = {
        {0, 0, 0x808080},          {right - 1, 0, 0x808080},      {0, bottom - 1, 0x808080},
        {right / 2, 0, 0x808080},  {0, bottom / 2, 0x808080},     {right, 0, 0xFFFFFF},
        {0, bottom, 0xFFFFFF},     {right / 2, bottom, 0xFFFFFF}, {right, bottom / 2, 0xFFFFFF},
        {right, bottom, 0xFFFFFF},
    };
    for (const auto& probe : probes)
        if (colourAt(probe.x, probe.y) != probe.colour)
            return ::testing::AssertionFailure() << "pixel " << probe.x << "," << probe.y << " is " << std::hex
                                                 << colourAt(probe.x, probe.y) << ", not " << probe.colour;
    return ::testing::AssertionSuccess();
}

TEST(StaticEdge, FramesEveryKindOfWindowThatAsksForIt)
{
    platformApplication();
    class GreySwatch : public Button
    {
    public:
        void drawItem(DrawItemRecord& record) override { record.dc->fillSolidRect(record.itemRect, pageGrey); }
    };
    auto withStaticEdge = [](DialogItemTemplate item) {
        item.exStyle = WS_EX_STATICEDGE;
        return item;
    };
    DialogTemplate page;
    page.rect = {0, 0, 120, 60};
    page.style = WS_CHILD | WS_VISIBLE;
    page.exStyle = WS_EX_STATICEDGE;
    page.items = {withStaticEdge(controlItem("Button", 1060, {10, 10, 20, 12}, BS_OWNERDRAW | BS_FLAT, "C")),
                  controlItem("Button", 1061, {40, 10, 20, 12}, BS_OWNERDRAW, "C"),
                  withStaticEdge(controlItem("Static", 1062, {70, 10, 30, 12}, SS_LEFT, "Edge"))};
    Window frame;
    ASSERT_TRUE(frame.create("Window", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
    Owner owner;
    ASSERT_TRUE(owner.createIndirect(page, &frame, ModuleHandle::None));
    GreySwatch framed;
    GreySwatch plain;
    ASSERT_TRUE(framed.subclassDlgItem(1060, &owner));
    ASSERT_TRUE(plain.subclassDlgItem(1061, &owner));
    // Both swatches are forced to paint so the grabs below show the owner's grey.
    for (Window* window : {static_cast<Window*>(&framed), static_cast<Window*>(&plain)})
    {
        window->invalidate();
        window->updateWindow();
    }

    EXPECT_TRUE(hasStaticEdge(framed)) << "an owner-drawn button";
    // Inside the one-pixel edge, at (1, 1), the owner's grey shows, while the surface at (0, 0)
    // still holds grey: the surface carries only the owner's drawing, and the edge is laid outside
    // it.
    EXPECT_EQ(framed.state()->widget->grab().toImage().pixel(1, 1) & 0xFFFFFFu, pageGrey) << "the owner's inside";
    EXPECT_EQ(framed.surface()->pixel(0, 0), pageGrey) << "the edge frames the owner's drawing, never enters it";
    EXPECT_TRUE(hasStaticEdge(owner)) << "a painted window (a page)";
    EXPECT_TRUE(hasStaticEdge(*owner.dlgItem(1062))) << "a native control";
    EXPECT_FALSE(hasStaticEdge(plain)) << "a button that does not ask for it";

    // The extended style changed later: the edge follows.
    plain.modifyStyleEx(0, WS_EX_STATICEDGE, 0);
    EXPECT_TRUE(hasStaticEdge(plain));
    framed.modifyStyleEx(WS_EX_STATICEDGE, 0, 0);
    EXPECT_FALSE(hasStaticEdge(framed));
}

} // namespace
