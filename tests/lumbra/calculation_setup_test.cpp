// The calculation setup dialog in a bar, with the four calculators' pages filed under it by the
// registry, driven by notifications, typing and clicks.
#include "Lumbra/Calculators/CalculationSetupDialog.h"
#include "Lumbra/Calculators/CalculatorSetupPages.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/LumbraMenuItem.h"
#include "Lumbra/LumbraPlugins.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/InputSimulation.h"
#include "plugins/PluginManager.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/platform/PlatformTestApplication.h"
#include "tests/support/Structures.h"
#include "uikit/PluginWindowHandleImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

using namespace lumbra;
using namespace std::chrono_literals;
using platform::BST_CHECKED;
using platform::BST_UNCHECKED;

namespace
{

// Windows of the library's dialogs made the way the host makes them: by the library's factory.
class WindowMAI : public ScriptedMAI
{
public:
    // Builds each window through makePluginWindow with the library's window table and handle
    // factory. Every non-null handle is kept in handles, so the window outlives this call; a null
    // result is passed back to the caller as it is.
    PluginWindowHandle* createPluginWindow(PluginWindowRequest* request, PluginWindowHandle* parent) override
    {
        PluginWindowHandle* handle = makePluginWindow(parent, request, lumbra::windowTable, lumbra::makeWindowHandle);
        if (handle != nullptr)
            handles.emplace_back(handle);
        return handle;
    }

    // Owns every handle this MAI made. mai is the first member of SetupDialog, so these handles
    // are released only after all the fixture's other members, the bar and the frame included, are
    // gone.
    std::vector<std::unique_ptr<PluginWindowHandle>> handles;
};

// Three joints hanging from two supports by two bars, loaded at the free joint.
Structure hangingPair()
{
    // Joints 0 and 1 sit at x = -1 and x = 1 and are held in all three translations. Joint 2 hangs
    // at (0, 0, -1), is held only in Y, and carries the vector (10, 0, -20), so it can move only
    // in the XZ plane of the two bars.
    Structure truss;
    const uint8_t held = JointSupport::TranslationX | JointSupport::TranslationY | JointSupport::TranslationZ;
    truss.addJoint(-1, 0, 0, held);
    truss.addJoint(1, 0, 0, held);
    truss.addJoint(0, 0, -1, JointSupport::TranslationY, Vector3(10, 0, -20));
    truss.addMember(0, 2);
    truss.addMember(2, 1);
    // A non-zero density gives the bars weight of their own, on top of the load at joint 2.
    truss.section.density = 100;
    return truss;
}

// Indexes SetupDialog::calculators, so Basic..Full must stay 0..3 to match that array's four
// slots.
enum Calculator
{
    Basic,
    AutoBasic,
    Velocity,
    Full
};

// The text the platform makes of a double. Tests compare edit texts against this instead of
// spelling out a format.
std::string shown(double value)
{
    return platform::formatDouble(value);
}

// The first snprintf, given a null buffer, returns the length the text needs, and the string is
// sized to it. The second call writes into the string with size + 1 so its terminating zero lands
// in the string's own terminator slot. printed("%.7f", 5) gives "5.0000000", nine characters.
std::string printed(const char* format, double value)
{
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, format, value)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

class SetupDialog : public ::testing::Test
{
public:
    // The order matters. Templates are registered before any window is made. Both plugin types are
    // added to the registry before adopt files plugins under them. The bar handle is given to the
    // dialog before its window is requested, so the window is parented to the bar.
    void SetUp() override
    {
        platformApplication();
        registerCalculationSetupTemplates();
        mai.activeDocument = &doc;
        registry.addPluginType(&mai.pluginLists.dialogs, "Dialog", nullptr);
        registry.addPluginType(&mai.pluginLists.calculators, "Calculator", nullptr);
        dialog = adopt(new PluginCalculationSetupDialog);
        calculators[Basic] = adopt(new PluginCalculatorBasicIterator);
        calculators[AutoBasic] = adopt(new PluginCalculatorAutoBasicIterator);
        calculators[Velocity] = adopt(new PluginCalculatorVelocityIterator);
        calculators[Full] = adopt(new PluginCalculatorFullIterator);

        // A visible top-level frame of 380 by 600 pixels that holds the bar; its title "Program"
        // is checked later to stay unchanged.
        ASSERT_TRUE(frame.create("Window", "Program", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                                 {40, 40, 420, 640}, nullptr));
        // The bar the dialog docks in, a 300 by 560 child of the frame.
        ASSERT_TRUE(bar.create("Window", "Setup Calculation", platform::WS_CHILD | platform::WS_VISIBLE,
                               {0, 0, 300, 560}, &frame));
        barHandle = std::make_unique<PluginWindowHandleImpl>(&bar);
        dialog->barHandle = barHandle.get();
        // Creates the dialog's window as the host would, through the MAI with the dialog's own
        // request, under the bar.
        ASSERT_NE(mai.createPluginWindow(dialog->getWindowRequest(), barHandle.get()), nullptr);
        // Read before moveWindow below, which stretches the dialog to the bar's size.
        madeSize = dialog->dialogObject->clientRect().size();
        // The bar stretches the dialog over its client area.
        dialog->windowHandle->moveWindow(bar.clientRect(), true);
        // Lets the window messages from creation and resizing run before any test looks at the
        // controls.
        processMessages();
    }

    // Each calculator is stopped in the fixture's document before the windows go, so no
    // calculation still runs against doc when the pages are torn down. Destroying the frame also
    // destroys its child bar.
    void TearDown() override
    {
        for (IteratorCalculator* calculator : calculators)
            calculator->stopCalculation(&doc.document);
        frame.destroyWindow();
        processMessages();
    }

    // Sets mai before registering, so the plugin can reach the host from the moment the registry
    // has it. Returns the same pointer with its own type so SetUp can keep it.
    template <class Plugin>
    Plugin* adopt(Plugin* plugin)
    {
        plugin->mai = &mai;
        registry.addPlugin(plugin);
        return plugin;
    }

    // Makes the calculator active in the active document, as the host does.
    void activate(Calculator which)
    {
        // Sets the active calculator before notifying, so the dialog reads the new calculator when
        // it handles the channel. processMessages then lets its page update run.
        doc.setActiveCalculator(calculators[which]);
        notify(&mai, Channel::ActiveCalculatorChanged);
        processMessages();
    }

    // Walks the dialog's pages from firstPage along getNext. Plugins that are not
    // IteratorSetupPage are skipped by the dynamic_cast, and the first page bound to the given
    // calculator is returned; nullptr when none is.
    IteratorSetupPage* pageOf(Calculator which)
    {
        for (VornPluginBase* plugin = dialog->firstPage(); plugin != nullptr; plugin = plugin->getNext())
            if (auto* page = dynamic_cast<IteratorSetupPage*>(plugin); page && page->calculator == calculators[which])
                return page;
        return nullptr;
    }
    // Dereferences pageOf without a check, so it is only for calculators that have a page. The
    // first test asserts that all four do.
    CalculatorPageWindow* window(Calculator which) { return pageOf(which)->pageWindow(); }

public:
    template <class Item>
    Item* item(Calculator which, MAI_Doc& in)
    {
        // nullptr when the calculator has made no item in that document yet, or when the item is
        // not an Item. Test StatisticsShown relies on that null as a condition.
        return dynamic_cast<Item*>(calculators[which]->findItem(in.document));
    }
    template <class Item>
    Item* item(Calculator which)
    {
        // The same lookup in the fixture's own document.
        return item<Item>(which, doc);
    }

    // The user selects the edit's text and types over it.
    void type(Calculator which, int32_t id, const std::string& text)
    {
        // gotoDlgCtrl gives the edit the focus first, so the simulated keys reach it and not
        // whatever control held the focus before.
        platform::Window* edit = window(which)->dlgItem(id);
        window(which)->gotoDlgCtrl(edit);
        platform::simulateTyping(edit->handle(), text);
        processMessages();
    }
    // Presses and releases the left button at the centre of the control's client area; a 100 by 20
    // control is clicked at (50, 10).
    void click(Calculator which, int32_t id)
    {
        platform::Window* control = window(which)->dlgItem(id);
        const platform::Rect area = control->clientRect();
        const platform::Point centre{area.width() / 2, area.height() / 2};
        platform::simulateMouse(control->handle(), platform::WM_LBUTTONDOWN, centre);
        platform::simulateMouse(control->handle(), platform::WM_LBUTTONUP, centre);
        processMessages();
    }
    // The focus moves on to another control.
    void leaveEdit(Calculator which, int32_t nextId)
    {
        window(which)->gotoDlgCtrl(window(which)->dlgItem(nextId));
        processMessages();
    }
    void pressEnter(Calculator which, int32_t id)
    {
        // Sends Return down and up to the edit itself, so the edit's own key handling sees it.
        const platform::WindowHandle edit = window(which)->dlgItem(id)->handle();
        platform::simulateKey(edit, "Return", true);
        platform::simulateKey(edit, "Return", false);
        processMessages();
    }
    std::string text(Calculator which, int32_t id) { return window(which)->dlgItemText(id); }
    bool enabled(Calculator which, int32_t id) { return window(which)->dlgItem(id)->isEnabled(); }
    // Compared against BST_CHECKED or BST_UNCHECKED in the tests.
    uint32_t ticked(Calculator which, int32_t id) { return window(which)->isDlgButtonChecked(id); }

    // Declared before doc and the plugins, which hold pointers to it.
    WindowMAI mai;
    PluginManager registry;
    CountingDoc doc{&mai};
    // Built after doc because it fills doc.document with the hanging pair.
    StructureModel model{hangingPair(), doc.document};
    PluginCalculationSetupDialog* dialog = nullptr;
    // Filled in SetUp in Calculator order, so calculators[Velocity] is the velocity iterator.
    IteratorCalculator* calculators[4]{};
    platform::Window frame;
    platform::Window bar;
    std::unique_ptr<PluginWindowHandle> barHandle;
    // Compared in the first test against 137 by 210 dialog units.
    platform::Size madeSize; // of the dialog, before the bar stretched it
};

TEST_F(SetupDialog, IsFiledWithTheFourPagesAndDocksAsTheBarAsks)
{
    EXPECT_STREQ(dialog->getName(), "Calculation Setup Dialog");
    EXPECT_STREQ(dialog->getWindowTitle(), "Setup Calculation");
    // The packed values are checked as they stand. MinimumSize holds 80 in the high 16 bits and
    // 192 in the low ones: (80 << 16) | 192 = 5243072.
    EXPECT_EQ(dialog->getDockInfo(DockInfo::AllowedSides), 0xF000);
    EXPECT_EQ(dialog->getDockInfo(DockInfo::StartHidden), 1);
    EXPECT_EQ(dialog->getDockInfo(DockInfo::BarParameter), 10);
    EXPECT_EQ(dialog->getDockInfo(DockInfo::MinimumSize), (80 << 16) | 192);
    EXPECT_EQ(dialog->getDockInfo(DockInfo::HorizontalSize), 0);
    // The packaged menu item is owned here by unique_ptr. Index 1 returning nullptr shows the
    // dialog packages just one plugin.
    std::unique_ptr<VornPluginBase> menuItem(dialog->GetPackagedPlugin(0));
    ASSERT_NE(menuItem, nullptr);
    EXPECT_STREQ(static_cast<VornPluginMenuItem*>(menuItem.get())->getMenuPath(), "C&alculate\\&Setup...");
    EXPECT_EQ(dialog->GetPackagedPlugin(1), nullptr);
    EXPECT_FALSE(dialog->activatePlugin(dialog));

    EXPECT_EQ(madeSize.width, platform::dialogUnitsToPixelsX(137));
    EXPECT_EQ(madeSize.height, platform::dialogUnitsToPixelsY(210)) << "as tall as the tallest page";

    // Sorted because the registry's page order is not what this test checks, only the set of
    // names.
    std::vector<std::string> names;
    for (VornPluginBase* plugin = dialog->firstPage(); plugin != nullptr; plugin = plugin->getNext())
        names.push_back(plugin->getName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Auto Basic Iterator Setup", "Basic Iterator Setup", "Full Iterator Setup",
                                        "Velocity Iterator Setup"}));
    // Each of the four calculators has a page of the shared type, with a hidden window covering
    // the bar's client area.
    for (Calculator which : {Basic, AutoBasic, Velocity, Full})
    {
        ASSERT_NE(pageOf(which), nullptr);
        EXPECT_STREQ(pageOf(which)->getTypeName(), "Calculation Setup Page");
        ASSERT_NE(pageOf(which)->windowHandle, nullptr) << "the dialog made every page's window";
        EXPECT_FALSE(pageOf(which)->windowHandle->isVisible()) << "no calculator is active yet";
        EXPECT_EQ(window(which)->clientRect(), bar.clientRect()) << "laid over the whole dialog";
    }
}

TEST_F(SetupDialog, ItsFirstNameSubscribesItToBothChannels)
{
    // A dialog the registry never saw, with a small hidden bar of its own, so the only way a
    // notification can change freshBar's title is this dialog's subscription.
    PluginCalculationSetupDialog fresh;
    fresh.mai = &mai;
    platform::Window freshBar;
    ASSERT_TRUE(freshBar.create("Window", "Setup Calculation", platform::WS_CHILD, {0, 0, 10, 10}, &frame));
    PluginWindowHandleImpl freshBarHandle(&freshBar);
    fresh.barHandle = &freshBarHandle;
    doc.setActiveCalculator(calculators[Full]);

    // Sent before the first getName, so the title must stay as created.
    notify(&mai, Channel::ActiveCalculatorChanged);
    EXPECT_EQ(freshBar.windowText(), "Setup Calculation") << "not listening before its name was asked";
    // Asked twice, and each channel below is still expected to set the title as usual.
    fresh.getName();
    fresh.getName();
    for (const char* channel : {Channel::ActiveCalculatorChanged, Channel::ActiveDocumentChanged})
    {
        // Cleared before each notification, so the expected title can only have come from this
        // channel.
        freshBar.setWindowText("");
        notify(&mai, channel);
        EXPECT_EQ(freshBar.windowText(), "Setup Full Iterator") << channel;
    }
}

// Per calculator: what its new item shows on its page (edit id and text, check box id and state).
struct DefaultsCase
{
    Calculator calculator;
    const char* title;
    const char* key;
    // Each pair holds an edit's id and the text it must show.
    std::vector<std::pair<int32_t, std::string>> texts;
    // Each pair holds a check box id and its BST_ state.
    std::vector<std::pair<int32_t, uint32_t>> boxes;
};

TEST_F(SetupDialog, TheActiveCalculatorsPageAloneIsShownUnderItsNameAndShowsItsNewItem)
{
    namespace C = SetupControl;
    // The Velocity case expects the floor box unticked, since the fixture's document starts
    // without a floor. key is the name of the item the activation makes.
    const std::vector<DefaultsCase> cases = {
        {Basic,
         "Setup Basic Iterator",
         "CALCBASICITERATOR",
         {{C::factor, "1000000000"}, {C::eFactor, "0.1"}, {C::g, "9.81"}},
         {}},
        {AutoBasic,
         "Setup Auto Basic Iterator",
         "CALCAUTOBASICITER",
         {{C::factor, "1000000000"}, {C::factorBase, "2.5"}, {C::eFactor, "0.1"}, {C::g, "9.81"}},
         {{C::automatic, BST_CHECKED}}},
        {Full,
         "Setup Full Iterator",
         "CALC_FULL_ITERATOR",
         {{C::eFactor, "0.1"}, {C::g, "9.81"}, {C::timeBase, "1e-08"}, {C::drag, "0.01"}},
         {{C::dragOn, BST_CHECKED}}},
        {Velocity,
         "Setup Velocity Iterator",
         "CALC_V_ITERATOR",
         {{C::eFactor, "0.01"}, {C::g, "9.81"}, {C::timeBase, "1e-06"}, {C::drag, "0.001"}},
         {{C::dragOn, BST_CHECKED}, {C::floorOn, BST_UNCHECKED}}},
    };
    for (const DefaultsCase& expected : cases)
    {
        SCOPED_TRACE(expected.title);
        // No item exists before activation; activate is what makes it in the fixture's document.
        EXPECT_EQ(calculators[expected.calculator]->findItem(doc.document), nullptr);
        activate(expected.calculator);

        EXPECT_EQ(bar.windowText(), expected.title);
        EXPECT_EQ(frame.windowText(), "Program") << "the program's title stays";
        DocItemCalc* made = calculators[expected.calculator]->findItem(doc.document);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->getName(), expected.key);
        EXPECT_FALSE(made->isStarted());
        // Of the four pages, only the active calculator's window is visible.
        for (Calculator other : {Basic, AutoBasic, Velocity, Full})
            EXPECT_EQ(pageOf(other)->windowHandle->isVisible(), other == expected.calculator) << other;
        for (const auto& [id, value] : expected.texts)
            EXPECT_EQ(text(expected.calculator, id), value) << id;
        for (const auto& [id, state] : expected.boxes)
            EXPECT_EQ(ticked(expected.calculator, id), state) << id;
    }
}

TEST_F(SetupDialog, ActivatingAViewOfAnotherDocumentShowsThatDocumentsItemAndFloor)
{
    activate(Velocity);
    // A second document with its own model. itemOf makes its Velocity item directly, without a
    // notification, so the page does not see it until the document switch.
    CountingDoc other{&mai};
    StructureModel otherModel{hangingPair(), other.document};
    other.setActiveCalculator(calculators[Velocity]);
    calculators[Velocity]->itemOf(other.document);
    item<VelocityIteratorItem>(Velocity, other)->changeParameters([](auto& values) {
        values.g = 1.5;
        // drag 0 with a kept dragValue of 0.25 means damping is off. The page should show 0.25 in
        // a disabled edit with the box unticked.
        values.drag = 0;
        values.dragValue = 0.25;
    });
    other.document.floorEnabled = true;
    other.document.floorHeight = -3;

    // Only the active document changes; the calculator stays Velocity, so the same page must
    // reload from the other document.
    mai.activeDocument = &other;
    notify(&mai, Channel::ActiveDocumentChanged);
    processMessages();

    EXPECT_EQ(text(Velocity, SetupControl::g), "1.5");
    EXPECT_EQ(text(Velocity, SetupControl::drag), "0.25");
    EXPECT_EQ(ticked(Velocity, SetupControl::dragOn), BST_UNCHECKED);
    EXPECT_FALSE(enabled(Velocity, SetupControl::drag));
    EXPECT_EQ(ticked(Velocity, SetupControl::floorOn), BST_CHECKED);
    EXPECT_TRUE(enabled(Velocity, SetupControl::floorHeight));
    EXPECT_EQ(text(Velocity, SetupControl::floorHeight), "-3");

    // Switching back shows doc's defaults and its disabled floor again. This also leaves mai
    // pointing at doc, not at the local other, which is destroyed when the test returns.
    mai.activeDocument = &doc;
    notify(&mai, Channel::ActiveDocumentChanged);
    processMessages();
    EXPECT_EQ(text(Velocity, SetupControl::g), "9.81");
    EXPECT_EQ(ticked(Velocity, SetupControl::floorOn), BST_UNCHECKED);
    EXPECT_FALSE(enabled(Velocity, SetupControl::floorHeight));
}

// After the last document closed no calculator's page shows, under the dialog's own title, as
// before the first document; the next document shows its calculator's page again.
TEST_F(SetupDialog, WithoutADocumentNoPageShowsUntilTheNext)
{
    activate(AutoBasic);
    ASSERT_TRUE(pageOf(AutoBasic)->windowHandle->isVisible());

    // With no active document every page hides and the bar title falls back to the one it was
    // created with.
    mai.activeDocument = nullptr;
    notify(&mai, Channel::ActiveDocumentChanged);
    processMessages();
    for (Calculator any : {Basic, AutoBasic, Velocity, Full})
        EXPECT_FALSE(pageOf(any)->windowHandle->isVisible()) << any;
    EXPECT_EQ(bar.windowText(), "Setup Calculation");

    // doc still has AutoBasic as its active calculator, so its page comes back with the item's
    // values.
    mai.activeDocument = &doc;
    notify(&mai, Channel::ActiveDocumentChanged);
    processMessages();
    EXPECT_TRUE(pageOf(AutoBasic)->windowHandle->isVisible());
    EXPECT_EQ(bar.windowText(), "Setup Auto Basic Iterator");
    EXPECT_EQ(text(AutoBasic, SetupControl::g), "9.81");
}

// The bar hidden in a document that then closes shows, once the next document's is shown, that
// document's calculator's page alone with its values, under its name.
TEST_F(SetupDialog, AHiddenBarShowsTheNextDocumentsPageAloneWhenShownAgain)
{
    activate(Velocity);
    // Changed behind the dialog's back, so the second activate is what makes the page show 1.5.
    item<VelocityIteratorItem>(Velocity)->changeParameters([](auto& values) { values.g = 1.5; });
    activate(Velocity);
    ASSERT_EQ(text(Velocity, SetupControl::g), "1.5");
    bar.showWindow(platform::SW_HIDE);

    // Both notifications reach the dialog while the bar is hidden, with no message processing in
    // between. Only after SW_SHOW are the messages run.
    mai.activeDocument = nullptr;
    notify(&mai, Channel::ActiveDocumentChanged);
    CountingDoc next{&mai};
    StructureModel nextModel{hangingPair(), next.document};
    next.setActiveCalculator(calculators[AutoBasic]);
    mai.activeDocument = &next;
    notify(&mai, Channel::ActiveDocumentChanged);
    bar.showWindow(platform::SW_SHOW);
    processMessages();

    EXPECT_EQ(bar.windowText(), "Setup Auto Basic Iterator");
    for (Calculator any : {Basic, AutoBasic, Velocity, Full})
        EXPECT_EQ(pageOf(any)->windowHandle->isVisible(), any == AutoBasic) << any;
    // The AutoBasic item exists in next, so showing the bar made it there.
    EXPECT_NE(item<AutoBasicIteratorItem>(AutoBasic, next), nullptr) << "the page shows the next document's item";
    EXPECT_EQ(text(AutoBasic, SetupControl::g), "9.81");
    // Leaves mai pointing at doc, since next is destroyed when the test returns.
    mai.activeDocument = &doc;
}

// A number typed into an edit and the item's parameter it lands in.
struct TypedCase
{
    Calculator calculator;
    int32_t id;
    const char* typed;
    // Reads the parameter's current value from the test's item at each call.
    std::function<double(SetupDialog&)> parameter;
    double expected;
};

class TypedNumbers : public SetupDialog
{
protected:
    // Builds a reader for one parameters field, given as a pointer to member and converted to
    // double. The item is looked up at each call, so the reader works once activate has made the
    // item, even though it was built before.
    template <class Item, class Field>
    static std::function<double(SetupDialog&)> read(Calculator which, Field field)
    {
        return [which, field](SetupDialog& test) {
            return static_cast<double>(test.item<Item>(which)->parameters().*field);
        };
    }
};

TEST_F(TypedNumbers, ReachTheItemAndTextWithoutANumberChangesNothing)
{
    namespace C = SetupControl;
    using BasicValues = BasicParameters;
    using AutoValues = AutoBasicParameters;
    using FullValues = DampedParameters<FullParameters>;
    using VelocityValues = DampedParameters<VelocityParameters>;
    const std::vector<TypedCase> cases = {
        {Basic, C::factor, "2e9", read<BasicIteratorItem>(Basic, &BasicValues::inverseDisplacementFactor), 2e9},
        {Basic, C::eFactor, "0.5", read<BasicIteratorItem>(Basic, &BasicValues::eFactor), 0.5},
        {Basic, C::g, "-1.25", read<BasicIteratorItem>(Basic, &BasicValues::g), -1.25},
        {AutoBasic, C::factorBase, "3", read<AutoBasicIteratorItem>(AutoBasic, &AutoValues::factorBase), 3},
        {AutoBasic, C::eFactor, "0.2", read<AutoBasicIteratorItem>(AutoBasic, &AutoValues::eFactor), 0.2},
        {AutoBasic, C::g, "10", read<AutoBasicIteratorItem>(AutoBasic, &AutoValues::g), 10},
        {Full, C::eFactor, "0.3", read<FullIteratorItem>(Full, &FullValues::eFactor), 0.3},
        {Full, C::g, "1", read<FullIteratorItem>(Full, &FullValues::g), 1},
        {Full, C::timeBase, "2e-7", read<FullIteratorItem>(Full, &FullValues::timeBase), 2e-7},
        {Velocity, C::eFactor, "0.04", read<VelocityIteratorItem>(Velocity, &VelocityValues::eFactor), 0.04},
        {Velocity, C::g, "9", read<VelocityIteratorItem>(Velocity, &VelocityValues::g), 9},
        {Velocity, C::timeBase, "5e-6", read<VelocityIteratorItem>(Velocity, &VelocityValues::timeBase), 5e-6},
    };
    for (const TypedCase& typed : cases)
    {
        SCOPED_TRACE(typed.typed);
        activate(typed.calculator);
        // Read after activate, so the item exists and before is its current value.
        const double before = typed.parameter(*this);
        // Text without a number must leave the parameter as it was.
        type(typed.calculator, typed.id, "abc");
        EXPECT_EQ(typed.parameter(*this), before) << "no number";
        type(typed.calculator, typed.id, typed.typed);
        // No calculation is running, so the number lands while still typing, before the edit is
        // left.
        EXPECT_EQ(typed.parameter(*this), typed.expected);
        // Moves the focus to g, or to eFactor when the edit is g itself, so the focus really
        // leaves the edit.
        leaveEdit(typed.calculator, typed.id == C::g ? C::eFactor : C::g);
        activate(typed.calculator);
        // For instance "2e9" typed into the factor edit must come back as shown(2e9) once activate
        // refreshes the page.
        EXPECT_EQ(text(typed.calculator, typed.id), shown(typed.expected)) << "a refresh shows the item's value";
    }
    // No message box was raised by any case, the refused "abc" included.
    EXPECT_TRUE(mai.boxes.empty());
}

TEST_F(TypedNumbers, TypedKeyByKeyApplyOnlyNumbersAndLeftOnARefusedTextShowTheValueTheyHeld)
{
    namespace C = SetupControl;
    struct Field
    {
        Calculator calculator;
        int32_t id;
        const char* name;
        std::function<double(SetupDialog&)> parameter;
    };
    const Field fields[] = {
        {Basic, C::g, "g", read<BasicIteratorItem>(Basic, &BasicParameters::g)},
        {Full, C::eFactor, "E-factor", read<FullIteratorItem>(Full, &DampedParameters<FullParameters>::eFactor)},
        {Velocity, C::timeBase, "time base",
         read<VelocityIteratorItem>(Velocity, &DampedParameters<VelocityParameters>::timeBase)},
        {Velocity, C::floorHeight, "floor height",
         [](SetupDialog& test) { return test.doc.document.floorHeight.load(); }},
    };
    for (const Field& field : fields)
    {
        activate(field.calculator);
        // The floor height edit is disabled until the floor box is ticked.
        if (field.id == C::floorHeight)
            click(field.calculator, C::floorOn);
        // The helper gets the field's name, its edit, another control to move the focus to (g when
        // the edit is eFactor), and a reader of the value.
        expectTheTypingRule({field.name, window(field.calculator)->dlgItem(field.id),
                             window(field.calculator)->dlgItem(C::eFactor == field.id ? C::g : C::eFactor),
                             [&] { return field.parameter(*this); }});
    }
}

// While the calculation runs, the partial texts of a number being typed ("0" and "0." of "0.4",
// each of which would stop the automatic step) never reach it: the number is taken when the user
// leaves the edit or presses Enter, and the next iteration uses it.
TEST_F(TypedNumbers, ReachARunningCalculationWhenTheEditIsLeftOrEnterPressed)
{
    struct Finish
    {
        const char* how;
        std::function<void(SetupDialog&)> finish;
    };
    const std::vector<Finish> finishes = {
        {"focus leaves", [](SetupDialog& test) { test.leaveEdit(AutoBasic, SetupControl::g); }},
        {"Enter", [](SetupDialog& test) { test.pressEnter(AutoBasic, SetupControl::eFactor); }},
    };
    activate(AutoBasic);
    auto* running = item<AutoBasicIteratorItem>(AutoBasic);
    // 0 is the success result; the item found above is the one that runs.
    ASSERT_EQ(calculators[AutoBasic]->startCalculation(&doc.document), 0);
    // eFactor goes from 0.1 to 0.4 in the first round and from 0.4 to 1.6 in the second.
    double eFactor = 0.1;
    for (const Finish& finish : finishes)
    {
        SCOPED_TRACE(finish.how);
        // Waits for a first iteration, so stiffness is a real value to compare against.
        ASSERT_TRUE(eventually([&] { return running->statistics.biggestStiffness.load() > 0; }));
        const double stiffness = running->statistics.biggestStiffness.load();

        eFactor *= 4;
        type(AutoBasic, SetupControl::eFactor, shown(eFactor));
        // Still the previous value, eFactor / 4, because the typed text waits for the edit to be
        // left or Enter.
        EXPECT_EQ(running->parameters().eFactor, eFactor / 4) << "not while typing";
        finish.finish(*this);
        EXPECT_EQ(running->parameters().eFactor, eFactor);

        // The threshold 3.5 sits below the factor of 4 the new E-factor gives.
        EXPECT_TRUE(eventually([&] { return running->statistics.biggestStiffness.load() > 3.5 * stiffness; }))
            << "four times the E-factor makes every stiffness four times larger";
        EXPECT_TRUE(running->isStarted());
    }
    // The streamed message is only evaluated when the check fails, and the check only fails when
    // boxes is not empty, so front() is not called on an empty list.
    EXPECT_TRUE(mai.boxes.empty()) << mai.boxes.front().text;

    ASSERT_EQ(calculators[AutoBasic]->stopCalculation(&doc.document), 0);
    // Once the calculation has stopped, typing alone applies the number, with no leaving or Enter.
    type(AutoBasic, SetupControl::eFactor, "2");
    EXPECT_EQ(running->parameters().eFactor, 2) << "stopped: taken at once";
}

// The Drag box of the Full and Velocity pages switches the damping off (drag 0) and on again with
// the kept value.
TEST_F(SetupDialog, TheDragBoxSwitchesTheDampingAndKeepsTheTypedValue)
{
    for (Calculator which : {Full, Velocity})
    {
        SCOPED_TRACE(which);
        activate(which);
        // Returns (drag, dragValue) from whichever item type the calculator made, Full or
        // Velocity.
        auto values = [&] {
            DocItemCalc* found = calculators[which]->findItem(doc.document);
            if (auto* full = dynamic_cast<FullIteratorItem*>(found))
                return std::pair{full->parameters().drag, full->parameters().dragValue};
            auto* velocity = dynamic_cast<VelocityIteratorItem*>(found);
            return std::pair{velocity->parameters().drag, velocity->parameters().dragValue};
        };
        ASSERT_TRUE(enabled(which, SetupControl::drag));

        type(which, SetupControl::drag, "0.05");
        // Typed while the box is ticked, 0.05 sets both the damping in effect and the kept value.
        EXPECT_EQ(values(), std::pair(0.05, 0.05)) << "typed while on: in effect and kept";

        click(which, SetupControl::dragOn);
        EXPECT_EQ(ticked(which, SetupControl::dragOn), BST_UNCHECKED);
        EXPECT_FALSE(enabled(which, SetupControl::drag));
        EXPECT_EQ(values(), std::pair(0.0, 0.05)) << "off: no damping, the value waits";

        activate(which);
        // After the refresh the box stays unticked, because drag is 0 while the kept value is
        // 0.05.
        EXPECT_EQ(ticked(which, SetupControl::dragOn), BST_UNCHECKED) << "drag and kept value differ";
        EXPECT_EQ(text(which, SetupControl::drag), "0.05");
        EXPECT_EQ(values(), std::pair(0.0, 0.05)) << "the refresh wrote nothing back";

        // Ticking again puts the kept 0.05 back into drag.
        click(which, SetupControl::dragOn);
        EXPECT_TRUE(enabled(which, SetupControl::drag));
        EXPECT_EQ(values(), std::pair(0.05, 0.05)) << "on again: the kept value is in effect";
    }
}

TEST_F(SetupDialog, TheFloorBoxAndHeightSetTheDocumentsFloor)
{
    activate(Velocity);
    // The fixture's document starts without a floor, so its height edit is disabled.
    EXPECT_FALSE(enabled(Velocity, SetupControl::floorHeight));

    click(Velocity, SetupControl::floorOn);
    EXPECT_TRUE(doc.document.floorEnabled.load());
    EXPECT_TRUE(enabled(Velocity, SetupControl::floorHeight));

    type(Velocity, SetupControl::floorHeight, "-2.5");
    // A height typed while the box is ticked reaches the document at once.
    EXPECT_EQ(doc.document.floorHeight.load(), -2.5);
    // The focus moves to the box, so the next type selects the edit's text anew and types over it.
    window(Velocity)->gotoDlgCtrl(window(Velocity)->dlgItem(SetupControl::floorOn));
    // Text without a number leaves the height at -2.5.
    type(Velocity, SetupControl::floorHeight, "abc");
    EXPECT_EQ(doc.document.floorHeight.load(), -2.5);

    click(Velocity, SetupControl::floorOn);
    EXPECT_FALSE(doc.document.floorEnabled.load());
    EXPECT_FALSE(enabled(Velocity, SetupControl::floorHeight));
    EXPECT_EQ(doc.document.floorHeight.load(), -2.5) << "the height stays for the next time";
    EXPECT_EQ(text(Velocity, SetupControl::floorHeight), "-2.5");
}

// A refresh shows the item and writes nothing into it, whatever the controls held before.
TEST_F(SetupDialog, ARefreshNeverWritesBack)
{
    activate(AutoBasic);
    auto* autoItem = item<AutoBasicIteratorItem>(AutoBasic);
    // Set directly on the item, so the page still shows the defaults until the next refresh.
    autoItem->changeParameters([](AutoBasicParameters& values) {
        values.automatic = false;
        values.factor = 4e8;
    });
    // The controls now hold texts that differ from the item: "7" for factor and "abc" for g.
    window(AutoBasic)->setDlgItemText(SetupControl::factor, "7");
    window(AutoBasic)->setDlgItemText(SetupControl::g, "abc");
    // The refresh must replace those texts from the item and not read them back into it.
    activate(AutoBasic);
    EXPECT_EQ(autoItem->parameters().factor, 4e8);
    EXPECT_EQ(autoItem->parameters().g, 9.81);
    EXPECT_FALSE(autoItem->parameters().automatic);
    // For example factor 4e8 comes back as "400000000", and automatic false leaves the box
    // unticked.
    EXPECT_EQ(text(AutoBasic, SetupControl::factor), "400000000");
    EXPECT_EQ(ticked(AutoBasic, SetupControl::automatic), BST_UNCHECKED);

    activate(Full);
    auto* fullItem = item<FullIteratorItem>(Full);
    // Damping off with a kept value, set directly, to check the refresh with drag and dragValue
    // that differ.
    fullItem->changeParameters([](auto& values) {
        values.drag = 0;
        values.dragValue = 0.125;
    });
    activate(Full);
    EXPECT_EQ(text(Full, SetupControl::drag), "0.125");
    EXPECT_EQ(fullItem->parameters().drag, 0.0) << "showing the kept value does not switch damping on";
}

TEST_F(SetupDialog, TheAutomaticBoxChoosesBetweenFactorAndFactorBase)
{
    activate(AutoBasic);
    namespace C = SetupControl;
    // automatic starts ticked, so factorBase and its label are live and factor is greyed.
    EXPECT_TRUE(enabled(AutoBasic, C::factorBase));
    EXPECT_TRUE(enabled(AutoBasic, C::factorBaseLabel));
    EXPECT_FALSE(enabled(AutoBasic, C::factor));
    EXPECT_FALSE(enabled(AutoBasic, C::factorLabel));

    // Unticking switches the item to a fixed factor and swaps which pair of controls is enabled.
    click(AutoBasic, C::automatic);
    EXPECT_FALSE(item<AutoBasicIteratorItem>(AutoBasic)->parameters().automatic);
    EXPECT_TRUE(enabled(AutoBasic, C::factor));
    EXPECT_TRUE(enabled(AutoBasic, C::factorLabel));
    EXPECT_FALSE(enabled(AutoBasic, C::factorBase));
    EXPECT_FALSE(enabled(AutoBasic, C::factorBaseLabel));
    // The now-enabled factor edit writes straight into the item.
    type(AutoBasic, C::factor, "5e8");
    EXPECT_EQ(item<AutoBasicIteratorItem>(AutoBasic)->parameters().factor, 5e8);
}

TEST_F(SetupDialog, TheAutoBasicButtonShowsTheStiffnessAndTheUsedFactor)
{
    activate(AutoBasic);
    auto* autoItem = item<AutoBasicIteratorItem>(AutoBasic);
    // Statistics set directly, so the button's text can be checked against known numbers.
    autoItem->statistics.biggestStiffness = 1234.5;
    autoItem->statistics.usedFactor = 3086.25;

    click(AutoBasic, SetupControl::update);
    // Both numbers are printed with six decimals: 1234.5 becomes 1234.500000.
    EXPECT_EQ(text(AutoBasic, SetupControl::update),
              "Biggest EA/Lo: 1234.500000\nUsed Factor: 3086.250000\nclick to update");

    // With automatic off, the used factor shows as n.a.
    click(AutoBasic, SetupControl::automatic);
    click(AutoBasic, SetupControl::update);
    EXPECT_EQ(text(AutoBasic, SetupControl::update), "Biggest EA/Lo: 1234.500000\nUsed Factor: n.a.\nclick to update");

    // With no active document a click shows the placeholder text.
    mai.activeDocument = nullptr;
    click(AutoBasic, SetupControl::update);
    EXPECT_EQ(text(AutoBasic, SetupControl::update), "Click To Update...");
}

// The statistics a click showed belong to the document active then: another document's pages,
// before any click there, ask for them again, and so do the first document's when it comes back.
TEST_F(SetupDialog, StatisticsShownForOneDocumentAreNotShownForAnother)
{
    namespace C = SetupControl;
    struct Case
    {
        Calculator calculator;
        // The texts each control shows before any click; a click must replace them.
        std::vector<std::pair<int32_t, std::string>> untold;
    };
    // AutoBasic shows its statistics on the update button, while Basic shows them in three
    // separate fields.
    const Case cases[] = {
        {AutoBasic, {{C::update, "Click To Update"}}},
        {Basic, {{C::biggestDisplacement, "? press update"}, {C::biggestForce, "? press update"},
                 {C::residual, "? press update"}}},
    };
    CountingDoc next{&mai};
    StructureModel nextModel{hangingPair(), next.document};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.calculator);
        mai.activeDocument = &doc;
        activate(each.calculator);
        // next gets the same active calculator, so switching documents keeps the same page in
        // view.
        next.setActiveCalculator(calculators[each.calculator]);
        // Gives the AutoBasic click a stiffness to show. In the Basic case this finds the
        // AutoBasic item the first case made in doc.
        if (auto* autoItem = item<AutoBasicIteratorItem>(AutoBasic))
            autoItem->statistics.biggestStiffness = 1234.5;
        click(each.calculator, C::update);
        for (const auto& [id, untold] : each.untold)
            ASSERT_NE(text(each.calculator, id), untold) << id << ": the click shows the statistics";

        // The statistics go both in next, where nothing was clicked, and back in doc, where the
        // click happened.
        for (MAI_Doc* shownDocument : {static_cast<MAI_Doc*>(&next), static_cast<MAI_Doc*>(&doc)})
        {
            mai.activeDocument = shownDocument;
            notify(&mai, Channel::ActiveDocumentChanged);
            processMessages();
            for (const auto& [id, untold] : each.untold)
                EXPECT_EQ(text(each.calculator, id), untold) << id;
        }
    }
}

TEST_F(SetupDialog, TheLargestPublishedDisplacementAndAxialForceAreTakenByMagnitude)
{
    // Started and stopped at once, so the result lists exist for getResults.
    ASSERT_EQ(calculators[Basic]->startCalculation(&doc.document), 0);
    ASSERT_EQ(calculators[Basic]->stopCalculation(&doc.document), 0);
    // Index 0 is cast to displacements and index 1 to axial forces, both with the stamp 7.
    auto* displacements = dynamic_cast<BlockList<CalcDisplacement>*>(calculators[Basic]->getResults(&doc, 0, 7));
    auto* forces = dynamic_cast<BlockList<CalcNForce>*>(calculators[Basic]->getResults(&doc, 1, 7));
    ASSERT_NE(displacements, nullptr);
    ASSERT_NE(forces, nullptr);
    (*displacements)[0].displacement = Vector3(0, 0, -1);
    (*displacements)[2].displacement = Vector3(3, -4, 0);
    (*forces)[0].axialForce = 2;
    (*forces)[1].axialForce = -7;

    const PublishedExtremes extremes = publishedExtremes(doc.document);
    EXPECT_DOUBLE_EQ(extremes.displacement, 5);
    EXPECT_DOUBLE_EQ(extremes.axialForce, 7);

    // A document with no published results gives 0 for both extremes.
    VornDocument empty;
    EXPECT_EQ(publishedExtremes(empty).displacement, 0);
    EXPECT_EQ(publishedExtremes(empty).axialForce, 0);
}

TEST_F(SetupDialog, BasicUpdateShowsTheLatestIterationsExtremesAndResidual)
{
    activate(Basic);
    namespace C = SetupControl;
    // Before any click each field shows the prompt.
    for (int32_t id : {C::biggestDisplacement, C::biggestForce, C::residual})
        EXPECT_EQ(text(Basic, id), "? press update");

    click(Basic, C::update);
    // A click before any run shows zeros, with seven decimals for the extremes and six for the
    // residual.
    EXPECT_EQ(text(Basic, C::biggestDisplacement), "0.0000000") << "never started";
    EXPECT_EQ(text(Basic, C::biggestForce), "0.0000000");
    EXPECT_EQ(text(Basic, C::residual), "0.000000");

    auto* basicItem = item<BasicIteratorItem>(Basic);
    ASSERT_EQ(calculators[Basic]->startCalculation(&doc.document), 0);
    // Waits until an iteration has produced a residual, then stops, so the numbers stay put for
    // the checks below.
    ASSERT_TRUE(eventually([&] { return basicItem->statistics.outOfBalanceForce.load() > 0; }));
    ASSERT_EQ(calculators[Basic]->stopCalculation(&doc.document), 0);

    click(Basic, C::update);
    // The click published the last iteration; asking again with another stamp changes nothing.
    calculators[Basic]->getResults(&doc, 0, -1);
    const PublishedExtremes extremes = publishedExtremes(doc.document);
    EXPECT_GT(extremes.displacement, 0);
    EXPECT_GT(extremes.axialForce, 0);
    // The texts are printed from the same extremes and residual with the same formats: "%.7f" for
    // the extremes and "%f" for the residual.
    EXPECT_EQ(text(Basic, C::biggestDisplacement), printed("%.7f", extremes.displacement));
    EXPECT_EQ(text(Basic, C::biggestForce), printed("%.7f", extremes.axialForce));
    EXPECT_EQ(text(Basic, C::residual), printed("%f", basicItem->statistics.outOfBalanceForce.load()));
}

} // namespace
