// The cross-section and material pagettes in their pagette columns, driven as a user drives them:
// typing, spinning, ticking, choosing a shape and a colour; what they change in the model and in
// the members that use it, what they announce and what they show.

#include "Lumbra/CrossSectionShapes.h"
#include "Lumbra/LumbraPlugins.h"
#include "platform/InputSimulation.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "plugins/PluginManager.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/lumbra/SectionPagesColumn.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/platform/PlatformTestApplication.h"
#include "tests/support/HeldLock.h"
#include "uikit/NumberField.h"
#include "uikit/TextEntry.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <thread>

using namespace lumbra;
using Properties = CPageCrossSectionProperties;
using ShapePage = CPageCrossSectionShapeProperties;

namespace
{

// The shapes a test can put on the section "Box". None leaves it without a shape, which shapeOf
// turns into a null shape pointer.
enum class ShapeKind
{
    None,
    HBeam,
    Rectangle,
    Tube
};

// Gives the text the tests compare with the shape list's selection and with SECTION_PAGES_SHAPE;
// None and any other value fall to "no shape".
const char* nameOf(ShapeKind kind)
{
    switch (kind)
    {
    case ShapeKind::HBeam:
        return "HBeam";
    case ShapeKind::Rectangle:
        return "Rectangle";
    case ShapeKind::Tube:
        return "Tube";
    default:
        return "no shape";
    }
}

// The section value rows of the properties page.
enum Row
{
    // These values are used as indexes into Properties::editIds and the spinner rows, and into the
    // values array of the spin test, so their order Area, Ix, Iy, Ixy, J must match those rows.
    Area,
    Ix,
    Iy,
    Ixy,
    J
};

// The notices of "CRSCH" and "MATCH" as they were sent (the record lives only while it is sent).
class NoticeLog
{
public:
    // One notice as recorded. The object and changedValue are copied out of the payload, so they
    // can still be checked after the sender's record is gone.
    struct Heard
    {
        std::string channel;
        bool wholeList; // a null payload
        VornBaseObject* object;
        const void* changedValue;
    };

    // Listens on both channels, so notices about cross-sections and materials land in one list in
    // the order they were sent. Each entry keeps its channel name to tell the two apart.
    explicit NoticeLog(MAI& mai)
    {
        for (const char* channel : {Channel::CrossSectionsChanged, Channel::MaterialsChanged})
        {
            // Each listener lives behind a unique_ptr, so the address handed to the registry stays
            // the same while the vector grows.
            listeners.push_back(std::make_unique<Listener>(*this, channel));
            mai.notifierRegistry.addListener(channel, listeners.back().get());
        }
    }
    // Tests call this after their setup has selected a section, so only the notices caused by the
    // action under test remain in the log.
    void clear() { notices.clear(); }
    // How many notices named that value.
    int naming(const void* changedValue) const
    {
        // Counts by address: a test passes the address of a value in the model, such as
        // box->valueAddress(...) or &box->shape. Only notices whose changedValue is that same
        // address are counted, so a null argument counts the notices that name no single value.
        return static_cast<int>(std::count_if(notices.begin(), notices.end(),
                                              [&](const Heard& heard) { return heard.changedValue == changedValue; }));
    }

    std::vector<Heard> notices;

private:
    // Forwards each notify call from the registry to the owning log, stamped with the channel the
    // listener was registered for.
    struct Listener : NotifierListener
    {
        Listener(NoticeLog& log, const char* channel) : log(log), channel(channel) {}
        void notify(void* payload) override
        {
            // A null payload stands for a change of the list as a whole. It is then recorded with
            // wholeList true and with a null object and changedValue.
            const auto* notice = static_cast<const ObjectChangeNotice*>(payload);
            log.notices.push_back({channel, notice == nullptr, notice ? notice->object : nullptr,
                                   notice ? notice->changedValue : nullptr});
        }
        NoticeLog& log;
        std::string channel;
    };
    std::vector<std::unique_ptr<Listener>> listeners;
};

// The fixture builds three shapes filed in a registry, the pagettes in their columns, and a log of
// every notice sent on the two channels. The model with "Box", "Steel" and the members comes from
// the base fixture.
class SectionPages : public LumbraCommandTest
{
protected:
    void SetUp() override
    {
        // Brought up before any window is made, since the column creates real dialogs.
        platformApplication();
        // The shape type is registered before the shapes are filed under it.
        registry.addPluginType(&mai.pluginLists.shapes, "Shape", nullptr);
        // Filed as the library files them: the list reads Tube, Rectangle, HBeam.
        for (VornPluginShape* shape : {static_cast<VornPluginShape*>(&hBeam), static_cast<VornPluginShape*>(&rectangle),
                                       static_cast<VornPluginShape*>(&tube)})
        {
            // Each shape gets the application object before it is filed.
            shape->mai = &mai;
            registry.addPlugin(shape);
        }
        // The column is made only after the shapes are filed, so the shape list it builds holds
        // all three. processMessages then lets the new windows handle their start-up messages
        // before a test runs.
        column = std::make_unique<SectionPagesColumn>(mai);
        ASSERT_TRUE(column->create());
        processMessages();
    }
    void TearDown() override
    {
        // The column goes first, and its pending messages are handled while the registry and the
        // shapes it refers to still exist.
        column.reset();
        processMessages();
    }

    // Maps a ShapeKind to the fixture's shape object; None gives null.
    VornPluginShape* shapeOf(ShapeKind kind)
    {
        switch (kind)
        {
        case ShapeKind::HBeam:
            return &hBeam;
        case ShapeKind::Rectangle:
            return &rectangle;
        case ShapeKind::Tube:
            return &tube;
        default:
            return nullptr;
        }
    }

    // The shared model's section "Box", used by M1 and M2, built afresh by that shape from an
    // area of 0.01 and selected.
    VornCrossSection* selectBox(ShapeKind kind)
    {
        // Every call starts from the same state, whatever an earlier case left: no shape, area
        // 0.01, and all other values 0.
        VornCrossSection* box = model.named<VornCrossSection>("Box");
        box->shape = nullptr;
        box->setValues(0.01, 0, 0, 0, 0);
        // Worked: for Rectangle the shape makes a square of side 0.1 (0.1² = 0.01). For Tube it
        // makes a circle of extent about 0.1128379 (π·0.1128379²/4 ≈ 0.01). With None the section
        // keeps the values just set and no shape.
        if (VornPluginShape* shape = shapeOf(kind))
            shape->applyToCrossSection(box);
        column->selectSection(box);
        return box;
    }

    VornMaterial* selectSteel()
    {
        VornMaterial* steel = model.named<VornMaterial>("Steel");
        column->selectMaterial(steel);
        return steel;
    }

    // Text put into a page's field at once, as a paste puts it: one change the field hears.
    void type(platform::Dialog& page, int32_t editId, const std::string& text)
    {
        // pasteInto delivers the whole text as a single change, so a text like "1,5" is never seen
        // as its prefix "1". typeKeyByKey is used where the prefixes matter.
        pasteInto(*page.dlgItem(editId), text);
    }

    // A click in the spin button's upper or lower half.
    void spin(CDoubleSpinner& spinner, bool up)
    {
        // x = 4, with y = 3 from the top or 3 from the bottom, falls in the upper or lower half
        // for any spinner taller than 6 pixels. processMessages lets the spin's effects arrive
        // before the test reads them.
        const platform::Point at{4, up ? 3 : spinner.clientRect().height() - 3};
        platform::simulateMouse(spinner.handle(), platform::WM_LBUTTONDOWN, at, 0, 0);
        platform::simulateMouse(spinner.handle(), platform::WM_LBUTTONUP, at, 0, 0);
        processMessages();
    }

    // A press in the upper half dragged `pixelsUp` upward in one move, then released.
    void drag(CDoubleSpinner& spinner, int32_t pixelsUp)
    {
        // The press starts where an up click would, then makes a single move. For 10 pixels the J
        // test expects 1e-8·e^0.1, which is a factor of e^0.01 per pixel from the field's small
        // start value.
        const platform::Point start{4, 3};
        const platform::Point end{4, 3 - pixelsUp};
        platform::simulateMouse(spinner.handle(), platform::WM_LBUTTONDOWN, start, 0, 0);
        platform::simulateMouse(spinner.handle(), platform::WM_MOUSEMOVE, end, platform::MK_LBUTTON, 0);
        platform::simulateMouse(spinner.handle(), platform::WM_LBUTTONUP, end, 0, 0);
        processMessages();
    }

    void tick(ShapePage& page, int32_t row, bool ticked)
    {
        // The check state is set before the click command is sent, so the page's handler meets the
        // new state, as after a real click.
        page.checkDlgButton(ShapePage::checkId(row), ticked ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        page.onCommand(static_cast<uint32_t>(ShapePage::checkId(row)), platform::BN_CLICKED,
                       platform::WindowHandle::None);
    }

    static bool visible(platform::Dialog& page, int32_t id)
    {
        // Reads the control's own WS_VISIBLE style bit, so a row counts as shown even while its
        // page is folded or hidden.
        return (page.dlgItem(id)->style() & platform::WS_VISIBLE) != 0;
    }
    static bool enabled(platform::Dialog& page, int32_t id) { return page.dlgItem(id)->isEnabled(); }
    static bool readOnly(platform::Dialog& page, int32_t id)
    {
        // Read-only is the edit's ES_READONLY style, which is separate from being enabled:
        // computed values are read-only yet stay enabled.
        return (page.dlgItem(id)->style() & platform::ES_READONLY) != 0;
    }

    // The cached values of M1, which uses "Box" and "Steel", must follow them.
    void expectMemberFollows(const VornCrossSection* section, const VornMaterial* material)
    {
        // Worked with the defaults: area 0.01 and elasticity 2e11 give an inverse area of 100 and
        // an EA of 2e9. Density 7800 gives a half mass per length of 0.5·0.01·7800 = 39.
        const VornMember* member = model.named<VornMember>("M1");
        EXPECT_DOUBLE_EQ(member->getInverseArea(), 1.0 / section->getArea());
        EXPECT_DOUBLE_EQ(member->getEA(), material->getElasticity() * section->getArea());
        EXPECT_DOUBLE_EQ(member->getIx(), section->getIx());
        EXPECT_DOUBLE_EQ(member->getIy(), section->getIy());
        EXPECT_DOUBLE_EQ(member->getGJ(), material->getShearModulus() * section->getJ());
        EXPECT_DOUBLE_EQ(member->getHalfMassPerLength(), 0.5 * section->getArea() * material->getDensity());
    }

    // The registry owns the shapes it filed.
    PluginManager registry;
    // Allocated with new and handed to the registry in SetUp. The references stay usable for the
    // whole test because the registry keeps the objects.
    PluginShapeHBeam& hBeam = *new PluginShapeHBeam;
    PluginShapeRectangle& rectangle = *new PluginShapeRectangle;
    PluginShapeTube& tube = *new PluginShapeTube;
    std::unique_ptr<SectionPagesColumn> column;
    // Built during member initialisation, before SetUp runs, so it also hears the notices that
    // SetUp and the selections send; tests clear it before the action they check.
    NoticeLog log{mai};
};

// ---- layout ----

TEST_F(SectionPages, EachShapeLaysOutItsRowsAndThePagetteHeight)
{
    // One expected layout per shape: whether the shape computes the section values, how many
    // parameter rows it shows, and the pagette's height.
    struct Case
    {
        ShapeKind kind;
        bool computed; // the values are read-only, their spin buttons disabled
        int32_t rows; // parameter rows shown
        int32_t height;
    };
    // HBeam comes twice, so the change from Tube's six rows back to none is checked as well as the
    // first change.
    const Case cases[] = {
        {ShapeKind::Rectangle, true, 6, 168},
        {ShapeKind::HBeam, false, 0, 48},
        {ShapeKind::Tube, true, 6, 168},
        {ShapeKind::HBeam, false, 0, 48},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(nameOf(c.kind));
        selectBox(c.kind);
        // Lets the pagettes resize and move before their rectangles are read.
        processMessages();
        Properties& properties = column->properties();
        for (int32_t row = 0; row < Properties::rows; ++row)
        {
            // Computed values stay enabled but turn read-only; only their spin buttons are
            // disabled.
            EXPECT_TRUE(enabled(properties, Properties::editIds[static_cast<size_t>(row)]));
            EXPECT_EQ(readOnly(properties, Properties::editIds[static_cast<size_t>(row)]), c.computed);
            EXPECT_EQ(properties.spinner(row).isEnabled(), !c.computed);
        }
        EXPECT_EQ(properties.dlgItemText(Properties::shapeListId), nameOf(c.kind));

        ShapePage& page = column->shape();
        for (int32_t row = 0; row < ShapePage::rows; ++row)
        {
            // Rows 0 and 3 of these shapes are flags. They show a check box and hide the label,
            // edit and spin button, while every other shown row shows the reverse. Rows from
            // c.rows on show nothing, and with no rows the "no properties" text appears instead.
            const bool shown = row < c.rows;
            const bool flag = shown && (row == 0 || row == 3);
            EXPECT_EQ(visible(page, ShapePage::checkId(row)), flag) << row;
            EXPECT_EQ(visible(page, ShapePage::labelId(row)), shown && !flag) << row;
            EXPECT_EQ(visible(page, ShapePage::editIds[static_cast<size_t>(row)]), shown && !flag) << row;
            EXPECT_EQ(visible(page, ShapePage::spinnerId(row)), shown && !flag) << row;
        }
        EXPECT_EQ(visible(page, ShapePage::noPropertiesId), c.rows == 0);
        EXPECT_EQ(page.frame.openHeight, c.height);
        EXPECT_EQ(page.clientRect().height(), c.height) << "the unfolded pagette takes its new height";
        // After the height change, the shape pagette's top still lies 2 pixels below the
        // properties pagette's bottom.
        EXPECT_EQ(column->properties().windowRect().bottom + 2, page.windowRect().top) << "the column follows";
    }
    // A height for 10 rows, more than any filed shape shows. 264 continues the 24 pixels per row
    // seen between 6 rows (168) and 10. HBeam's 48 is the height with no rows, where only the "no
    // properties" text is shown.
    EXPECT_EQ(shapePagetteHeight(10), 264);
}

TEST_F(SectionPages, RowsNameTheShapesParametersAndDisableWhatTheShapeComputes)
{
    // A Rectangle newly built from area 0.01 is a solid 0.1 square, with both Square (row 0) and
    // row 3 ticked.
    selectBox(ShapeKind::Rectangle);
    ShapePage& page = column->shape();
    EXPECT_EQ(page.dlgItemText(ShapePage::checkId(0)), "Square");
    EXPECT_EQ(page.dlgItemText(ShapePage::labelId(1)), "width");
    EXPECT_EQ(page.dlgItemText(ShapePage::labelId(5)), "inner height");
    // A solid square: the height follows the width, the hole does not exist.
    const bool editable[] = {true, true, false, true, false, false};
    // Rows 0 and 3 are check boxes, so only the value rows 1, 2, 4 and 5 are compared. The height
    // (2) follows the width while the section is square, and both inner extents (4, 5) are off
    // while it is solid.
    for (int32_t row : {1, 2, 4, 5})
    {
        EXPECT_EQ(enabled(page, ShapePage::editIds[static_cast<size_t>(row)]), editable[row]) << row;
        EXPECT_EQ(page.spinner(row).isEnabled(), editable[row]) << "a spin would change it all the same";
    }
    EXPECT_EQ(page.isDlgButtonChecked(ShapePage::checkId(0)), platform::BST_CHECKED);
    EXPECT_EQ(page.isDlgButtonChecked(ShapePage::checkId(3)), platform::BST_CHECKED);

    // Unticking row 3 makes the square hollow. The inner height (5) still follows the inner width
    // (4) because the section is still square.
    tick(page, 3, false);
    EXPECT_TRUE(enabled(page, ShapePage::editIds[4])) << "a hollow square lets its inner width edit";
    EXPECT_FALSE(enabled(page, ShapePage::editIds[5]));
    // The same page relabels its rows for the tube, whose row 0 reads Circle.
    selectBox(ShapeKind::Tube);
    EXPECT_EQ(page.dlgItemText(ShapePage::checkId(0)), "Circle");
    EXPECT_EQ(page.dlgItemText(ShapePage::labelId(1)), "outer rX");
}

TEST_F(SectionPages, WithoutACrossSectionEveryPropertyControlIsDisabledAndEmpty)
{
    selectBox(ShapeKind::HBeam);
    // Choosing no section after a shown one must clear the texts as well as disable the controls,
    // so no value of the previous section stays on screen.
    column->selectSection(nullptr);
    Properties& properties = column->properties();
    EXPECT_FALSE(properties.colourButton.isEnabled());
    for (int32_t row = 0; row < Properties::rows; ++row)
    {
        EXPECT_FALSE(enabled(properties, Properties::editIds[static_cast<size_t>(row)]));
        EXPECT_EQ(properties.dlgItemText(Properties::editIds[static_cast<size_t>(row)]), "");
        EXPECT_FALSE(properties.spinner(row).isEnabled());
    }
    EXPECT_FALSE(properties.shapeList.isEnabled());
    // -1 is the combo box's "no selection".
    EXPECT_EQ(properties.shapeList.curSel(), -1);

    // The next cross-section writes every text again, in the short form.
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    // The area 0.01 is written in the short form: a blank in place of the sign, six digits, then
    // the exponent.
    EXPECT_EQ(properties.dlgItemText(Properties::editIds[Area]), " 1.00000e-2");
    EXPECT_EQ(properties.colour, box->getColor());
    EXPECT_TRUE(properties.colourButton.isEnabled());
}

TEST_F(SectionPages, ACrossSectionWithoutShapeHasNoParametersAndEditableValues)
{
    // Without a shape nothing is computed, so the area can be typed and spun, and the list selects
    // nothing.
    VornCrossSection* box = selectBox(ShapeKind::None);
    Properties& properties = column->properties();
    EXPECT_FALSE(readOnly(properties, Properties::editIds[Area]));
    EXPECT_TRUE(properties.spinner(Area).isEnabled());
    EXPECT_EQ(properties.shapeList.curSel(), -1);
    // A typed Ix goes straight into the section and does not attach any shape.
    type(properties, Properties::editIds[Ix], "2.5e-6");
    EXPECT_DOUBLE_EQ(box->getIx(), 2.5e-6);
    EXPECT_EQ(box->shape, nullptr);
}

TEST_F(SectionPages, TheShapeListHoldsTheShapesSortedWithTheDefaultChosen)
{
    platform::ComboBox& list = column->properties().shapeList;
    // The shapes were filed Tube, Rectangle, HBeam. The list sorts them by name, and each entry's
    // item data points at its shape object.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), "HBeam");
    EXPECT_EQ(list.itemText(2), "Tube");
    // Before any section is selected, the list shows the default: the first shape in filing order.
    EXPECT_EQ(list.itemText(list.curSel()), "Tube") << "the first of the application's shapes";
    EXPECT_EQ(reinterpret_cast<VornPluginShape*>(list.itemData(1)), &rectangle);
}

// ---- cross-section values and parameters, typed and spun ----

TEST_F(SectionPages, TypedSectionValuesAndParametersReachTheSectionAndItsMembers)
{
    // Each case types one text into one field and gives the area, Ix and Ixy the section must have
    // afterwards.
    struct Case
    {
        const char* what;
        ShapeKind kind;
        bool onShapePage;
        int32_t row;
        const char* text;
        double area; // expected afterwards
        double ix;
        double ixy;
    };
    const double pi = 3.14159265358979;
    // Worked: a square of width 0.2 has area 0.04 and Ix 0.2⁴/12 ≈ 1.333e-4. The tube case expects
    // π·0.2²/4 ≈ 0.031416 and π·0.2⁴/64 ≈ 7.854e-5. The HBeam cases leave the untyped values as
    // selectBox set them: area 0.01, Ix and Ixy 0.
    const Case cases[] = {
        {"HBeam area", ShapeKind::HBeam, false, Area, "0.02", 0.02, 0, 0},
        {"HBeam Ixy", ShapeKind::HBeam, false, Ixy, "-3e-6", 0.01, 0, -3e-6},
        {"square width", ShapeKind::Rectangle, true, 1, "0.2", 0.04, 0.2 * 0.2 * 0.2 * 0.2 / 12, 0},
        {"circle outer rX", ShapeKind::Tube, true, 1, "0.2", pi * 0.04 / 4, pi * 0.2 * 0.2 * 0.2 * 0.2 / 64, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VornCrossSection* box = selectBox(c.kind);
        log.clear();
        // Both pages are dialogs, so one reference serves either page for typing and for reading
        // back.
        platform::Dialog& page = c.onShapePage ? static_cast<platform::Dialog&>(column->shape())
                                               : static_cast<platform::Dialog&>(column->properties());
        const int32_t editId = c.onShapePage ? ShapePage::editIds[static_cast<size_t>(c.row)]
                                             : Properties::editIds[static_cast<size_t>(c.row)];
        type(page, editId, c.text);

        // Shape parameters are single precision.
        EXPECT_NEAR(box->getArea(), c.area, c.area * 1e-6);
        EXPECT_NEAR(box->getIx(), c.ix, c.ix * 1e-6);
        EXPECT_NEAR(box->getIxy(), c.ixy, 1e-15);
        expectMemberFollows(box, model.named<VornMaterial>("Steel"));
        EXPECT_EQ(page.dlgItemText(editId), c.text) << "the typed text stays as typed";
        // A refresh shows a value in the short form; a typed value stays as typed.
        if (c.onShapePage || c.row != Area)
        {
            EXPECT_EQ(column->properties().dlgItemText(Properties::editIds[Area]),
                      numberText(box->getArea(), NumberForm::Short));
        }
        ASSERT_FALSE(log.notices.empty());
        for (const NoticeLog::Heard& heard : log.notices)
            EXPECT_EQ(heard.object, box);
        // A typed properties value yields exactly one notice naming its address, though the
        // refresh may add others. The shape page sends one notice for the whole section, naming no
        // value.
        if (!c.onShapePage)
            EXPECT_EQ(log.naming(box->valueAddress(c.row == Area ? CrossSectionCode::Area : CrossSectionCode::Ixy)), 1)
                << "one notice names the typed value (the refresh it sets off may send more)";
        else
        {
            EXPECT_EQ(log.notices.size(), 1u);
            EXPECT_EQ(log.notices[0].changedValue, nullptr) << "the shape page names no single value";
        }
    }
}

TEST_F(SectionPages, TextsThatAreNoNumberChangeNothingAndSendNothing)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    log.clear();
    // Each text is pasted whole: empty, letters, and a comma where a decimal point belongs. None
    // of them is a number, so the area stays 0.01 and no notice goes out.
    for (const char* text : {"", "abc", "1,5"})
        type(column->properties(), Properties::editIds[Area], text);
    EXPECT_DOUBLE_EQ(box->getArea(), 0.01);
    EXPECT_TRUE(log.notices.empty());
}

TEST_F(SectionPages, SpinsMultiplyByATenthAndLeaveZero)
{
    struct Case
    {
        const char* what;
        ShapeKind kind;
        bool onShapePage;
        int32_t row;
        bool up;
        double before;
        double after;
    };
    // Up multiplies by 1.1 and down divides by 1.1. From 0, an up spin starts at 1e-8 and a down
    // spin stays at 0. The value 0.1128379 is the circle extent whose area π·0.1128379²/4 is 0.01.
    const Case cases[] = {
        {"area up", ShapeKind::HBeam, false, Area, true, 0.01, 0.011},
        {"area down", ShapeKind::HBeam, false, Area, false, 0.01, 0.01 / 1.1},
        {"Ixy up from 0", ShapeKind::HBeam, false, Ixy, true, 0.0, 1e-8},
        {"J down from 0 stays", ShapeKind::HBeam, false, J, false, 0.0, 0.0},
        {"width up", ShapeKind::Rectangle, true, 1, true, 0.1, 0.11},
        {"outer rX down", ShapeKind::Tube, true, 1, false, 0.1128379, 0.1128379 / 1.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case rebuilds "Box" from area 0.01, so an earlier spin does not carry over.
        VornCrossSection* box = selectBox(c.kind);
        const double areaBefore = box->getArea();
        log.clear();
        if (c.onShapePage)
        {
            ShapePage& page = column->shape();
            EXPECT_NEAR(shapeOf(c.kind)->getDoubleParameter(c.row, box), c.before, 1e-7);
            spin(page.spinner(c.row), c.up);
            EXPECT_NEAR(shapeOf(c.kind)->getDoubleParameter(c.row, box), c.after, 1e-7);
            // Both extents follow the one that is spun. For the square, width 0.1 → 0.11 takes the
            // area from 0.01 to 0.0121, that is, times 1.1².
            EXPECT_NEAR(box->getArea(), areaBefore * std::pow(c.up ? 1.1 : 1 / 1.1, 2), 1e-7)
                << "square and circle grow in both directions";
        }
        else
        {
            spin(column->properties().spinner(c.row), c.up);
            // Indexed by Row, so values[c.row] is the spun value. The others keep the selectBox
            // state: area 0.01, the rest 0.
            const double values[] = {box->getArea(), box->getIx(), box->getIy(), box->getIxy(), box->getJ()};
            for (int32_t row = 0; row < Properties::rows; ++row)
                EXPECT_NEAR(values[row], row == c.row ? c.after : (row == Area ? 0.01 : 0.0), 1e-15) << row;
        }
        EXPECT_FALSE(log.notices.empty());
        expectMemberFollows(box, model.named<VornMaterial>("Steel"));
    }
}

TEST_F(SectionPages, ADragUpFromZeroStartsFromTheFieldsSmallValue)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    drag(column->properties().spinner(J), 10);
    // Worked: 10 pixels up from J = 0 starts at the small value 1e-8 and ends at 1e-8·e^0.1 ≈
    // 1.105e-8.
    EXPECT_NEAR(box->getJ(), 1e-8 * std::exp(0.1), 1e-20);
}

TEST_F(SectionPages, OfTwoRowsWithEqualValuesTheSpunRowChanges)
{
    VornCrossSection* box = selectBox(ShapeKind::Rectangle);
    ShapePage& page = column->shape();
    // Once Square is unticked, width (row 1) and height (row 2) both hold 0.1. Spinning row 2 must
    // change the height, not the first row holding that value.
    tick(page, 0, false); // no longer square: width and height 0.1 each, both editable
    spin(page.spinner(2), true);
    // Width 0.1 and height 0.11 give an area of 0.011.
    EXPECT_NEAR(rectangle.getDoubleParameter(1, box), 0.1, 1e-7);
    EXPECT_NEAR(rectangle.getDoubleParameter(2, box), 0.11, 1e-7);
    EXPECT_NEAR(box->getArea(), 0.011, 1e-8);
}

TEST_F(SectionPages, SmallValuesAreSpunFromTheirOwnValueNotFromARoundedText)
{
    // A parameter: the inner axis of a hollow tube, far below a millionth, set in the model.
    VornCrossSection* box = selectBox(ShapeKind::Tube);
    ShapePage& page = column->shape();
    // Unticking row 3 makes the tube hollow. Its inner axis (row 4) is set to 2e-7 directly in the
    // model, then the shape is reapplied and the section reselected so the page shows it.
    tube.setBoolParameter(3, box, false);
    tube.setDoubleParameter(4, box, 2e-7);
    tube.applyToCrossSection(box);
    column->selectSection(box);
    EXPECT_EQ(page.dlgItemText(ShapePage::editIds[4]), "2e-07");
    // The spin works from 2e-7 itself: 2e-7·1.1 = 2.2e-7, and row 5 takes the same value.
    spin(page.spinner(4), true);
    EXPECT_NEAR(tube.getDoubleParameter(4, box), 2.2e-7, 1e-13);
    EXPECT_NEAR(tube.getDoubleParameter(5, box), 2.2e-7, 1e-13) << "a circle's inner axes go together";
    EXPECT_EQ(page.dlgItemText(ShapePage::editIds[4]), "2.2e-07");

    // A section value with more digits than a short text shows.
    box = selectBox(ShapeKind::HBeam);
    // 1.23456789e-9 has nine significant digits, while the short text keeps six: " 1.23457e-9".
    box->setIxy(1.23456789e-9);
    column->selectSection(box);
    Properties& properties = column->properties();
    EXPECT_EQ(properties.dlgItemText(Properties::editIds[Ixy]), " 1.23457e-9") << "six digits";
    double shown = 0;
    ASSERT_TRUE(properties.dlgItem(Properties::editIds[Ixy])->shownNumber(shown));
    EXPECT_EQ(shown, 1.23456789e-9) << "the value itself stays behind the short text";
    // The spin multiplies the exact value, 1.23456789e-9·1.1, not the rounded 1.23457e-9. The
    // field's number then becomes the new exact value.
    spin(properties.spinner(Ixy), true);
    EXPECT_DOUBLE_EQ(box->getIxy(), 1.23456789e-9 * 1.1);
    EXPECT_EQ(properties.dlgItemText(Properties::editIds[Ixy]), numberText(box->getIxy(), NumberForm::Short));
    ASSERT_TRUE(properties.dlgItem(Properties::editIds[Ixy])->shownNumber(shown));
    EXPECT_EQ(shown, box->getIxy());
    EXPECT_DOUBLE_EQ(box->getArea(), 0.01) << "the other values stay";
}

TEST_F(SectionPages, IxShowsItsShortFormWithSignDigitsAndExponentAndReadsBackUnchanged)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    Properties& properties = column->properties();
    const int32_t ixEdit = Properties::editIds[Ix];
    // Small and large exponents, a float widened to double, an extreme exponent and negative zero.
    // Each must show its short text and read back bit for bit.
    for (const double value : {1.736e-08, -3.127e-06, 6721254772404.0, static_cast<double>(0.01f), 1e300, -0.0})
    {
        const std::string shortText = doubleToShortText(value, 6);
        SCOPED_TRACE(shortText);
        box->setIx(value);
        // Deselecting first makes the reselection rewrite the field even though the section is the
        // same.
        column->selectSection(nullptr);
        column->selectSection(box);
        EXPECT_EQ(properties.dlgItemText(ixEdit), shortText);
        const std::string inView = properties.dlgItem(ixEdit)->textInView();
        // The sign of the text is checked only for nonzero values; -0.0 compares equal to 0 and is
        // skipped here.
        if (value != 0.0)
        {
            EXPECT_EQ(inView.front() == '-', value < 0) << inView;
            EXPECT_NE(inView.find('e'), std::string::npos) << inView << ": the exponent is in view";
        }
        // 0.5 is a start value that no case uses, so a call that left it untouched would fail the
        // comparison.
        double shown = 0.5;
        ASSERT_TRUE(properties.dlgItem(ixEdit)->shownNumber(shown));
        EXPECT_EQ(shown, value);
        // Entering and leaving Ix and then Iy must not write back the rounded text. signbit
        // catches a -0.0 turned into +0.0, which == cannot see.
        leaveFor(*properties.dlgItem(ixEdit));
        leaveFor(*properties.dlgItem(Properties::editIds[Iy]));
        EXPECT_EQ(box->getIx(), value) << "visiting the field changes nothing";
        EXPECT_EQ(std::signbit(box->getIx()), std::signbit(value));
    }
}

TEST_F(SectionPages, AWidthBelowTheInnerWidthPullsItDownAndShowsItAtOnce)
{
    VornCrossSection* box = selectBox(ShapeKind::Rectangle);
    ShapePage& page = column->shape();
    // Unticking row 3 hollows the 0.1 square with a 0.08 hole.
    tick(page, 3, false); // hollow: inner width 0.08
    type(page, ShapePage::editIds[1], "0.050");
    // The typed width 0.05 falls below the inner width 0.08, so the inner width is lowered to
    // 0.0499995, just under the new width, and its field shows that at once.
    EXPECT_FLOAT_EQ(rectangle.getDoubleParameter(4, box), 0.0499995f);
    EXPECT_EQ(page.dlgItemText(ShapePage::editIds[4]), "0.0499995");
    EXPECT_EQ(page.dlgItemText(ShapePage::editIds[1]), "0.050") << "the typed text stays";
}

// ---- texts typed key by key, then the field left ----

// Every keystroke applies the text so far to the section as it was when the field got the focus,
// so a passing text ("0" on the way to "0.15") never clamps another parameter for good; a text
// the field refuses when it is left gives it back its value.
TEST_F(SectionPages, AShapeParameterTypedKeyByKeyActsOnceOnTheSectionTypingStartedFrom)
{
    // Each case gives one text typed key by key into the width of a hollow square. It also gives
    // the width and inner width in effect after the field is left, and the text the width field
    // then shows.
    struct Case
    {
        const char* text;
        float width; // the width in effect after leaving (also the height: the section is square)
        const char* shown;
        float innerWidth;
    };
    // Worked: "0.15" passes "0" and "0.1", and the inner 0.08 survives because each prefix is
    // applied to the section as it was on entering. "2,5", "abc" and "-0.2" end refused, so
    // leaving restores 0.1.
    const Case cases[] = {
        {"0.15", 0.15f, "0.15", 0.08f}, // passes "0" and "0.1" on its way
        {"0.05", 0.05f, "0.05", 0.0499995f}, // below the inner width, which is pulled down once
        {"2,5", 0.1f, "0.1", 0.08f}, // "2" was taken on the way; "2,5" is refused
        {"abc", 0.1f, "0.1", 0.08f},
        {"-0.2", 0.1f, "0.1", 0.08f}, // an outer extent must be above 0
        {"1e3", 1000.0f, "1000", 0.08f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        VornCrossSection* box = selectBox(ShapeKind::Rectangle);
        ShapePage& page = column->shape();
        tick(page, 3, false); // hollow: a 0.1 square with a 0.08 square hole
        // A 0.1 square less a 0.08 hole: 0.01 − 0.0064 = 0.0036.
        ASSERT_NEAR(box->getArea(), 0.0036, 1e-9);
        typeKeyByKey(*page.dlgItem(ShapePage::editIds[1]), c.text);
        // Moving the focus to the hollow check box ends the edit of the width field.
        leaveFor(*page.dlgItem(ShapePage::checkId(3)));
        EXPECT_FLOAT_EQ(static_cast<float>(rectangle.getDoubleParameter(1, box)), c.width);
        EXPECT_FLOAT_EQ(static_cast<float>(rectangle.getDoubleParameter(2, box)), c.width);
        EXPECT_EQ(page.dlgItemText(ShapePage::editIds[1]), c.shown);
        EXPECT_FLOAT_EQ(static_cast<float>(rectangle.getDoubleParameter(4, box)), c.innerWidth);
        EXPECT_FLOAT_EQ(static_cast<float>(rectangle.getDoubleParameter(5, box)), c.innerWidth);
        // Whatever the text, the section keeps a positive area and Ix.
        EXPECT_GT(box->getArea(), 0.0);
        EXPECT_GT(box->getIx(), 0.0);
    }
}

TEST_F(SectionPages, AHollowRectangleWidenedKeyByKeyKeepsItsHole)
{
    VornCrossSection* box = selectBox(ShapeKind::Rectangle);
    ShapePage& page = column->shape();
    tick(page, 3, false);
    typeKeyByKey(*page.dlgItem(ShapePage::editIds[1]), "0.15");
    // 0.15² − 0.08² = 0.0225 − 0.0064 = 0.0161, and the properties page shows the new area in the
    // short form.
    EXPECT_NEAR(box->getArea(), 0.0161, 1e-7);
    EXPECT_EQ(column->properties().dlgItemText(Properties::editIds[Area]),
              numberText(box->getArea(), NumberForm::Short));

    // An inner extent may be 0, never below.
    typeKeyByKey(*page.dlgItem(ShapePage::editIds[4]), "-0.01");
    // "-0.01" is refused for an inner extent, so leaving restores 0.08.
    leaveFor(*page.dlgItem(ShapePage::checkId(3)));
    EXPECT_FLOAT_EQ(static_cast<float>(rectangle.getDoubleParameter(4, box)), 0.08f);
    EXPECT_EQ(page.dlgItemText(ShapePage::editIds[4]), "0.08");
    typeKeyByKey(*page.dlgItem(ShapePage::editIds[4]), "0");
    leaveFor(*page.dlgItem(ShapePage::checkId(3)));
    // An inner width of 0 removes the hole, and its height follows, leaving the full 0.15² =
    // 0.0225.
    EXPECT_EQ(rectangle.getDoubleParameter(4, box), 0.0);
    EXPECT_NEAR(box->getArea(), 0.0225, 1e-7);
}

TEST_F(SectionPages, AMaterialValueTypedKeyByKeyKeepsOnlyWhatTheFieldTakes)
{
    struct Case
    {
        const char* text;
        double elasticity; // in effect after leaving
        const char* shown;
    };
    // The same texts as for the width, typed into the elasticity. Refused texts leave
    // DefaultElasticity, which is shown in full as "200000000000".
    const Case cases[] = {
        {"0.15", 0.15, "0.15"}, {"0.05", 0.05, "0.05"},
        {"2,5", VornMaterial::DefaultElasticity, "200000000000"}, // "2" was taken on the way
        {"abc", VornMaterial::DefaultElasticity, "200000000000"},
        {"-0.2", VornMaterial::DefaultElasticity, "200000000000"}, // no material is below 0
        {"1e3", 1000.0, "1000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        VornMaterial* steel = selectSteel();
        // Reset in each case because earlier cases change the shared "Steel"; reselecting makes
        // the page show the reset value.
        steel->setElasticity(VornMaterial::DefaultElasticity);
        column->selectMaterial(steel);
        CPageMaterialValues& page = column->material();
        typeKeyByKey(*page.dlgItem(page.editId(0)), c.text);
        // Leaving for the density field ends the edit, and the density of 7800 must be untouched.
        leaveFor(*page.dlgItem(page.editId(1)));
        EXPECT_EQ(steel->getElasticity(), c.elasticity);
        EXPECT_EQ(page.dlgItemText(page.editId(0)), c.shown);
        EXPECT_EQ(steel->getDensity(), 7800.0);
        EXPECT_EQ(page.dlgItemText(page.editId(1)), "7800");
    }
}

TEST_F(SectionPages, ASectionValueLeftOnARefusedTextGetsBackItsValue)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    Properties& properties = column->properties();
    // Key by key, "2" is a number on the way, then "2,5" is refused. The field shows the refusal
    // while it still has the focus.
    typeKeyByKey(*properties.dlgItem(Properties::editIds[Ix]), "2,5");
    EXPECT_EQ(box->getIx(), 0.0) << "the \"2\" taken on the way left no trace";
    EXPECT_TRUE(properties.field(Ix).showsRefusal());
    // Leaving restores the section's value of 0, writes it in the short form and clears the
    // refusal mark.
    leaveFor(*properties.dlgItem(Properties::editIds[Iy]));
    EXPECT_EQ(box->getIx(), 0.0);
    EXPECT_EQ(properties.dlgItemText(Properties::editIds[Ix]), numberText(0.0, NumberForm::Short));
    EXPECT_FALSE(properties.field(Ix).showsRefusal());
    EXPECT_EQ(box->getArea(), 0.01);
}

// An HBeam keeps the values typed, so its fields refuse what no section has: an area not above 0
// and a moment of inertia below 0.
TEST_F(SectionPages, AnHBeamRefusesAnAreaUpToZeroAndANegativeMomentOfInertia)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    Properties& properties = column->properties();
    struct Case
    {
        Row row;
        const char* text;
        const char* box;
    };
    // The area must be above 0, so both -0.2 and 0 are refused. A moment of inertia may be 0 but
    // not below it.
    const Case cases[] = {
        {Area, "-0.2", "Area: Please enter a number above 0."},
        {Area, "0", "Area: Please enter a number above 0."},
        {Iy, "-1e-6", "Iy: Please enter a number not below 0."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Captures the message boxes shown while it lives; a fresh one per case makes boxes[0]
        // this case's box.
        platform::ScriptedInteraction person;
        log.clear();
        typeKeyByKey(*properties.dlgItem(Properties::editIds[c.row]), c.text);
        // Return asks the field to take the text, and the refusal is then shown in one box.
        pressKey(*properties.dlgItem(Properties::editIds[c.row]), "Return");
        ASSERT_EQ(person.boxes.size(), 1u);
        EXPECT_EQ(person.boxes[0].text, c.box);
        EXPECT_EQ(box->getArea(), 0.01);
        EXPECT_EQ(box->getIy(), 0.0);
        // Area and Iy stay as selectBox set them, and the member's cached values still match.
        EXPECT_EQ(log.naming(box->valueAddress(CrossSectionCode::Area)), 0) << "nothing is announced";
        expectMemberFollows(box, model.named<VornMaterial>("Steel"));
    }
}

TEST_F(SectionPages, ChoosingAnotherShapeRebuildsFromTheAreaAndRefreshesBothPagettes)
{
    VornCrossSection* box = selectBox(ShapeKind::Tube);
    Properties& properties = column->properties();
    log.clear();
    // Counts the column's refreshes from here on.
    column->sections.refreshes = 0;
    // The selection is changed as the list itself would change it, then CBN_SELCHANGE is sent as
    // the list sends it.
    properties.shapeList.setCurSel(properties.shapeList.findStringExact(-1, "Rectangle"));
    properties.onCommand(Properties::shapeListId, platform::CBN_SELCHANGE, platform::WindowHandle::None);

    EXPECT_EQ(box->shape, &rectangle);
    // The rectangle is built from the tube's area of 0.01: a square of width 0.1.
    EXPECT_NEAR(rectangle.getDoubleParameter(1, box), 0.1, 1e-7) << "a square of the same area";
    EXPECT_EQ(log.naming(&box->shape), 1);
    EXPECT_GE(column->sections.refreshes, 1);
    EXPECT_EQ(column->shape().dlgItemText(ShapePage::checkId(0)), "Square");
    // The shape page shows parameters in single-precision form, not in the short form of the
    // properties page.
    EXPECT_EQ(column->shape().dlgItemText(ShapePage::editIds[1]),
              numberText(rectangle.getDoubleParameter(1, box), NumberForm::SinglePrecision));
}

TEST_F(SectionPages, ANewColourIsSetAndAnnouncedTheSameOrCancelledOneIsNot)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    box->setColor(0x112233);
    column->selectSection(box);
    Properties& properties = column->properties();
    platform::ScriptedInteraction script;
    // Three answers for three clicks: cancelled, the colour the section already has, and a new
    // colour. Only the third changes the section and sends a notice.
    script.colourAnswers = {std::nullopt, 0x112233u, 0x445566u};
    for (int click = 0; click < 3; ++click)
    {
        log.clear();
        properties.onCommand(Properties::colourId, platform::BN_CLICKED, platform::WindowHandle::None);
        ASSERT_EQ(log.notices.empty(), click < 2) << click;
    }
    EXPECT_EQ(box->getColor(), 0x445566u);
    EXPECT_EQ(log.naming(&box->colorAndFlags), 1);
}

// ---- announcements ----

TEST_F(SectionPages, NoticesRefreshOnlyPagesShowingTheChangedElement)
{
    // Another section and another material, so notices about elements the pages do not show can be
    // built.
    VornCrossSection* other = model.crossSections->add();
    VornMaterial* otherMaterial = model.materials->add();
    struct Case
    {
        const char* what;
        bool nullPayload;
        VornBaseObject* named;
        bool concerns;
    };
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    // A null payload concerns every page. Otherwise a notice concerns a page only if it names the
    // element that page shows.
    const Case cases[] = {
        {"the list as a whole", true, nullptr, true},
        {"the shown element", false, box, true},
        {"another element", false, other, false},
        {"another list's element", false, otherMaterial, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // changedValue is null, so only the named object decides.
        ObjectChangeNotice notice{c.named, nullptr};
        EXPECT_EQ(noticeConcerns(c.nullPayload ? nullptr : &notice, box), c.concerns);
    }

    // Editing the shown cross-section refreshes the cross-section column, not the material one.
    selectSteel();
    column->sections.refreshes = 0;
    column->materials.refreshes = 0;
    // Typing into the properties page changes "Box", so only the cross-section column is
    // refreshed.
    type(column->properties(), Properties::editIds[Area], "0.03");
    EXPECT_GE(column->sections.refreshes, 1);
    EXPECT_EQ(column->materials.refreshes, 0);
}

TEST_F(SectionPages, TheShapePageDoesNotRefreshItselfFromItsOwnNotice)
{
    VornCrossSection* box = selectBox(ShapeKind::Rectangle);
    ShapePage& page = column->shape();
    log.clear();
    column->sections.refreshes = 0;
    // Width 0.3 on a solid square gives an area of 0.09. After it, the log holds one notice, the
    // column has refreshed once, and the shape page's sendCount stays 0.
    type(page, ShapePage::editIds[1], "0.3");
    EXPECT_EQ(log.notices.size(), 1u) << "one notice, even though the column refreshes the page";
    EXPECT_EQ(column->sections.refreshes, 1);
    EXPECT_EQ(column->shapePage->sendCount, 0);
    EXPECT_NEAR(box->getArea(), 0.09, 1e-7);
}

// A shape that records whether the document lock was held while it was applied.
class LockProbeShape : public PluginShapeHBeam
{
public:
    // Keeps a reference to the lock, so the probe must not outlive the lock it checks.
    explicit LockProbeShape(DocumentLock& lock) : lock(lock) {}
    void applyToCrossSection(VornCrossSection* crossSection) override
    {
        // The try is made from another thread, so the answer shows whether any thread holds the
        // lock rather than depending on the applying thread's own hold.
        std::atomic<bool> free{false};
        std::thread other([&] {
            if (lock.try_lock())
            {
                free = true;
                lock.unlock();
            }
        });
        // The join comes before free is read, so the other thread's result is complete.
        other.join();
        // The flag sticks across calls: one unlocked application is enough to fail the test.
        appliedUnlocked = appliedUnlocked || free;
        ++applied;
        PluginShapeHBeam::applyToCrossSection(crossSection);
    }
    DocumentLock& lock;
    bool appliedUnlocked = false;
    int applied = 0;
};

TEST_F(SectionPages, ChangesAreMadeUnderTheDocumentLock)
{
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    LockProbeShape probe(doc.lock);
    // The probe replaces the HBeam shape, so both the typed value and the spin apply it.
    box->shape = &probe;
    type(column->properties(), Properties::editIds[Area], "0.05");
    spin(column->properties().spinner(Ix), true);
    // Two changes make two applications, and the lock must have been held during each.
    EXPECT_EQ(probe.applied, 2);
    EXPECT_FALSE(probe.appliedUnlocked);
}

// While a calculation holds the model, a change waits and then asks in the words of every lock
// time-out box, naming the pagette that waits; Abort leaves the value as it was.
TEST_F(SectionPages, ALockTimeOutBoxNamesThePagetteThatWaits)
{
    // Each case gives the shape to select, a change made through a page, a reading of the value it
    // touches, and the pagette name the box must give.
    struct Case
    {
        const char* what;
        ShapeKind shape;
        std::function<void()> change;
        std::function<double()> value;
        const char* waiting;
    };
    VornCrossSection* box = model.named<VornCrossSection>("Box");
    VornMaterial* steel = model.named<VornMaterial>("Steel");
    const Case cases[] = {
        {"a section value", ShapeKind::HBeam, [&] { type(column->properties(), Properties::editIds[Area], "0.05"); },
         [&] { return box->getArea(); }, "CrossSection Properties"},
        {"a shape parameter", ShapeKind::Rectangle, [&] { type(column->shape(), ShapePage::editIds[1], "0.3"); },
         [&] { return box->getArea(); }, "CrossSection Properties"},
        {"a material value", ShapeKind::HBeam,
         [&] { type(column->material(), CPageMaterialProperties::valueRows[0].editId, "1e11"); },
         [&] { return steel->getElasticity(); }, "Material Properties"},
        {"a material colour", ShapeKind::HBeam,
         [&] {
             platform::ScriptedInteraction script;
             script.colourAnswers = {0x445566u};
             column->material().onCommand(CPageMaterialValues::colourId, platform::BN_CLICKED,
                                          platform::WindowHandle::None);
         },
         [&] { return static_cast<double>(steel->getColor()); }, "Material Properties"},
    };
    // The time-out is cut to 5 ms so each case waits only briefly; the usual value is put back
    // after the loop.
    const std::chrono::milliseconds usual = pageLockTimeout();
    pageLockTimeout() = std::chrono::milliseconds(5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        selectBox(c.shape);
        selectSteel();
        const double before = c.value();
        mai.boxes.clear();
        // The scripted answer Abort ends the wait.
        mai.answers = {platform::IDABORT};
        {
            // This thread holds the lock only for the length of the change; the scope releases it
            // before the checks.
            HeldLock calculation(doc.lock);
            c.change();
        }
        ASSERT_EQ(mai.boxes.size(), 1u);
        EXPECT_EQ(mai.boxes[0].text, documentLockWaitingText(c.waiting));
        EXPECT_EQ(mai.boxes[0].caption, "Lumbra.dll: Access TimeOut");
        // MB_TYPEMASK keeps only the button set, which must be Abort/Retry/Ignore.
        EXPECT_EQ(mai.boxes[0].type & platform::MB_TYPEMASK, platform::MB_ABORTRETRYIGNORE);
        // After Abort, the value is still the one read before the change.
        EXPECT_EQ(c.value(), before);
    }
    pageLockTimeout() = usual;
}

// ---- materials ----

TEST_F(SectionPages, TheDefaultMaterialShowsItsValuesInFull)
{
    VornMaterial* steel = selectSteel();
    // The colour is set in the model and the material reselected, so the page reads the new
    // colour.
    steel->setColor(0x80FF80);
    column->selectMaterial(steel);
    // Material values are written in full, not in the short form: 2e11 shows as "200000000000".
    EXPECT_EQ(column->material().dlgItemText(CPageMaterialProperties::valueRows[0].editId), "200000000000");
    EXPECT_EQ(column->material().dlgItemText(CPageMaterialProperties::valueRows[1].editId), "7800");
    EXPECT_EQ(column->strength().dlgItemText(CPageMaterialStrength::valueRows[0].editId), "200000000");
    EXPECT_EQ(column->strength().dlgItemText(CPageMaterialStrength::valueRows[1].editId), "200000000");
    EXPECT_EQ(column->material().colour, 0x80FF80u);
    EXPECT_EQ(column->material().frame.separator1, 126);
}

TEST_F(SectionPages, MaterialValuesTypedAndSpunReachTheMaterialAndItsMembers)
{
    struct Case
    {
        const char* what;
        bool strength;
        int32_t row;
        const char* text; // null: a click up
        int32_t code;
        double expected;
    };
    // A null text means a spin up. Density 7800·1.1 = 8580, and compression 2e8·1.1 = 2.2e8.
    const Case cases[] = {
        {"elasticity typed", false, 0, "1e11", MaterialCode::Elasticity, 1e11},
        {"density spun", false, 1, nullptr, MaterialCode::Density, 7800 * 1.1},
        {"tension typed", true, 0, "3.5e8", MaterialCode::Tension, 3.5e8},
        {"compression spun", true, 1, nullptr, MaterialCode::Compression, 2.2e8},
    };
    // The section is selected once, and its member must follow the material in every case.
    VornCrossSection* box = selectBox(ShapeKind::HBeam);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VornMaterial* steel = selectSteel();
        log.clear();
        CPageMaterialValues& page = c.strength ? column->strength() : column->material();
        if (c.text != nullptr)
            type(page, page.editId(c.row), c.text);
        else
            spin(page.spinner(c.row), true);
        // A relative tolerance of 1e-12 allows for the rounding of the multiplication by 1.1.
        EXPECT_NEAR(*steel->valueAddress(c.code), c.expected, c.expected * 1e-12);
        // A material change sends exactly one notice, naming the material and the address of the
        // changed value.
        ASSERT_EQ(log.notices.size(), 1u);
        EXPECT_EQ(log.notices[0].object, steel);
        EXPECT_EQ(log.notices[0].changedValue, steel->valueAddress(c.code));
        expectMemberFollows(box, steel);
    }
    // After the cases the material keeps the elasticity 1e11 from the first case. Its shear
    // modulus, 3.90625e10, is 0.390625 times that.
    EXPECT_DOUBLE_EQ(model.named<VornMaterial>("Steel")->getShearModulus(), 3.90625e10);
}

TEST_F(SectionPages, MaterialTextsThatAreNoNumberAndUnchangedColoursSendNothing)
{
    VornMaterial* steel = selectSteel();
    steel->setColor(0x80FF80);
    column->selectMaterial(steel);
    log.clear();
    // "steel" is not a number, and the colour answers are a cancel and the unchanged colour, so
    // none of these changes or sends anything.
    type(column->material(), CPageMaterialProperties::valueRows[0].editId, "steel");
    platform::ScriptedInteraction script;
    script.colourAnswers = {std::nullopt, 0x80FF80u};
    for (int click = 0; click < 2; ++click)
        column->material().onCommand(CPageMaterialValues::colourId, platform::BN_CLICKED, platform::WindowHandle::None);
    EXPECT_TRUE(log.notices.empty());
    EXPECT_DOUBLE_EQ(steel->getElasticity(), VornMaterial::DefaultElasticity);
}

TEST_F(SectionPages, WithoutAMaterialBothWindowsAreDisabledAndEmpty)
{
    selectSteel();
    // With a material shown before, choosing none must clear and disable both material pagettes.
    column->selectMaterial(nullptr);
    for (CPageMaterialValues* page : {&column->material(), &column->strength()})
        for (int32_t row = 0; row < CPageMaterialValues::rows; ++row)
        {
            EXPECT_FALSE(enabled(*page, page->editId(row)));
            EXPECT_EQ(page->dlgItemText(page->editId(row)), "");
            EXPECT_FALSE(page->spinner(row).isEnabled());
        }
    EXPECT_FALSE(column->material().colourButton.isEnabled());
    log.clear();
    // A click on a spinner of the emptied page must send nothing.
    spin(column->material().spinner(0), true);
    EXPECT_TRUE(log.notices.empty()) << "nothing to change";
}

TEST_F(SectionPages, PluginsAnswerTheirNamesTypesAndWindows)
{
    struct Case
    {
        VornPluginWindowed* plugin;
        const char* type;
        const char* name;
        int32_t dialogId;
    };
    // Each pagette's plugin, with its type name, its name and the dialog id its window request
    // asks for.
    const Case cases[] = {
        {column->propertiesPage.get(), "CrossSection Pagette", "CrossSection Properties Pagette", 149},
        {column->shapePage.get(), "CrossSection Pagette", "CrossSection Shape Properties Pagette", 174},
        {column->materialPage.get(), "Material Pagette", "Material Properties Pagette", 144},
        {column->strengthPage.get(), "Material Pagette", "Material Strength Pagette", 168},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.plugin->getTypeName(), c.type);
        EXPECT_STREQ(c.plugin->getName(), c.name);
        // rfind(..., 0) == 0 holds only when the description starts with the name followed by
        // ":\n".
        EXPECT_EQ(std::string(c.plugin->getDescription()).rfind(std::string(c.name) + ":\n", 0), 0u);
        // The dialog object as it was before the request; asking for the request must not replace
        // it.
        platform::Dialog* made = c.plugin->dialogObject;
        EXPECT_EQ(c.plugin->getWindowRequest()->dialogId, c.dialogId);
        EXPECT_EQ(c.plugin->dialogObject, made) << "the window object is made once";
    }
    // Index 2 yields no pagette from either factory.
    EXPECT_EQ(makeCrossSectionPagette(2), nullptr);
    EXPECT_EQ(makeMaterialPagette(2), nullptr);
}

TEST_F(SectionPages, TheLibrarysWindowFactoryBuildsTheMaterialPropertiesWindow)
{
    // A window handle around the column's top window serves as the parent the factory needs.
    std::unique_ptr<PluginWindowHandle> parent(lumbra::makeWindowHandle());
    parent->attach(&column->top);
    PluginWindowHandle* made = nullptr;
    // The request's third member receives the handle the factory makes.
    PluginWindowRequest request{CPageMaterialProperties::dialogId, column->materialPage.get(), &made};
    std::unique_ptr<PluginWindowHandle> handle(
        makePluginWindow(parent.get(), &request, lumbra::windowTable, lumbra::makeWindowHandle));
    ASSERT_NE(handle, nullptr);
    auto* page = dynamic_cast<CPageMaterialProperties*>(handle->getWnd());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dlgItemText(CPageMaterialProperties::frameId), "Material Properties");
    // handle and parent are released afterwards, when the scope ends, in reverse order of
    // declaration.
    delete page; // the factory's window object is the caller's; its window goes with it
}

// Not a check: keeps the pagettes of one shape on the display for a while so that a person can
// look at them (SECTION_PAGES_SHAPE = HBeam, Rectangle or Tube; SECTION_PAGES_SECONDS).
TEST_F(SectionPages, DISABLED_ShowOnTheDisplay)
{
    const char* shapeName = std::getenv("SECTION_PAGES_SHAPE");
    const char* seconds = std::getenv("SECTION_PAGES_SECONDS");
    // Tube unless SECTION_PAGES_SHAPE names one of the three shapes exactly.
    ShapeKind kind = ShapeKind::Tube;
    for (ShapeKind candidate : {ShapeKind::HBeam, ShapeKind::Rectangle, ShapeKind::Tube})
        if (shapeName != nullptr && std::string(shapeName) == nameOf(candidate))
            kind = candidate;
    selectBox(kind);
    selectSteel();
    // Five seconds unless SECTION_PAGES_SECONDS is set; a text atoi cannot read gives 0, and the
    // loop then ends at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::atoi(seconds) : 5);
    while (std::chrono::steady_clock::now() < until)
    {
        // Messages are handled every 20 ms, so the windows paint and respond while they are shown.
        processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace
