// The console's CrossSections and Materials pages on the shared model: New, Delete, Rename and
// Apply to Selection as the user presses them, and what the tree and the buttons show.

#include "Lumbra/Console/PropertyListDialog.h"
#include "Lumbra/CrossSectionShapes.h"
#include "Lumbra/Console/PropertyListTabs.h"
#include "uikit/PropertyColumns.h"
#include "Lumbra/Console/SectionListPage.h"
#include "Lumbra/Console/SelectPropertyDialog.h"
#include "Lumbra/LumbraLibrary.h"
#include "platform/InputSimulation.h"
#include "platform/Resources.h"
#include "VornData/ObjectChangeNotice.h"
#include "Lumbra/SectionPages/PageSupport.h"
#include "Lumbra/SectionPages/SectionPageTemplates.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/qt/WindowState.h"
#include "tests/lumbra/ConsoleTestSupport.h"
#include "tests/support/HeldLock.h"

#include <QWidget>

#include <algorithm>

using namespace lumbra;
using platform::TreeItem;

namespace
{

// Each case hands makeRandomColor a generator that always returns the drawn number, so the colour
// depends on that number alone. In the table, the byte above the low byte picks which channel
// holds 0x40: 0x000 puts it in blue, 0x17F in red, and 0x27F in green. Drawn values of 3 and above
// in that byte give the same colour as 2. The low byte moves the other two channels: 0x00 gives
// 0x60 and 0xE0, while 0x7F gives 0x61 and 0xDF.
TEST(MakeRandomColor, TheDrawnNumberChoosesTheRotationAndTheTwoSharedChannels)
{
    const struct
    {
        // What the stub generator returns on every call.
        int32_t drawn;
        // The expected packed colour, with red in the low byte, green in the next and blue in the
        // third, so 0x40E060 is red 0x60, green 0xE0 and blue 0x40.
        uint32_t colour;
    } cases[] = {
        {0x000, 0x40E060}, // red 0x60, green 0xE0
        {0x17F, 0x61DF40}, // green 0xDF, blue 0x61
        {0x27F, 0xDF4061}, // blue 0xDF, red 0x61
        {0x37F, 0xDF4061}, // the third rotation also for 3
        {0x7FFF, 0xDF4061},
    };
    // The drawn number is printed in hex on failure so the failing case can be found in the table.
    for (const auto& c : cases)
        EXPECT_EQ(makeRandomColor([&] { return c.drawn; }), c.colour) << std::hex << c.drawn;
}

// With the program's own generator the values are not known in advance, so fifty draws are checked
// only for the shape the table above shows: an empty top byte, one channel at 0x40, and the other
// two summing to 0x140.
TEST(MakeRandomColor, TheProgramsGeneratorGivesColoursOfTheSameShapeWithoutFlags)
{
    for (int draw = 0; draw < 50; ++draw)
    {
        const uint32_t colour = makeRandomColor();
        // The same byte layout as in the cases above: red low, then green, then blue.
        const uint32_t red = colour & 0xFF;
        const uint32_t green = (colour >> 8) & 0xFF;
        const uint32_t blue = (colour >> 16) & 0xFF;
        // The top byte carries no flags, so a new cross-section's colorAndFlags starts without
        // any.
        EXPECT_EQ(colour >> 24, 0u);
        // For example, the first case above: 0x60 + 0xE0 + 0x40 = 0x180, which is 0x140 + 0x40.
        EXPECT_EQ(red + green + blue, 0x140u + 0x40u) << std::hex << colour;
        EXPECT_TRUE(red == 0x40 || green == 0x40 || blue == 0x40) << std::hex << colour;
    }
}

// A new current selection of the named members and joints, announced on "SELCH".
void selectAndAnnounce(MAI& mai, ModelDocument& model, const std::vector<const char*>& names)
{
    // newSelection gives the document a new current selection, so the names given here are the
    // whole of what is selected and nothing from an earlier call stays.
    VornSelection* selection = model.document->newSelection();
    for (const char* name : names)
    {
        // Each name is looked up as a member first and only then as a joint.
        VornSelectable* picked = model.named<VornMember>(name);
        if (picked == nullptr)
            picked = model.named<VornJoint>(name);
        selection->add(picked);
    }
    // The pages and combos re-read the selection only when this channel fires, so without the
    // notice they would keep showing the previous selection.
    mai.notifierRegistry.notify(Channel::SelectionChanged, nullptr);
}

// Opens the library console on the shared model (cross-section "Box", material "Steel", members M1
// and M2, joints J1 and J2, as the tests use them) and gives each test the CrossSections and
// Materials pages together with helpers that press their buttons and read their trees.
class SectionListPageTest : public ConsoleTest
{
protected:
    void SetUp() override
    {
        // The model is built before the console opens, so the pages find its elements on their
        // first fill.
        buildSharedModel(model);
        // The page templates are registered before the console is added and opened, so the two
        // pages can be looked up by name just after.
        registerSectionPageTemplates();
        addLibraryConsole();
        openConsole();
        sections = page<PluginMCPageCrossSections>("CrossSections Page");
        materials = page<PluginMCPageMaterials>("Materials Page");
        // A fatal failure in SetUp skips the test body, so no test runs with a null page.
        ASSERT_NE(sections, nullptr);
        ASSERT_NE(materials, nullptr);
        // The active-document notice followed by a message pump is what fills both trees from the
        // model.
        mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
        processMessages();
    }

    // The page's window, holding its tree, its buttons and its pagette host.
    CMCPageCrossSections& sectionWindow() { return *sections->window(); }
    CMCPageMaterials& materialWindow() { return *materials->window(); }

    template <class Window>
    std::vector<std::string> treeTexts(Window& window)
    {
        std::vector<std::string> texts;
        // Only the top-level items are walked, from the root through its siblings, in the order
        // the tree holds them. The Delete test relies on that order being sorted by name.
        for (TreeItem item = window.tree.rootItem(); item != TreeItem::None; item = window.tree.nextSibling(item))
            texts.push_back(window.tree.itemText(item));
        return texts;
    }

    template <class Window>
    TreeItem itemNamed(Window& window, const std::string& name)
    {
        // Returns the first item whose text matches, or None when no item has that text.
        for (TreeItem item = window.tree.rootItem(); item != TreeItem::None; item = window.tree.nextSibling(item))
            if (window.tree.itemText(item) == name)
                return item;
        return TreeItem::None;
    }

    template <class Window>
    bool enabled(Window& window, int32_t id)
    {
        // Reads the enabled state of the button with this id on the page, such as Rename, Delete
        // or Apply.
        return window.dlgItem(id)->isEnabled();
    }

    template <class Window>
    void press(Window& window, int32_t id)
    {
        // Calls the page's command handler with BN_CLICKED, the notification a pressed button
        // sends. The message pump afterwards runs whatever the handler posted, such as opening a
        // label edit.
        window.onCommand(static_cast<uint32_t>(id), platform::BN_CLICKED, platform::WindowHandle::None);
        processMessages();
    }

    // Ends a label edit as Enter would, with the text typed.
    template <class Window>
    void finishEdit(Window& window, const std::string& text)
    {
        // The text goes into the open edit control, and endEditLabelNow(false) ends the edit
        // without cancelling it. Passing true, as some tests do, cancels the edit instead.
        window.tree.setEditText(text);
        window.tree.endEditLabelNow(false);
        processMessages();
    }

    VornCrossSection* addSection(const char* name)
    {
        // The section is added and named but not announced. Callers notify CrossSectionsChanged
        // themselves when the page should see it, and one test deliberately leaves it unannounced.
        VornCrossSection* section = model.crossSections->add();
        section->name.set(model.strings(), name);
        return section;
    }

    // Replaces the document's selection with the named objects and announces it.
    void changeSelection(const std::vector<const char*>& names) { selectAndAnnounce(mai, model, names); }

    // Wraps the fixture document's model so elements can be added and found by name.
    ModelDocument model{doc.document};
    PluginMCPageCrossSections* sections = nullptr;
    PluginMCPageMaterials* materials = nullptr;
};

// The pagettes of a page as they show: each lies inside the page's pagette holder, and of its
// controls that show, each lies inside the pagette and none covers another (the frame button,
// laid over the whole pagette, is its background). Returns how many controls were checked.
int expectPagettesShowWhole(platform::Window& holder)
{
    // Counts every visible control checked, apart from frame buttons, across all visible pagettes.
    int checked = 0;
    // The holder's own rect, in its own coordinates, starting at 0,0.
    const QRect holderArea = holder.state()->widget->rect();
    for (const platform::WindowState* pagette : holder.state()->children)
    {
        if (!pagette->widget->isVisible())
            continue;
        const QRect pagetteArea = pagette->widget->geometry();
        // Only the width is compared: a one-pixel strip as wide as the pagette must fit in the
        // holder, so a pagette taller than the holder still passes.
        EXPECT_TRUE(holderArea.contains(QRect(0, 0, pagetteArea.width(), 1)))
            << "pagette " << pagette->id << " is " << pagetteArea.width() << " wide, the holder " << holderArea.width();
        std::vector<const platform::WindowState*> shown;
        for (const platform::WindowState* control : pagette->children)
            if (control->widget->isVisible() && control->widget->geometry() != QRect(QPoint(0, 0), pagetteArea.size()))
                shown.push_back(control);
        for (size_t index = 0; index < shown.size(); ++index)
        {
            ++checked;
            const platform::WindowState* control = shown[index];
            const QRect area = control->widget->geometry();
            EXPECT_TRUE(QRect(QPoint(0, 0), pagetteArea.size()).contains(area))
                << "control " << control->id << " at " << area.x() << "," << area.y() << " size " << area.width()
                << " x " << area.height() << " in a pagette of " << pagetteArea.width() << " x "
                << pagetteArea.height();
            // Each pair is compared once, the earlier control against each later one, so with n
            // shown controls there are n·(n−1)/2 checks.
            for (size_t later = index + 1; later < shown.size(); ++later)
                EXPECT_FALSE(area.intersects(shown[later]->widget->geometry()))
                    << "controls " << control->id << " and " << shown[later]->id << " overlap";
        }
    }
    return checked;
}

// At the width the console has when docked, the pagettes of both pages show whole: on the
// CrossSections page before a cross-section is chosen and with every shape's rows, and on the
// Materials page.
TEST_F(SectionListPageTest, AtTheDockedWidthThePagettesShowWholeWithNoControlOverAnother)
{
    // By the tab order checked below, tab 3 is the CrossSections page and tab 2 is the Materials
    // page.
    auto* window = static_cast<CMainConsole*>(console->dialog());
    PluginShapeHBeam hBeam;
    PluginShapeRectangle rectangle;
    PluginShapeTube tube;
    VornCrossSection* box = model.named<VornCrossSection>("Box");
    window->selectTab(3);
    processMessages();
    ASSERT_TRUE(sectionWindow().isVisible());
    // Before a cross-section is chosen: the properties and the text without parameters.
    EXPECT_EQ(expectPagettesShowWhole(*sectionWindow().pagetteHost.pagetteParent()->getWnd()), 20);
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Box"));
    processMessages();
    // Choosing the tree item makes Box the list's current element, so the shapes below are applied
    // to the element the page shows.
    ASSERT_EQ(model.crossSections->current, box);
    for (VornPluginShape* shape : {static_cast<VornPluginShape*>(&hBeam), static_cast<VornPluginShape*>(&rectangle),
                                   static_cast<VornPluginShape*>(&tube)})
    {
        SCOPED_TRACE(shape->getName());
        // Each shape needs mai set before it can apply itself. The notice names Box and its shape
        // field, so the page rebuilds the shape's rows.
        shape->mai = &mai;
        shape->applyToCrossSection(box);
        sendObjectChange(&mai, Channel::CrossSectionsChanged, box, &box->shape);
        processMessages();
        ASSERT_TRUE(sectionWindow().isVisible());
        // The properties' rows, and the shape's rows or its text without parameters.
        EXPECT_GE(expectPagettesShowWhole(*sectionWindow().pagetteHost.pagetteParent()->getWnd()), 18);
    }
    window->selectTab(2);
    // Materials has no shape pagette, so the count is exact.
    materialWindow().tree.selectItem(itemNamed(materialWindow(), "Steel"));
    processMessages();
    ASSERT_TRUE(materialWindow().isVisible());
    EXPECT_EQ(expectPagettesShowWhole(*materialWindow().pagetteHost.pagetteParent()->getWnd()), 14);
}

// What the pagettes of a page show that a person could edit or read as a document's: each visible
// edit that is enabled or shows a text, and each visible check box, combo box or owner-drawn
// (colour) button that is enabled; the frame button under a whole pagette folds it and is left out.
std::vector<std::string> editableOrFilled(platform::Window& holder)
{
    // Each entry carries the control's id, so a failure names the control that is still editable
    // or still shows text.
    std::vector<std::string> found;
    for (const platform::WindowState* pagette : holder.state()->children)
    {
        if (!pagette->widget->isVisible())
            continue;
        for (const platform::WindowState* control : pagette->children)
        {
            // Controls without a platform window object cannot be asked for their state, so they
            // are skipped.
            const platform::Window* window = platform::Window::fromHandle(control->handle);
            if (window == nullptr || !control->widget->isVisible() ||
                control->widget->geometry() == QRect(QPoint(0, 0), pagette->widget->size()))
                continue;
            const std::string id = std::to_string(control->id);
            const bool enabled = window->isEnabled();
            switch (control->kind)
            {
            case platform::WindowKind::Edit:
                // An edit counts if a person could type in it or if it still shows a value, even a
                // disabled one.
                if (enabled || !window->windowText().empty())
                    found.push_back("edit " + id + " \"" + window->windowText() + "\"");
                break;
            case platform::WindowKind::CheckBox:
            case platform::WindowKind::OwnerDrawButton:
            // Judging by the function's description, registered controls are the combo boxes.
            // These kinds count only while enabled.
            case platform::WindowKind::RegisteredControl:
                if (enabled)
                    found.push_back("control " + id);
                break;
            default:
                break;
            }
        }
    }
    return found;
}

// After the last document closed, both pages show nothing of it and take no edit, as before the
// first document; the next document fills them again.
TEST_F(SectionListPageTest, WithoutADocumentBothPagesShowNothingAndTakeNoEditUntilTheNext)
{
    PluginShapeTube tube;
    tube.mai = &mai;
    VornCrossSection* box = model.named<VornCrossSection>("Box");
    // Giving Box a tube shape means the section's pagettes show shape rows, so the empty result
    // after the document closes is not empty from the start.
    tube.applyToCrossSection(box);
    auto* console = static_cast<CMainConsole*>(this->console->dialog());
    console->selectTab(3);
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Box"));
    sendObjectChange(&mai, Channel::CrossSectionsChanged, box, &box->shape);
    materialWindow().tree.selectItem(itemNamed(materialWindow(), "Steel"));
    processMessages();
    platform::Window& sectionPagettes = *sectionWindow().pagetteHost.pagetteParent()->getWnd();
    platform::Window& materialPagettes = *materialWindow().pagetteHost.pagetteParent()->getWnd();
    // Without this check, the empty results below could pass with nothing ever having been shown.
    ASSERT_FALSE(editableOrFilled(sectionPagettes).empty()) << "the chosen section's values and shape show";

    // With no active document the pages must drop what they showed. The notice makes them re-read
    // it.
    mai.activeDocument = nullptr;
    mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
    processMessages();
    // Pagettes that are not visible are skipped by editableOrFilled, so each tab is shown in turn
    // to have each page's controls really checked.
    for (const int tab : {3, 2})
    {
        console->selectTab(tab);
        processMessages();
        EXPECT_TRUE(treeTexts(sectionWindow()).empty());
        EXPECT_TRUE(treeTexts(materialWindow()).empty());
        EXPECT_EQ(editableOrFilled(sectionPagettes), std::vector<std::string>{});
        EXPECT_EQ(editableOrFilled(materialPagettes), std::vector<std::string>{});
    }
    for (int32_t id : {crossSectionListKind().renameId, crossSectionListKind().deleteId, crossSectionListKind().applyId})
        EXPECT_FALSE(enabled(sectionWindow(), id)) << id;
    for (int32_t id : {materialListKind().renameId, materialListKind().deleteId, materialListKind().applyId})
        EXPECT_FALSE(enabled(materialWindow(), id)) << id;
    // New is pressed without a document; the count from the model must not change.
    const uint32_t sections = model.crossSections->getCount();
    press(sectionWindow(), SectionListControl::New);
    EXPECT_EQ(model.crossSections->getCount(), sections) << "New makes nothing without a document";

    // Bringing the document back and announcing it refills both trees from its elements.
    mai.activeDocument = &doc;
    mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
    processMessages();
    EXPECT_EQ(treeTexts(sectionWindow()), std::vector<std::string>{"Box"});
    EXPECT_EQ(treeTexts(materialWindow()), std::vector<std::string>{"Steel"});
}

// Tab 2 is Materials and tab 3 is CrossSections, the indices the other tests pass to selectTab.
TEST_F(SectionListPageTest, TheConsoleShowsBothPagesInTheLibrarysTabOrder)
{
    EXPECT_EQ(tabNames(),
              (std::vector<std::string>{"Create Page", "Edit Page", "Materials Page", "CrossSections Page", "View Page"}));
    EXPECT_EQ(treeTexts(sectionWindow()), (std::vector<std::string>{"Box"}));
    EXPECT_EQ(treeTexts(materialWindow()), (std::vector<std::string>{"Steel"}));
}

TEST_F(SectionListPageTest, NewThreeTimesNumbersTheNamesAndLeavesTheLastInLabelEditing)
{
    // The log records each CrossSectionsChanged notice and its payload from this point on.
    ChannelLog log(mai, {Channel::CrossSectionsChanged});
    // The Box item is captured before any press so the test can later check that it is still the
    // same tree item.
    const TreeItem box = itemNamed(sectionWindow(), "Box");
    for (int press_ = 0; press_ < 3; ++press_)
    {
        press(sectionWindow(), SectionListControl::New);
        // Each New opens a label edit on the new item. Cancelling it keeps the generated name, so
        // the next New has to number past it.
        if (sectionWindow().tree.isEditingLabel())
            sectionWindow().tree.endEditLabelNow(true);
    }
    // The first new element takes the plain name, and later ones get three-digit suffixes starting
    // at 001.
    EXPECT_EQ(namesOf(model.crossSections),
              (std::vector<std::string>{"Box", "New Cross-section", "New Cross-section001", "New Cross-section002"}));
    EXPECT_EQ(treeTexts(sectionWindow()),
              (std::vector<std::string>{"Box", "New Cross-section", "New Cross-section001", "New Cross-section002"}));
    // Each New announced the list as a whole, and the page did not rebuild its own tree on it:
    // the item made before is still the same item.
    EXPECT_EQ(log.heard.size(), 3u);
    // A null payload is the whole-list form of the notice, as opposed to a notice naming one
    // element and field.
    EXPECT_TRUE(std::all_of(log.payloads.begin(), log.payloads.end(), [](void* p) { return p == nullptr; }));
    EXPECT_EQ(sectionWindow().tree.itemText(box), "Box");
    VornCrossSection* last = model.named<VornCrossSection>("New Cross-section002");
    // The last element made is the list's current element, and the selected tree item's data is
    // that element's pointer.
    EXPECT_EQ(model.crossSections->current, last);
    // A new element's colour has an empty top byte, as makeRandomColor gives.
    EXPECT_EQ(last->colorAndFlags >> 24, 0u);
    EXPECT_EQ(sectionWindow().tree.itemData(sectionWindow().tree.selectedItem()), reinterpret_cast<intptr_t>(last));
}

TEST_F(SectionListPageTest, NewMaterialSkipsTheNamesTaken)
{
    // " default" begins with a space so it sorts before every letter, and "New Material" takes the
    // name New would try first.
    for (const char* taken : {" default", "New Material"})
        model.materials->add()->name.set(model.strings(), taken);
    mai.notifierRegistry.notify(Channel::MaterialsChanged, nullptr);
    press(materialWindow(), SectionListControl::New);
    // The new element's generated name is replaced by typing "Concrete", so the check depends only
    // on where the new element lands and not on the name New chose.
    EXPECT_TRUE(materialWindow().tree.isEditingLabel());
    finishEdit(materialWindow(), "Concrete");
    // The new material does not collide with "New Material", and the list holds four elements,
    // each listed once.
    EXPECT_EQ(namesOf(model.materials), (std::vector<std::string>{" default", "Concrete", "New Material", "Steel"}));
    EXPECT_EQ(treeTexts(materialWindow()),
              (std::vector<std::string>{" default", "Concrete", "New Material", "Steel"}));
}

TEST_F(SectionListPageTest, RenameNamesTheElementAndAnnouncesItsNameSoTheListenersRefreshIt)
{
    ChannelLog log(mai, {Channel::CrossSectionsChanged});
    VornCrossSection* box = model.named<VornCrossSection>("Box");
    VornCrossSection* other = addSection("Tube 40");
    // The earlier announcement is logged too, so the log is cleared after it to keep only what
    // Rename announces.
    mai.notifierRegistry.notify(Channel::CrossSectionsChanged, nullptr);
    log.heard.clear();
    log.payloads.clear();
    const TreeItem item = itemNamed(sectionWindow(), "Box");
    sectionWindow().tree.selectItem(item);
    press(sectionWindow(), crossSectionListKind().renameId);
    ASSERT_TRUE(sectionWindow().tree.isEditingLabel());
    // While a label edit is open, the page listens on the Enter channel so the host's Enter
    // reaches the edit.
    EXPECT_TRUE(mai.notifierRegistry.getNotifier(Channel::EnterKey)->hasListeners());
    // Another element's name is accepted as it is.
    finishEdit(sectionWindow(), "Tube 40");
    EXPECT_STREQ(box->name.getText(), "Tube 40");
    EXPECT_STREQ(other->name.getText(), "Tube 40");
    ASSERT_EQ(log.payloads.size(), 1u);
    // Rename announces exactly one notice, and it names the element rather than the whole list.
    EXPECT_NE(log.payloads[0], nullptr);
    // Ending the edit removes the page's Enter listener.
    EXPECT_FALSE(mai.notifierRegistry.getNotifier(Channel::EnterKey)->hasListeners());
    // A cancelled edit changes nothing.
    press(sectionWindow(), crossSectionListKind().renameId);
    sectionWindow().tree.setEditText("ignored");
    // true cancels the edit, so the typed text is dropped and nothing is announced.
    sectionWindow().tree.endEditLabelNow(true);
    EXPECT_STREQ(box->name.getText(), "Tube 40");
    EXPECT_EQ(log.payloads.size(), 1u);
}

// Passes Enter and Escape key-downs to their channels while those have listeners, and no further,
// as the host's message loop does; for as long as it lives.
class HostKeyChannels
{
public:
    // The hook captures mai by reference, so mai must outlive this object, as the fixture's member
    // does in the test using it.
    explicit HostKeyChannels(MAI& mai)
    {
        platformApplication().setPreTranslateHook([&mai](platform::Message& message) {
            // Every other message goes on to its window as usual.
            if (message.message != platform::WM_KEYDOWN ||
                (message.wParam != platform::VK_RETURN && message.wParam != platform::VK_ESCAPE))
                return false;
            Notifier* channel = mai.notifierRegistry.getNotifier(
                message.wParam == platform::VK_RETURN ? Channel::EnterKey : Channel::EscapeKey);
            // Without a listener the key is left to the window it was meant for.
            if (channel == nullptr || !channel->hasListeners())
                return false;
            channel->notifyListeners(&message);
            // Returning true consumes the message, so the edit control itself never receives the
            // key.
            return true;
        });
    }
    // Removing the hook keeps it from reaching later tests.
    ~HostKeyChannels() { platformApplication().setPreTranslateHook(nullptr); }
    // Copies are not allowed, since each copy's destructor would remove the hook.
    HostKeyChannels(const HostKeyChannels&) = delete;
    HostKeyChannels& operator=(const HostKeyChannels&) = delete;
};

// A label edit on either page ends at the keys a person presses: Enter and the keypad's Enter keep
// the text typed, Escape changes nothing; either way the forwarders leave their channels.
TEST_F(SectionListPageTest, EnterKeypadEnterAndEscapeKeysEndALabelEditOnBothPages)
{
    HostKeyChannels host(mai);
    struct Key
    {
        // The key name simulateKey takes; "Enter" with keypad set is the keypad's Enter.
        const char* name;
        bool keypad;
        bool keepsText;
    };
    const Key keys[] = {{"Return", false, true}, {"Enter", true, true}, {"Esc", false, false}};
    // Opens a rename on the element by its current name, types "Alu", and sends the key down and
    // up to the edit control, as a person would.
    auto endEditWith = [&](auto& window, int32_t renameId, VornBaseObject* element, const Key& key) {
        SCOPED_TRACE(std::string(key.name) + (key.keypad ? " (keypad)" : ""));
        const std::string before = element->name.getText();
        window.tree.selectItem(itemNamed(window, before));
        press(window, renameId);
        ASSERT_TRUE(window.tree.isEditingLabel());
        // Keys go to the tree's edit control, so with the hook installed they pass through the
        // host's key channels first.
        const platform::WindowHandle edit = window.tree.editControl()->handle();
        platform::simulateTyping(edit, "Alu");
        platform::simulateKey(edit, key.name, true, 0, key.keypad);
        platform::simulateKey(edit, key.name, false, 0, key.keypad);
        processMessages();
        EXPECT_FALSE(window.tree.isEditingLabel());
        EXPECT_EQ(element->name.getText(), key.keepsText ? std::string("Alu") : before);
        // Each page holds a single element, so its tree shows exactly that element's name.
        EXPECT_EQ(treeTexts(window), std::vector<std::string>{element->name.getText()});
        EXPECT_FALSE(mai.notifierRegistry.getNotifier(Channel::EnterKey)->hasListeners());
        EXPECT_FALSE(mai.notifierRegistry.getNotifier(Channel::EscapeKey)->hasListeners());
        // The name is put back without any notice, so the tree is rebuilt by hand to let the next
        // key start from the same state.
        element->name.set(model.strings(), before.c_str());
        window.rebuildTree();
    };
    for (const Key& key : keys)
    {
        endEditWith(sectionWindow(), crossSectionListKind().renameId, model.named<VornCrossSection>("Box"), key);
        endEditWith(materialWindow(), materialListKind().renameId, model.named<VornMaterial>("Steel"), key);
    }
}

TEST_F(SectionListPageTest, DeleteMovesTheChoiceToTheNextSiblingElseThePreviousElseNone)
{
    // Added together with Box, these sort in the tree as A, Box, C.
    addSection("C");
    addSection("A");
    mai.notifierRegistry.notify(Channel::CrossSectionsChanged, nullptr);
    const struct
    {
        const char* deleted;
        // The name of the element expected to be current after the delete.
        const char* chosenAfter; // null: none
        std::vector<std::string> left;
    } steps[] = {
        {"Box", "C", {"A", "C"}}, // the next sibling in the sorted tree
        {"C", "A", {"A"}}, // the last item: the previous one
        {"A", nullptr, {}}, // the only item: none
    };
    for (const auto& step : steps)
    {
        // An item of a name that survives is captured before the delete. Once the page rebuilds
        // its tree, that old item reads as empty.
        const TreeItem before = itemNamed(sectionWindow(), step.left.empty() ? "A" : step.left.front());
        sectionWindow().tree.selectItem(itemNamed(sectionWindow(), step.deleted));
        press(sectionWindow(), crossSectionListKind().deleteId);
        EXPECT_EQ(treeTexts(sectionWindow()), step.left) << step.deleted;
        EXPECT_EQ(namesOf(model.crossSections), step.left) << step.deleted;
        VornCrossSection* current = model.crossSections->current;
        EXPECT_STREQ(current != nullptr ? current->name.getText() : nullptr, step.chosenAfter) << step.deleted;
        // The page's own listener rebuilt the tree after the removal.
        EXPECT_TRUE(step.left.empty() || sectionWindow().tree.itemText(before).empty()) << step.deleted;
    }
    // With no element left, none of the buttons acts on anything, so all three are disabled.
    for (int32_t id : {crossSectionListKind().deleteId, crossSectionListKind().renameId, crossSectionListKind().applyId})
        EXPECT_FALSE(enabled(sectionWindow(), id)) << id;
}

TEST_F(SectionListPageTest, DeleteDoesNothingWhenTheSelectedItemIsNotTheCurrentElement)
{
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Box"));
    // The list's current element is changed without any announcement, so the tree still selects
    // Box while the current element is Other.
    model.crossSections->current = addSection("Other");
    press(sectionWindow(), crossSectionListKind().deleteId);
    // Delete acts only when the selected tree item and the current element agree, so both elements
    // stay.
    EXPECT_EQ(namesOf(model.crossSections), (std::vector<std::string>{"Box", "Other"}));
}

TEST_F(SectionListPageTest, ApplyToSelectionIsEnabledExactlyWhenItWouldChangeSomething)
{
    VornCrossSection* box = model.named<VornCrossSection>("Box");
    VornCrossSection* tube = addSection("Tube");
    mai.notifierRegistry.notify(Channel::CrossSectionsChanged, nullptr);
    const struct
    {
        const char* chosen;
        std::vector<const char*> selected;
        // The cross-section given to M2 before each case's selection is made.
        VornCrossSection* m2Section; // given to M2 before the selection
        bool enabled;
    } cases[] = {
        {"Box", {"M1", "M2"}, box, false}, // every member has it already
        {"Tube", {"M1", "M2"}, box, true},
        {"Box", {"M1", "M2"}, tube, true}, // one member has another
        {"Box", {"J1", "J2"}, box, false}, // nothing can take a cross-section
        {"Box", {"J1", "M2"}, tube, true}, // the joint is passed over
        {"Box", {}, tube, false},
    };
    for (const auto& c : cases)
    {
        // Both members are reset on each case, so no case depends on an earlier one.
        model.named<VornMember>("M1")->setCrossSection(box);
        model.named<VornMember>("M2")->setCrossSection(c.m2Section);
        sectionWindow().tree.selectItem(itemNamed(sectionWindow(), c.chosen));
        // The selection is announced after the tree choice, so the button's state reflects both.
        changeSelection(c.selected);
        EXPECT_EQ(enabled(sectionWindow(), crossSectionListKind().applyId), c.enabled) << c.chosen << " "
                                                                                       << c.selected.size();
    }
}

TEST_F(SectionListPageTest, ApplyLinksEverySelectedMemberAnnouncesItAndEndsDisabled)
{
    ChannelLog log(mai, {Channel::AppliedToSelection});
    VornCrossSection* tube = addSection("Tube");
    mai.notifierRegistry.notify(Channel::CrossSectionsChanged, nullptr);
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Tube"));
    // J1 is a joint and takes no cross-section, so only M1 and M2 change.
    changeSelection({"J1", "M1", "M2"});
    ASSERT_TRUE(enabled(sectionWindow(), crossSectionListKind().applyId));
    press(sectionWindow(), crossSectionListKind().applyId);
    for (const char* name : {"M1", "M2"})
        EXPECT_EQ(model.named<VornMember>(name)->getCrossSection(), tube) << name;
    // Apply sends one notice, carrying the applied cross-section.
    EXPECT_EQ(log.payloads, (std::vector<void*>{tube}));
    // Every selected member now has Tube, so applying again would change nothing.
    EXPECT_FALSE(enabled(sectionWindow(), crossSectionListKind().applyId));
    // Choosing another element enables it again.
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Box"));
    // M1 and M2 now have Tube, so applying Box would change them.
    EXPECT_TRUE(enabled(sectionWindow(), crossSectionListKind().applyId));
}

// ---- Select Material and Select CrossSection ----

class SelectPropertyDialogTest : public ConsoleTest
{
protected:
    // Makes the Select Material and Select CrossSection dialogs as child windows of a top-level
    // window on the shared model, and owns them through plugins.
    void SetUp() override
    {
        buildSharedModel(model);
        top.create("Window", "selectors", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, {20, 20, 420, 220},
                   nullptr);
        topHandle.attach(&top);
        for (VornPlugin* plugin : {makeSelectMaterialDialog(), makeSelectCrossSectionDialog()})
        {
            // plugins owns each dialog. materials and sections below only point into it.
            plugins.emplace_back(plugin);
            // mai and module are set before the window is requested from mai.
            plugin->mai = &mai;
            plugin->module = thisModule();
            plugin->getName();
            auto* dialog = static_cast<LumbraDialogPlugin*>(plugin);
            mai.createPluginWindow(dialog->getWindowRequest(), &topHandle);
        }
        // The index follows the order of the list above: material first, cross-section second.
        materials = static_cast<PluginDialogSelectMaterial*>(plugins[0].get());
        sections = static_cast<PluginDialogSelectCrossSection*>(plugins[1].get());
        // The announcement and the message pump let both dialogs read the model before the first
        // test step.
        mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
        processMessages();
    }

    platform::ComboBox& materialCombo() { return materials->window()->combo; }
    platform::ComboBox& sectionCombo() { return sections->window()->combo; }

    void changeSelection(const std::vector<const char*>& names) { selectAndAnnounce(mai, model, names); }

    std::string shownText(platform::ComboBox& combo)
    {
        // "(none)" stands for a combo with no current item, which is what a mixed or empty
        // selection shows.
        return combo.curSel() < 0 ? std::string("(none)") : combo.itemText(combo.curSel());
    }

    template <class Window>
    void choose(Window& window, const VornBaseObject* object)
    {
        // The drop-down refills the combo's items first, so itemOf finds the object among them.
        // The SELCHANGE notice then makes the dialog act on the choice, as a person's pick would.
        window.onCommand(selectComboId, platform::CBN_DROPDOWN, platform::WindowHandle::None);
        window.combo.setCurSel(window.itemOf(object));
        window.onCommand(selectComboId, platform::CBN_SELCHANGE, platform::WindowHandle::None);
        processMessages();
    }

    VornMaterial* addMaterial(const char* name)
    {
        VornMaterial* material = model.materials->add();
        material->name.set(model.strings(), name);
        // Unlike addSection, this announces the new material, so the combos can list it.
        mai.notifierRegistry.notify(Channel::MaterialsChanged, nullptr);
        return material;
    }

    ModelDocument model{doc.document};
    std::vector<std::unique_ptr<VornPlugin>> plugins;
    PluginDialogSelectMaterial* materials = nullptr;
    PluginDialogSelectCrossSection* sections = nullptr;
};

TEST_F(SelectPropertyDialogTest, MembersWithDifferentMaterialsShowNoneAndChoosingAssignsToAll)
{
    ChannelLog log(mai, {Channel::AppliedToSelection});
    VornMaterial* steel = model.named<VornMaterial>("Steel");
    VornMaterial* wood = addMaterial("Wood");
    // With M1 on Steel and M2 on Wood, the members share no material.
    model.named<VornMember>("M2")->setMaterial(wood);
    changeSelection({"J1", "M1", "M2"});
    // The combo stays enabled for a mixed selection so that one material can be chosen for all of
    // them.
    EXPECT_TRUE(materialCombo().isEnabled());
    EXPECT_EQ(shownText(materialCombo()), "(none)");
    choose(*materials->window(), wood);
    for (const char* name : {"M1", "M2"})
        EXPECT_EQ(model.named<VornMember>(name)->getMaterial(), wood) << name;
    // Choosing sends one notice, carrying the chosen material.
    EXPECT_EQ(log.payloads, (std::vector<void*>{wood}));
    EXPECT_EQ(shownText(materialCombo()), "Wood");
    // The combo lists Steel and Wood, each once.
    EXPECT_EQ(materialCombo().count(), 2);
    (void)steel;
}

TEST_F(SelectPropertyDialogTest, TheBarsTitlePictureIsOneOfTheLibrarysBitmaps)
{
    for (VornPluginDialog* dialog : {static_cast<VornPluginDialog*>(materials), static_cast<VornPluginDialog*>(sections)})
    {
        const int32_t bitmap = dialog->getDockInfo(DockInfo::TitleBitmap);
        // The title bitmap id must be a real resource of this module, not 0 or a negative value.
        ASSERT_GT(bitmap, 0);
        const platform::BitmapResource* picture = platform::findBitmapResource(lumbra::thisModule(), bitmap);
        ASSERT_NE(picture, nullptr) << bitmap;
        EXPECT_EQ(picture->width, 16);
    }
}

TEST_F(SelectPropertyDialogTest, WhatTheComboShowsForASelection)
{
    const struct
    {
        std::vector<const char*> selected;
        bool enabled;
        const char* shown;
    } cases[] = {
        {{"M1", "M2"}, true, "Steel"}, // both members share it
        {{"J1", "J2"}, false, "(none)"}, // nothing accepts a material
        {{}, false, "(none)"},
        {{"M1"}, true, "Steel"},
    };
    for (const auto& c : cases)
    {
        changeSelection(c.selected);
        EXPECT_EQ(materialCombo().isEnabled(), c.enabled) << c.selected.size();
        EXPECT_EQ(shownText(materialCombo()), c.shown) << c.selected.size();
        EXPECT_EQ(sectionCombo().isEnabled(), c.enabled) << c.selected.size();
    }
}

TEST_F(SelectPropertyDialogTest, TwoMaterialsOfTheSameNameAreToldApartByTheirItems)
{
    VornMaterial* steel = model.named<VornMaterial>("Steel");
    // The twin has the same text as Steel, so only the item data, the object's pointer, tells the
    // two apart.
    VornMaterial* twin = addMaterial("Steel");
    model.named<VornMember>("M1")->setMaterial(twin);
    model.named<VornMember>("M2")->setMaterial(twin);
    changeSelection({"M1", "M2"});
    materials->window()->onCommand(selectComboId, platform::CBN_DROPDOWN, platform::WindowHandle::None);
    ASSERT_EQ(materialCombo().count(), 2);
    // The combo selects the item whose data is the members' material, not the first item with a
    // matching text.
    EXPECT_EQ(materialCombo().itemData(materialCombo().curSel()), reinterpret_cast<intptr_t>(twin));
    choose(*materials->window(), steel);
    EXPECT_EQ(model.named<VornMember>("M1")->getMaterial(), steel);
    EXPECT_EQ(materialCombo().itemData(materialCombo().curSel()), reinterpret_cast<intptr_t>(steel));
}

TEST_F(SelectPropertyDialogTest, RenamingTheShownMaterialShowsTheNewNameStillChosen)
{
    VornMaterial* steel = model.named<VornMaterial>("Steel");
    addMaterial("Wood");
    changeSelection({"M1", "M2"});
    materials->window()->onCommand(selectComboId, platform::CBN_DROPDOWN, platform::WindowHandle::None);
    steel->name.set(model.strings(), "Alloy");
    // The notice names the object and the field that changed. With it, the combo relabels the one
    // item in place instead of adding another.
    ObjectChangeNotice notice{steel, &steel->name};
    mai.notifierRegistry.notify(Channel::MaterialsChanged, &notice);
    EXPECT_EQ(shownText(materialCombo()), "Alloy");
    EXPECT_EQ(materialCombo().count(), 2);
}

TEST_F(SelectPropertyDialogTest, WhileACreatorIsActiveChoosingSetsWhatNewMembersGetAndNoExistingMember)
{
    VornCrossSection* box = model.named<VornCrossSection>("Box");
    VornCrossSection* tube = model.crossSections->add();
    tube->name.set(model.strings(), "Tube");
    mai.notifierRegistry.notify(Channel::CrossSectionsChanged, nullptr);
    changeSelection({"M1"});
    // The edit state is set to 1 and announced. Under this state the dialog directs a choice to
    // the document's creation cross-section.
    doc.setEditState(1);
    mai.notifierRegistry.notify(Channel::EditStateChanged, nullptr);
    EXPECT_TRUE(sectionCombo().isEnabled());
    choose(*sections->window(), tube);
    // The choice becomes what new members get, while the selected member keeps Box.
    EXPECT_EQ(doc.creationCrossSection.get(), tube);
    EXPECT_EQ(model.named<VornMember>("M1")->getCrossSection(), box);
    // Announcing the state again leaves the combo showing the creation cross-section.
    mai.notifierRegistry.notify(Channel::EditStateChanged, nullptr);
    EXPECT_EQ(shownText(sectionCombo()), "Tube");
}


TEST_F(SelectPropertyDialogTest, AnotherDocumentIsShownFromItsOwnMaterialsAndNoneDisablesTheCombo)
{
    changeSelection({"M1", "M2"});
    ASSERT_TRUE(materialCombo().isEnabled());
    // A second document whose members have no material and whose material list is empty.
    CountingDoc other{&mai};
    ModelDocument otherModel{other.document};
    otherModel.addJoint("K1", 0, 0, 0);
    otherModel.addJoint("K2", 1, 0, 0);
    otherModel.addMember("N1", "K1", "K2");
    mai.activeDocument = &other;
    mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
    // The selection is made and announced in the second document's model, the one now active.
    selectAndAnnounce(mai, otherModel, {"N1"});
    EXPECT_FALSE(materialCombo().isEnabled()) << "no material to choose";
    EXPECT_EQ(shownText(materialCombo()), "(none)");
    // Back in the first document, the next drop-down lists its materials again.
    mai.activeDocument = &doc;
    mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
    // Announcing a new material after switching back is what the combo needs before its next
    // drop-down.
    addMaterial("Wood");
    changeSelection({"M1"});
    materials->window()->onCommand(selectComboId, platform::CBN_DROPDOWN, platform::WindowHandle::None);
    EXPECT_EQ(materialCombo().count(), 2);
    // M1 still has Steel, so Steel is what the combo shows.
    EXPECT_EQ(shownText(materialCombo()), "Steel");
}

// ---- the document lock ----

TEST_F(SectionListPageTest, NewDeleteAndApplyWaitForTheModelAndChangeNothingWhenAborted)
{
    // A short lock timeout makes the waiting box appear almost at once while the lock is held.
    sections->lockTimeout = std::chrono::milliseconds(5);
    // Choosing Box and then Tube with M1 and M2 selected enables Apply, since the members have
    // Box.
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Box"));
    addSection("Tube");
    mai.notifierRegistry.notify(Channel::CrossSectionsChanged, nullptr);
    sectionWindow().tree.selectItem(itemNamed(sectionWindow(), "Tube"));
    changeSelection({"M1", "M2"});
    ASSERT_TRUE(enabled(sectionWindow(), crossSectionListKind().applyId));
    // The log starts after setup, so any notice it records must come from one of the aborted
    // operations.
    ChannelLog log(mai, {Channel::CrossSectionsChanged, Channel::AppliedToSelection});
    for (const auto& [operation, id] : std::vector<std::pair<std::string, int32_t>>{
             {"New", SectionListControl::New},
             {"Delete", crossSectionListKind().deleteId},
             {"Apply to Selection", crossSectionListKind().applyId}})
    {
        mai.boxes.clear();
        // The queued answer replies to the waiting box, aborting the operation.
        mai.answers = {platform::IDABORT};
        {
            // The lock is held only inside this block, so it is released before the checks and
            // before the next operation.
            HeldLock calculation(doc.lock);
            press(sectionWindow(), id);
        }
        ASSERT_EQ(mai.boxes.size(), 1u) << operation;
        // The box text names the operation that is waiting.
        EXPECT_EQ(mai.boxes[0].text, documentLockWaitingText(operation));
        EXPECT_EQ(namesOf(model.crossSections), (std::vector<std::string>{"Box", "Tube"})) << operation;
        EXPECT_STREQ(model.named<VornMember>("M1")->getCrossSection()->name.getText(), "Box") << operation;
        // An aborted operation announces nothing on either channel.
        EXPECT_TRUE(log.heard.empty()) << operation;
    }
}

TEST_F(SelectPropertyDialogTest, ChoosingWaitsForTheModelAndChangesNothingWhenAborted)
{
    materials->lockTimeout = std::chrono::milliseconds(5);
    VornMaterial* wood = addMaterial("Wood");
    changeSelection({"M1", "M2"});
    ChannelLog log(mai, {Channel::AppliedToSelection});
    // The answer aborts the material choice once the wait for the lock times out.
    mai.answers = {platform::IDABORT};
    {
        HeldLock calculation(doc.lock);
        choose(*materials->window(), wood);
    }
    ASSERT_EQ(mai.boxes.size(), 1u);
    EXPECT_EQ(mai.boxes[0].text, documentLockWaitingText("Select Material"));
    EXPECT_EQ(model.named<VornMember>("M1")->getMaterial()->name.getString(), std::string("Steel"));
    EXPECT_TRUE(log.heard.empty());
    // The combo shows the members' material again after the aborted choice, so the display does
    // not keep a choice that was never made.
    EXPECT_EQ(shownText(materialCombo()), "Steel") << "the combo shows the members' material again";
}

} // namespace

// ---- property list tabs ----

namespace
{

// Uses the shared model's type manager to check which tabs a set of listed types yields.
class PropertyListTabs : public SharedModel
{
};

TEST_F(PropertyListTabs, ATabPerListedTypeAndOneForTheBaseThatJoinsDifferentTypes)
{
    const int32_t joint = VornJoint::staticTypeID();
    const int32_t member = VornMember::staticTypeID();
    const int32_t group = VornGroup::staticTypeID();
    const struct
    {
        std::vector<int32_t> listed;
        std::vector<std::string> tabs;
    } cases[] = {
        {{joint, joint}, {"Joint"}},
        {{joint, member, member}, {"Modifiable", "Member", "Joint"}},
        {{member, group}, {"Modifiable", "Group", "Member"}},
        {{}, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> names;
        for (int32_t id : propertyListTabTypes(*getTypeIDManager(), c.listed))
            names.push_back(getTypeIDManager()->getName(id));
        EXPECT_EQ(names, c.tabs) << c.listed.size();
    }
}

} // namespace

namespace
{

// Makes the property list dialog as a child window of a top-level window on the shared model.
class PropertyListDialogTest : public ConsoleTest
{
protected:
    void SetUp() override
    {
        buildSharedModel(model);
        top.create("Window", "property list", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                   {20, 20, 720, 220}, nullptr);
        topHandle.attach(&top);
        // The created plugin is owned by the unique_ptr and freed when the fixture ends.
        plugin.reset(static_cast<PluginDialogPropertyList*>(makePropertyListDialog()));
        plugin->mai = &mai;
        plugin->module = thisModule();
        plugin->getName();
        mai.createPluginWindow(plugin->getWindowRequest(), &topHandle);
        processMessages();
    }

    // Lists the named objects and announces it, as the add-to-property-list command does.
    void list(std::initializer_list<const char*> names)
    {
        // Objects are added to the document's property-list selection, so successive calls add to
        // what is already listed.
        VornSelection* listed = doc.document.getPropertyListSelection();
        for (const char* name : names)
        {
            VornSelectable* object = model.named<VornMember>(name);
            // Each name is looked up as a member first and then as a joint.
            listed->add(object != nullptr ? object : model.named<VornJoint>(name));
        }
        // The dialog rebuilds its tabs and rows only on this notice.
        mai.notifierRegistry.notify(Channel::PropertyListChanged, nullptr);
    }

    std::vector<std::string> tabTexts()
    {
        std::vector<std::string> texts;
        for (int tab = 0; tab < plugin->window()->tabs.itemCount(); ++tab)
            texts.push_back(plugin->window()->tabs.itemText(tab));
        return texts;
    }

    ModelDocument model{doc.document};
    std::unique_ptr<PluginDialogPropertyList> plugin;
};

TEST_F(PropertyListDialogTest, TabsAndRowsFollowTheListedObjects)
{
    // Two joints give only the Joint tab, with a row for each joint.
    list({"J1", "J2"});
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"Joint"}));
    EXPECT_EQ(plugin->window()->list.getCount(), 2);
    list({"M1"});
    // Adding a member brings in the base tab and the Member tab, but the shown type stays Joint,
    // so the list still has only the two joints' rows.
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"Modifiable", "Member", "Joint"}));
    // The type shown stays while it has a tab.
    EXPECT_EQ(currentProplistType, VornJoint::staticTypeID());
    EXPECT_EQ(plugin->window()->list.getCount(), 2);
    plugin->window()->tabs.setCurSel(0);
    // The tab change reaches the dialog the way the tab control reports it: a WM_NOTIFY carrying
    // TCN_SELCHANGE from the tabs' id.
    platform::NotifyHeader tabChange{plugin->window()->tabs.handle(), CDialogPropertyList::tabsId, platform::TCN_SELCHANGE};
    plugin->window()->sendMessage(platform::WM_NOTIFY, CDialogPropertyList::tabsId,
                                  reinterpret_cast<platform::LParam>(&tabChange));
    // The base tab lists every object listed: J1, J2 and M1.
    EXPECT_EQ(plugin->window()->list.getCount(), 3);
}

// The list fills the dialog at every size, so a taller dialog shows more rows; it scrolls them by
// the wheel and the keys as every list box does, and a click gives it the keyboard without
// selecting a row.
TEST_F(PropertyListDialogTest, TheListFillsTheDialogAndScrollsByWheelAndKeys)
{
    // The type shown lives as long as the process: the next test finds it as it was.
    struct KeptType
    {
        // currentProplistType is shared across tests, so this object puts the starting value back
        // when the test leaves, including after a failed assertion.
        int32_t type = currentProplistType;
        ~KeptType() { currentProplistType = type; }
    } keptType;
    std::vector<std::string> names;
    for (int joint = 0; joint < 40; ++joint)
    {
        names.push_back("Row" + std::to_string(joint));
        // Forty joints are listed, which is more than any of the sizes below shows at once.
        model.addJoint(names.back().c_str(), joint, 0, 0);
    }
    VornSelection* listed = doc.document.getPropertyListSelection();
    for (const std::string& name : names)
        listed->add(model.named<VornJoint>(name.c_str()));
    mai.notifierRegistry.notify(Channel::PropertyListChanged, nullptr);
    CDialogPropertyList& dialog = *plugin->window();
    CPropertyListBox& rows = dialog.list;
    ASSERT_EQ(rows.getCount(), 40);
    const int32_t rowHeight = rows.getItemHeight();
    ASSERT_GT(rowHeight, 0);

    int32_t shownBefore = 0;
    for (const platform::Size size : {platform::Size{500, 130}, platform::Size{500, 330}, platform::Size{640, 560}})
    {
        dialog.setWindowPos(nullptr, 0, 0, size.width, size.height, platform::SWP_NOMOVE | platform::SWP_NOZORDER);
        processMessages();
        const platform::Rect client = dialog.clientRect();
        const platform::Rect placed = rows.windowRect();
        const platform::Point origin = dialog.screenToClient(platform::Point{placed.left, placed.top});
        // The list sits 2 pixels from the left edge, and its top is fontHeight + 35 pixels down,
        // below the tabs.
        EXPECT_EQ(origin.x, 2) << size.height;
        EXPECT_EQ(origin.y, dialog.fontHeight + 35) << size.height;
        EXPECT_EQ(placed.width(), client.width() - 2) << size.height;
        // The list takes the rest of the client area, so its height grows exactly as the dialog's
        // height grows.
        EXPECT_EQ(placed.height(), client.height() - (dialog.fontHeight + 40)) << size.height;
        const int32_t shown = rows.clientRect().height() / rowHeight;
        // Each taller size shows strictly more whole rows than the one before it.
        EXPECT_GT(shown, shownBefore) << size.height;
        shownBefore = shown;
    }
    dialog.setWindowPos(nullptr, 0, 0, 500, 200, platform::SWP_NOMOVE | platform::SWP_NOZORDER);
    processMessages();
    // page is the number of whole rows visible at the 200-pixel height, the amount that Page Down
    // and End move by.
    const int32_t page = rows.clientRect().height() / rowHeight;

    // The click lands on the second row: y is rowHeight + 2.
    platform::simulateMouse(rows.handle(), platform::WM_LBUTTONDOWN, {20, rowHeight + 2});
    platform::simulateMouse(rows.handle(), platform::WM_LBUTTONUP, {20, rowHeight + 2});
    processMessages();
    EXPECT_EQ(platform::Window::focus(), &rows) << "the click gives the list the keyboard";
    EXPECT_EQ(rows.getCurSel(), platform::LB_ERR) << "and selects no row";

    struct Step
    {
        const char* what;
        std::function<void()> act;
        int32_t top;
    };
    const auto wheel = [&](int16_t delta) {
        // The wheel delta is sent in the high word of wParam, as WM_MOUSEWHEEL carries it. A
        // negative delta turns the wheel towards the person.
        rows.sendMessage(platform::WM_MOUSEWHEEL, platform::makeWParam(0, static_cast<uint16_t>(delta)));
    };
    const auto key = [&](const char* name) {
        platform::simulateKey(rows.handle(), name, true);
        platform::simulateKey(rows.handle(), name, false);
    };
    // Each step starts from the top index left by the step before. A full notch moves 3 rows, half
    // notches add up to one notch, and Down and Up move the top row by one because no row is
    // selected. End stops with the last row at the bottom, at 40 − page, and the top row cannot
    // pass 0.
    const Step steps[] = {
        {"a wheel notch towards the person", [&] { wheel(-120); }, 3},
        {"two half notches", [&] { wheel(-60), wheel(-60); }, 6},
        {"a notch away", [&] { wheel(120); }, 3},
        {"Down", [&] { key("Down"); }, 4},
        {"Up", [&] { key("Up"); }, 3},
        {"Page Down", [&] { key("PgDown"); }, 3 + page},
        {"End", [&] { key("End"); }, 40 - page},
        {"Down at the end", [&] { key("Down"); }, 40 - page},
        {"Home", [&] { key("Home"); }, 0},
        {"Up at the top", [&] { key("Up"); }, 0},
    };
    for (const Step& step : steps)
    {
        step.act();
        processMessages();
        EXPECT_EQ(rows.getTopIndex(), step.top) << step.what;
    }
    // None of the scrolling steps selected a row.
    EXPECT_EQ(rows.getCurSel(), platform::LB_ERR);
}

// After the last document closed the list holds none of its objects, as before the first; the
// next document's listed objects show again.
TEST_F(PropertyListDialogTest, WithoutADocumentNoTabOrRowShowsUntilTheNext)
{
    list({"J1", "M1"});
    // The base tab, which comes first, holds both the joint and the member.
    ASSERT_EQ(plugin->window()->list.getCount(), 2); // the first tab's: both are modifiable
    mai.activeDocument = nullptr;
    mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
    processMessages();
    EXPECT_EQ(tabTexts(), std::vector<std::string>{});
    EXPECT_EQ(plugin->window()->list.getCount(), 0);
    // With no document, the shown type is reset to −1 as well as the tabs and rows being emptied.
    EXPECT_EQ(currentProplistType, -1);

    mai.activeDocument = &doc;
    mai.notifierRegistry.notify(Channel::ActiveDocumentChanged, nullptr);
    processMessages();
    // The document's property-list selection still holds J1 and M1, so the same tabs and both rows
    // come back.
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"Modifiable", "Member", "Joint"}));
    EXPECT_EQ(plugin->window()->list.getCount(), 2);
}

} // namespace
