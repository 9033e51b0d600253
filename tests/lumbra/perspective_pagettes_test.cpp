/*
 * Drives the perspective view's setup, colour, show-hide and view pages as the host builds them,
 * against the active window of a test document. The fixture opens a 240 by 200 view window, finds
 * the setup and colour page plugins in the view type's page list and creates their pagettes in a
 * top window. Each test then refreshes the pages through the view type or a page and reads or
 * types into dialog fields by id. Camera changes are read through cameraOf, and answers to colour
 * pickers, message boxes and toolbar customisation come from scripted interactions.
 */
#include "tests/lumbra/PerspectiveTestSupport.h"

#include "Lumbra/KitResources.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/Perspective/PerspectiveImages.h"
#include "Lumbra/Perspective/PerspectivePages.h"
#include "Lumbra/Perspective/PerspectivePagettes.h"
#include "Lumbra/Perspective/PerspectiveViewPage.h"
#include "Lumbra/Perspective/PerspectiveTools.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "platform/Window.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/platform/PlatformTestApplication.h"
#include "tests/support/ImageCheck.h"
#include "tests/uikit/KitTestSupport.h"

#include <algorithm>
#include <cstdint>

using lumbra::PerspectiveView;

// The setup and colour pagettes of the view page, made as the host makes them, on the active
// perspective window of the document.
class PerspectivePagettes : public PerspectiveTest
{
protected:
    // Templates are registered before any pagette is created, and each page's window request comes
    // before its pagette object is used.
    PerspectivePagettes()
    {
        platformApplication();
        lumbra::registerPerspectivePagetteTemplates();
        top.create("Window", "pagettes", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, {0, 0, 300, 400},
                   nullptr, 0);
        view = &openWindow(240, 200);
        setupPage = packaged<lumbra::PluginVPPageAdvancedSettings>(viewType->pagePlugins);
        colorsPage = packaged<lumbra::PluginVPPageColors>(viewType->pagePlugins);
        setupPage->getWindowRequest();
        colorsPage->getWindowRequest();
        setupPage->pagette->create(&top, lumbra::thisModule());
        colorsPage->pagette->create(&top, lumbra::thisModule());
    }
    ~PerspectivePagettes() override { top.destroyWindow(); }

    // The view type's page, made from the library's resources in the top window.
    lumbra::CViewPagePerspective* makeViewPage()
    {
        // Resources, images and the page template are registered before the window request and
        // create. A failed create gives null, so callers stop with ASSERT_NE.
        lumbra::registerKitResources();
        lumbra::registerPerspectiveImages();
        lumbra::registerPerspectiveViewPageTemplate();
        viewType->getWindowRequest();
        return viewType->viewPage->create(&top, lumbra::thisModule()) ? viewType->viewPage.get() : nullptr;
    }

    double shown(int32_t editId)
    {
        // -1 marks text that does not parse as a number, a value no tested field is expected to
        // show.
        const TypedNumber read = parseTypedNumber(setupPage->pagette->dlgItemText(editId));
        return read.taken() ? read.value : -1.0;
    }
    // The person puts a text into a field of the setup pagette.
    void type(int32_t editId, const char* text) { pasteInto(*setupPage->pagette->dlgItem(editId), text); }

    // Parent of both pagettes, destroyed with the fixture.
    platform::Window top;
    // The window whose camera the pages act on until a test makes another window active.
    SizedView* view = nullptr;
    lumbra::PluginVPPageAdvancedSettings* setupPage = nullptr;
    lumbra::PluginVPPageColors* colorsPage = nullptr;
};

TEST_F(PerspectivePagettes, AFreshWindowShowsTheDefaultCameraAfterTheFirstRefresh)
{
    viewType->updatePages();
    // 1049 is the point of view x, at its default of 500, and 1061 is the zoom, at 1000, as a
    // later field table pairs them; the other fields read 0.
    const std::pair<int32_t, double> expected[] = {{1049, 500}, {1050, 0}, {1051, 0}, {1055, 0},
                                                   {1056, 0},   {1057, 0}, {1061, 1000}};
    for (const auto& [editId, value] : expected)
        EXPECT_EQ(shown(editId), value) << editId;
    // A camera moved by a tool shows at the camera's next invalidation.
    cameraOf(*view).zoom = 2000.0;
    cameraOf(*view).invalidate();
    EXPECT_EQ(shown(1061), 2000.0);
}

TEST_F(PerspectivePagettes, TypingANumberTurnsTheActiveCameraAndTypingLettersChangesNothing)
{
    viewType->updatePages();
    // Every accepted value must cost exactly one repaint, and every refused one none.
    const int repaints = view->invalidations;
    type(1055, "90");
    EXPECT_EQ(cameraOf(*view).direction, 90.0f);
    // The sine follows the new direction at once: sin 90 degrees = 1.
    EXPECT_NEAR(cameraOf(*view).sinDirection, 1.0, 1e-12);
    EXPECT_EQ(view->invalidations, repaints + 1);
    leaveFor(*setupPage->pagette);
    // Letters in an angle field and an empty point-of-view field leave both the camera and the
    // repaint count as they were.
    type(1055, "abc");
    type(1049, "");
    EXPECT_EQ(cameraOf(*view).direction, 90.0f);
    EXPECT_EQ(cameraOf(*view).pointOfView.x, 500.0);
    EXPECT_EQ(view->invalidations, repaints + 1);
    // A fraction reaches the double zoom unrounded.
    type(1061, "1500.25");
    EXPECT_EQ(cameraOf(*view).zoom, 1500.25);
}

TEST_F(PerspectivePagettes,
       SetupFieldsTypedKeyByKeyApplyOnlyWhatTheCameraHoldsAndLeftOnARefusedTextShowTheValueTheyHeld)
{
    viewType->updatePages();
    platform::Dialog& page = *setupPage->pagette;
    // Reads back through setupValuesOf, which is indexed by the same constants applySetupValue
    // takes.
    const auto value = [&](int32_t field) { return lumbra::setupValuesOf(cameraOf(*view))[field]; };
    // Each entry gives a name, the edit typed into, the edit that focus leaves for, and the camera
    // value to compare against; only zoom carries a range, Positive.
    const TypedField fields[] = {
        {"point of view x", page.dlgItem(1049), page.dlgItem(1061), [&] { return value(lumbra::PovX); }},
        {"direction", page.dlgItem(1055), page.dlgItem(1049), [&] { return value(lumbra::Direction); }, true},
        {"roll", page.dlgItem(1057), page.dlgItem(1049), [&] { return value(lumbra::Roll); }, true},
        {"zoom", page.dlgItem(1061), page.dlgItem(1049), [&] { return value(lumbra::Zoom); }, false,
         NumberRange::Positive},
    };
    for (const TypedField& field : fields)
        expectTheTypingRule(field);
}

// The view divides by its zoom and its zoom tool only multiplies it: 0 and below are refused
// with the box naming the field, and the camera keeps its zoom. The single-precision angles show
// the shortest text of what they hold.
TEST_F(PerspectivePagettes, ZoomIsAbove0AndTheAnglesShowTheirOwnDigits)
{
    viewType->updatePages();
    platform::Dialog& page = *setupPage->pagette;
    PerspectiveView& camera = cameraOf(*view);
    const double zoom = camera.zoom;
    // -0 and 1e-400, which underflows to 0 as a double, are refused like 0. A fresh scripted
    // person for each text makes exactly one box count per refused text.
    for (const char* refused : {"0", "-0.2", "-0", "1e-400"})
    {
        platform::ScriptedInteraction person;
        typeKeyByKey(*page.dlgItem(1061), refused);
        pressKey(*page.dlgItem(1061), "Return");
        EXPECT_EQ(camera.zoom, zoom) << refused;
        ASSERT_EQ(person.boxes.size(), 1u) << refused;
        EXPECT_EQ(person.boxes[0].text, "Zoom: Please enter a number above 0.");
    }
    // 1055 to 1057 are the three angles. -0.2 held as a float is not exactly -0.2, yet the field
    // must show that short text again, not the float's longer decimal expansion.
    for (const int32_t angle : {1055, 1056, 1057})
    {
        typeKeyByKey(*page.dlgItem(angle), "-0.2");
        leaveFor(*page.dlgItem(1049));
        EXPECT_EQ(page.dlgItemText(angle), "-0.2");
    }
    EXPECT_EQ(camera.direction, -0.2f);
}

TEST_F(PerspectivePagettes, SetupValuesGoIntoTheirCameraFields)
{
    struct Case
    {
        int32_t field;
        double value;
        bool zoomAsFloat;
    };
    // The cases run one after another on the same camera, so after the loop tilt is -30 and roll
    // is 10, which the two checks below rely on.
    const Case cases[] = {{lumbra::PovX, -3.5, false},     {lumbra::PovY, 7.25, false}, {lumbra::PovZ, 1e6, false},
                          {lumbra::Direction, 45.0, false}, {lumbra::Tilt, -30.0, false}, {lumbra::Roll, 10.0, false},
                          {lumbra::Zoom, 1000.1, false},   {lumbra::Zoom, 1000.1, true}};
    for (const Case& c : cases)
    {
        PerspectiveView& camera = cameraOf(*view);
        lumbra::applySetupValue(camera, c.field, c.value, c.zoomAsFloat);
        // With zoomAsFloat the zoom is rounded through float, so 1000.1 reads back as the nearest
        // float, not as the double.
        const double expected = c.zoomAsFloat ? static_cast<float>(c.value) : c.value;
        EXPECT_EQ(lumbra::setupValuesOf(camera)[c.field], expected) << c.field;
    }
    // sin(-30 degrees) = -0.5; the 1e-7 tolerance allows for angles held in single precision.
    EXPECT_NEAR(cameraOf(*view).sinTilt, -0.5, 1e-7);
    EXPECT_NEAR(cameraOf(*view).cosRoll, std::cos(10.0 * 0.017453292519943295), 1e-7);
}

TEST_F(PerspectivePagettes, AChosenColourGoesToTheActiveWindowOnly)
{
    // A second window, so that a colour sent beyond the active window would show up in its camera.
    SizedView& other = openWindow(100, 100);
    platform::ScriptedInteraction person;
    colorsPage->updatePage();
    EXPECT_EQ(colorsPage->pagette->colours[0], 0x808080u);
    // One answer per picker opened, in order: a colour for the background, then a cancel for the
    // hidden colour.
    person.colourAnswers = {0x123456u, std::nullopt};
    colorsPage->pagette->onCommand(1107, platform::BN_CLICKED, {}); // Background
    EXPECT_EQ(cameraOf(*view).backgroundColor, 0x123456u);
    EXPECT_EQ(cameraOf(other).backgroundColor, 0x808080u);
    colorsPage->pagette->onCommand(1111, platform::BN_CLICKED, {}); // Hidden, cancelled
    EXPECT_EQ(cameraOf(*view).hiddenColor, 0x809090u);
    // Another window's colours show at the next refresh.
    mai.activeView = &other;
    colorsPage->updatePage();
    // The other window never had a colour chosen, so its background still shows the default.
    EXPECT_EQ(colorsPage->pagette->colours[0], 0x808080u);
}

TEST_F(PerspectivePagettes, TheViewPageOffersTheToolsWithImagesAndPressesTheChosenOne)
{
    lumbra::CViewPagePerspective* made = makeViewPage();
    ASSERT_NE(made, nullptr);
    lumbra::CViewPagePerspective& page = *made;
    // A separator, then pan, rotate and zoom; the show-type items have no image.
    ASSERT_EQ(page.toolbar.buttonCount(), 4);
    auto* pan = packaged<lumbra::PluginVPMIPan>(viewType->menuItemPlugins);
    auto* rotate = packaged<lumbra::PluginVPMIRotate>(viewType->menuItemPlugins);
    auto* zoom = packaged<lumbra::PluginVPMIZoom>(viewType->menuItemPlugins);
    // The tool buttons carry command ids from 0x8000 upward, in the order pan, rotate, zoom.
    EXPECT_EQ(pan->pageButton.commandId, 0x8000);
    EXPECT_EQ(rotate->pageButton.commandId, 0x8001);
    EXPECT_EQ(zoom->pageButton.commandId, 0x8002);
    // The page asked the host for its pagettes, in the order of the page list.
    EXPECT_EQ(mai.requests, (std::vector<int32_t>{146, 133, 145}));

    // Pressing rotate's button makes it both the document's active menu item and the view type's
    // current tool, and checks its button alone.
    page.onCommand(0x8001, platform::BN_CLICKED, {});
    EXPECT_EQ(doc.getActiveMenuItem(), rotate);
    EXPECT_EQ(viewType->currentTool, rotate);
    EXPECT_NE(page.toolbar.buttonState(0x8001) & platform::TBSTATE_CHECKED, 0);
    EXPECT_EQ(page.toolbar.buttonState(0x8000) & platform::TBSTATE_CHECKED, 0);
    // A tool chosen elsewhere reaches the page through the view type.
    EXPECT_TRUE(viewType->activatePlugin(pan));
    EXPECT_EQ(doc.getActiveMenuItem(), pan);
    EXPECT_NE(page.toolbar.buttonState(0x8000) & platform::TBSTATE_CHECKED, 0);
    EXPECT_EQ(page.toolbar.buttonState(0x8001) & platform::TBSTATE_CHECKED, 0);
}

TEST_F(PerspectivePagettes, TheViewPagesToolBarIsCustomisedInTheDialog)
{
    lumbra::CViewPagePerspective* made = makeViewPage();
    ASSERT_NE(made, nullptr);
    lumbra::CViewPagePerspective& page = *made;
    // The tools with a picture are offered under their names, in list order.
    std::vector<std::string> offered;
    // The buttons that customisation can add must match, in order, the menu items that have a
    // button command id.
    for (const platform::AvailableButton& available : page.toolbar.availableButtons())
        offered.push_back(available.text);
    std::vector<std::string> expected;
    for (VornPluginBase* plugin = viewType->menuItemPlugins; plugin != nullptr; plugin = plugin->getNext())
        if (auto* item = dynamic_cast<lumbra::PluginVPMenuItem*>(plugin); item != nullptr && item->pageButton.commandId != 0)
            expected.push_back(item->getName());
    EXPECT_EQ(offered, expected);
    ASSERT_EQ(offered.size(), 3u);

    // The first tool's button goes, and comes back.
    platform::ScriptedInteraction script;
    // Index 0 is the separator, so index 1 is the first tool.
    const platform::ToolbarButton first = page.toolbar.button(1);
    // Each customize call runs the next queued answer on the bar; this one removes button 1.
    script.customizeAnswers.push_back([](platform::Toolbar& bar) { EXPECT_TRUE(bar.customizeRemove(1)); });
    page.toolbar.customize();
    EXPECT_EQ(page.toolbar.buttonCount(), 3);
    EXPECT_NE(page.toolbar.button(1).commandId, first.commandId);
    // A button's data holds the address of its menu item plugin. The removed tool's place in the
    // offered list is found by that item's name and is reinserted at index 1.
    const auto offeredIndex = static_cast<int>(
        std::find(offered.begin(), offered.end(),
                  reinterpret_cast<VornPluginMenuItem*>(static_cast<std::uintptr_t>(first.data))->getName()) -
        offered.begin());
    script.customizeAnswers.push_back([&](platform::Toolbar& bar) { EXPECT_TRUE(bar.customizeInsert(1, offeredIndex)); });
    page.toolbar.customize();
    EXPECT_EQ(page.toolbar.buttonCount(), 4);
    EXPECT_EQ(page.toolbar.button(1).commandId, first.commandId);
    // The reinserted button keeps its command id and data, so pressing it activates the same
    // plugin.
    page.onCommand(static_cast<uint32_t>(first.commandId), platform::BN_CLICKED, {});
    EXPECT_EQ(doc.getActiveMenuItem(), reinterpret_cast<VornPluginMenuItem*>(static_cast<std::uintptr_t>(first.data)));
}

TEST_F(PerspectivePagettes, TheShowHideTreeChecksTheLayersOfTheActiveWindow)
{
    auto* showHide = packaged<lumbra::PluginVPPageShowHide>(viewType->pagePlugins);
    showHide->getWindowRequest();
    ASSERT_TRUE(showHide->pagette->create(&top, lumbra::thisModule()));
    platform::TreeControl& tree = showHide->pagette->tree;
    SizedView& other = openWindow(100, 100);
    // Grid is disabled only in the other window, which is not yet active, so the first refresh
    // shows Grid checked.
    layer(other, "Grid")->enabled = 0;
    showHide->updatePage();
    std::vector<std::string> rows;
    // Rows are the root item and its siblings, each marked + when checked and - when not; of the
    // three Members rows only the last is checked.
    for (platform::TreeItem item = tree.rootItem(); item != platform::TreeItem::None; item = tree.nextSibling(item))
        rows.push_back(tree.itemText(item) + (tree.getCheck(item) ? "+" : "-"));
    EXPECT_EQ(rows, (std::vector<std::string>{"Origin+", "Members-", "Members-", "Members+", "JointSupport+", "Joints+",
                                              "Displaced Members+", "Grid+"}));
    mai.activeView = &other;
    // After the active window switches, a refresh through the view type reaches the tree, whose
    // last row must now be Grid, unchecked.
    viewType->updatePages();
    platform::TreeItem last = tree.rootItem();
    while (tree.nextSibling(last) != platform::TreeItem::None)
        last = tree.nextSibling(last);
    EXPECT_EQ(tree.itemText(last), "Grid");
    EXPECT_FALSE(tree.getCheck(last));
}

TEST_F(PerspectivePagettes, TheViewPageStacksItsPagettesBelowTheToolBar)
{
    lumbra::registerKitResources();
    lumbra::registerPerspectiveImages();
    lumbra::registerPerspectiveViewPageTemplate();
    platform::Window frame;
    ASSERT_TRUE(frame.create("Window", "view page", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                             {0, 0, 240, 420}, nullptr, 0));
    // Fresh pagette objects for the page's own windows.
    for (VornPluginBase* plugin = viewType->pagePlugins; plugin != nullptr; plugin = plugin->getNext())
        static_cast<VornPluginWindowed*>(plugin)->dialogObject = nullptr;
    setupPage->pagette.reset();
    colorsPage->pagette.reset();
    // With buildWindows set, the host builds the pagette windows requested and records them in
    // mai.windows; three are expected.
    mai.buildWindows = true;
    viewType->getWindowRequest();
    ASSERT_TRUE(viewType->viewPage->create(&frame, lumbra::thisModule()));
    viewType->viewPage->moveWindow(frame.clientRect(), true);
    viewType->viewPage->showWindow(platform::SW_SHOW);
    viewType->updatePages();
    // Pending messages are processed so that layout and painting are done before the field is read
    // and the window is pictured.
    platformApplication().processMessages();
    EXPECT_EQ(mai.windows.size(), 3u);
    // The rebuilt setup pagette shows the default point of view x.
    EXPECT_EQ(shown(1049), 500.0);
    EXPECT_TRUE(vorn_test::matchesReferenceImage(pictureOfWindow(frame), "perspective_view_page", {0, 40}));
    frame.destroyWindow();
}
