// What a control's own object does with the notifications it sends its dialog, and the background
// colour the program gives an edit.
#include "PlatformTestApplication.h"

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/InputSimulation.h"
#include "platform/qt/WindowState.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace platform;

namespace
{

// Ids of the two edits; only the taking edit is subclassed, so the passing edit is a plain edit.
constexpr int32_t takingId = 201;
constexpr int32_t passingId = 202;

// A dialog that records the notifications its onCommand hears.
struct RecordingDialog : Dialog
{
    // Records every command, then hands it on to Dialog's own handling.
    bool onCommand(uint32_t id, uint32_t code, WindowHandle control) override
    {
        heard.push_back({id, code});
        return Dialog::onCommand(id, code, control);
    }
    std::vector<std::pair<uint32_t, uint32_t>> heard;
};

// An edit whose object takes its own changes and lets its focus notifications pass.
struct TakingEdit : Edit
{
    // Taking EN_CHANGE (returning true) keeps it from the dialog; every other code is returned
    // false and reaches the dialog.
    bool onReflectedCommand(uint32_t code) override
    {
        offered.push_back(code);
        return code == EN_CHANGE;
    }
    std::vector<uint32_t> offered;
};

DialogTemplate twoEdits()
{
    return dialogTemplateOf({0, 0, 160, 60}, WS_CHILD | WS_VISIBLE | DS_SETFONT, "",
                            {controlItem("Edit", takingId, {5, 5, 70, 12}, WS_BORDER | WS_TABSTOP),
                             controlItem("Edit", passingId, {5, 25, 70, 12}, WS_BORDER | WS_TABSTOP)});
}

class ControlReflection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog is created inside top, and only then can the taking edit be subclassed by its
        // id; processing messages lets the creation notifications settle.
        ASSERT_TRUE(top.create("Window", "reflection", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 400, 250}, nullptr));
        ASSERT_TRUE(dialog.createIndirect(twoEdits(), &top, moduleContaining(reinterpret_cast<const void*>(&twoEdits))));
        ASSERT_TRUE(taking.subclassDlgItem(takingId, &dialog));
        platformApplication().processMessages();
    }
    void TearDown() override { top.destroyWindow(); }

    Application& application = platformApplication();
    Window top;
    RecordingDialog dialog;
    TakingEdit taking;
};

TEST_F(ControlReflection, AControlHearsItsNotificationFirstAndWhatItTakesTheDialogNeverSees)
{
    Window& passing = *dialog.dlgItem(passingId);
    passing.setFocus();
    application.processMessages();
    // The records are cleared after the first focus move, so only the steps below are compared.
    taking.offered.clear();
    dialog.heard.clear();
    taking.setFocus();
    simulateTyping(taking.handle(), "7");
    passing.setFocus();
    simulateTyping(passing.handle(), "8");
    application.processMessages();

    // The taking edit is offered its focus gain, its change and its focus loss; the dialog hears
    // all five notifications except that change.
    EXPECT_EQ(taking.offered, (std::vector<uint32_t>{EN_SETFOCUS, EN_CHANGE, EN_KILLFOCUS}));
    const std::vector<std::pair<uint32_t, uint32_t>> heard = {{passingId, EN_KILLFOCUS}, {takingId, EN_SETFOCUS},
                                                                {takingId, EN_KILLFOCUS}, {passingId, EN_SETFOCUS},
                                                                {passingId, EN_CHANGE}};
    EXPECT_EQ(dialog.heard, heard) << "the taken change is not heard; a plain edit's notifications all are";
}

TEST_F(ControlReflection, AnEditShowsTheBackgroundTheProgramGivesItAndItsOwnAgain)
{
    Edit& edit = taking;
    // The pixel is read six pixels in from the right edge at mid height, inside the border and
    // clear of any text.
    const auto middle = [&] {
        const QImage image = edit.state()->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb pixel = image.pixel(image.width() - 6, image.height() / 2);
        return rgb(static_cast<uint8_t>(qRed(pixel)), static_cast<uint8_t>(qGreen(pixel)),
                   static_cast<uint8_t>(qBlue(pixel)));
    };
    const ColorRef own = middle();
    const ColorRef pale = 0xC8C8FF;
    // setBackgroundColour answers the colour in effect before the call; setting CLR_DEFAULT brings
    // back the edit's own colour.
    EXPECT_EQ(edit.setBackgroundColour(pale), own) << "answers the colour shown before";
    EXPECT_EQ(middle(), pale);
    EXPECT_EQ(edit.setBackgroundColour(CLR_DEFAULT), pale);
    EXPECT_EQ(middle(), own);
}

} // namespace
