/*
 * Builds the host's windows: the document, its child frames and views, the main frame with its
 * toolbars and plugin dialog bars, and the target that sends menu commands to plugin menu items.
 * Each view owns a view interface made on its first activation; paint, size, cursor and input
 * messages go to that interface and to the active view type's plugin. The main frame's create sets
 * up the menus, document template, command handlers, keyboard accelerators and bars, and before
 * anything closes the frame asks about every document's unexported changes. The plugin command
 * target is placed ahead of the framework's own routing. Shared state lives in the application's
 * MAI, and two file-level flags make the plugin menus and the first-paint activation happen once
 * per run.
 */
#include "VornInterface/HostWindows.h"

#include "VornData/generalException.h"
#include "VornInterface/HostDialogCommands.h"
#include "VornInterface/HostMenus.h"
#include "VornInterface/Snapshots.h"
#include "VornInterface/InputCodes.h"
#include "VornInterface/MAI_Doc_VornInterface.h"
#include "VornInterface/MAI_View_VornInterface.h"
#include "VornInterface/PluginConfiguration.h"
#include "VornInterface/StandardToolbar.h"
#include "VornInterface/VornInterfaceApp.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/Application.h"
#include "platform/Cursor.h"
#include "platform/DeviceContext.h"
#include "platform/Files.h"
#include "platform/PaintDC.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginDialog.h"
#include "plugins/VornPluginMenuItem.h"
#include "platform/Resources.h"
#include "platform/DialogTemplate.h"

#include <algorithm>
#include "plugins/VornPluginObjectType.h"
#include "plugins/VornPluginViewBase.h"

#include <cstring>

namespace
{

// The standard toolbar's window id is the command that shows and hides it.
constexpr int32_t standardToolbarId = HostCommand::StandardToolbar;

MAI_VornInterface& theMAI()
{
    return CVornInterfaceApp::instance()->mai();
}

// The first document window of the run builds the plugins' menu entries.
bool pluginMenusBuilt = false;
// The first paint of the run activates its view's view type once more.
bool firstPaintDone = false;

// Runs a plugin's command; what it throws is reported after ten beeps.
void runPluginCommand(VornPluginMenuItem& item, MAI_View* view)
{
    // The exception is reported and swallowed, so the message loop goes on after a failed plugin
    // command.
    try
    {
        item.execute(view);
    }
    catch (...)
    {
        for (int beep = 0; beep < 10; ++beep)
            platform::messageBeep(platform::MB_OK);
        platform::reportCurrentException();
    }
}

// The buffer may be full with no terminating zero, so strnlen bounds the read to the buffer's
// size.
std::string hotKeyTextOf(const VornPluginMenuItem& item)
{
    return std::string(item.hotKeyText, strnlen(item.hotKeyText, sizeof item.hotKeyText));
}

// Opens a help page of the working folder's "doc" folder.
void openHelpPage(const char* page)
{
    platform::openDocument(std::string(theMAI().getWorkingFolder()) + "/doc/" + page);
}

} // namespace

// ---- CVornInterfaceDoc ----

CVornInterfaceDoc::CVornInterfaceDoc() : interface_(std::make_unique<MAI_Doc_VornInterface>(&theMAI(), this))
{
    // Object creators add their block lists first, then object types; both lists are walked as
    // VornPluginObjectType.
    MAI& mai = theMAI();
    for (VornPluginBase* plugin = mai.pluginLists.objectCreators; plugin != nullptr; plugin = plugin->getNext())
        static_cast<VornPluginObjectType*>(plugin)->addBlockLists(interface_.get());
    for (VornPluginBase* plugin = mai.pluginLists.objectTypes; plugin != nullptr; plugin = plugin->getNext())
        static_cast<VornPluginObjectType*>(plugin)->addBlockLists(interface_.get());
}

CVornInterfaceDoc::~CVornInterfaceDoc() = default;

bool CVornInterfaceDoc::onNewDocument()
{
    // New documents are named after the program and numbered, "Quorl21", "Quorl22", ...
    static int newDocuments = 0;
    // The counter is static, so numbers keep rising across every new document of the run.
    setTitle("Quorl2" + std::to_string(++newDocuments));
    // The model is reset before initDocument, so a new document starts from nothing.
    interface_->document.reset();
    interface_->initDocument();
    return true;
}

// Closing one of several views of a document asks nothing. The last view's frame asks the main
// frame about unexported changes, and a frame that has no CMainFrame closes at once.
bool CVornInterfaceDoc::canCloseFrame(platform::ChildFrame& frame)
{
    if (views().size() > 1)
        return true;
    auto* mainFrame = dynamic_cast<CMainFrame*>(frame.mainFrame());
    return mainFrame == nullptr || mainFrame->exportChangesBeforeClosing(*this);
}

// ---- CChildFrame ----

void CChildFrame::onMdiActivate(bool activate, platform::ChildFrame*, platform::ChildFrame*)
{
    // Deactivations are ignored, and only the first activation builds the entries. An item that
    // already has a command id keeps it; the others get a new id before being added to the menus,
    // menu items first and then toolbars.
    if (!activate || pluginMenusBuilt)
        return;
    pluginMenusBuilt = true;
    MAI_VornInterface& mai = theMAI();
    for (VornPluginBase* head : {mai.pluginLists.menuItems, mai.pluginLists.toolbars})
    {
        for (VornPluginBase* plugin = head; plugin != nullptr; plugin = plugin->getNext())
        {
            auto* item = static_cast<VornPluginMenuItem*>(plugin);
            if (item->commandId == 0)
                item->commandId = mai.commandIds().allocate();
            mai.addMenuItem(item);
        }
    }
}

// ---- CVornInterfaceView ----

CVornInterfaceView::CVornInterfaceView()
{
    using namespace HostCommand;
    MAI_VornInterface& mai = theMAI();
    // The main frame is fetched anew each time a command runs rather than when the view is built.
    auto frame = [] { return static_cast<CMainFrame*>(platform::Application::instance()->mainWindow()); };
    onCommand(Import, [this, frame] { frame()->fileCommands().importFile(handle()); });
    onCommand(OpenAsImport, [this, frame] { frame()->fileCommands().importFile(handle()); });
    for (std::uint32_t id : {Export, SaveAsExport, SaveAsAsExport})
        onCommand(id, [this, frame] { frame()->fileCommands().exportFile(handle()); });
    // Each update-rate command maps to a period through updatePeriodOf, and the radio mark shows
    // the entry whose period equals the frame's current rate.
    onCommandRange(UpdateFifthSecond, UpdateEveryFifteenSeconds,
                   [frame](std::uint32_t id) { frame()->setUpdateRate(updatePeriodOf(id)); });
    for (std::uint32_t id = UpdateFifthSecond; id <= UpdateEveryFifteenSeconds; ++id)
        onUpdate(id, [frame](platform::CommandState& state) {
            state.SetRadio(updatePeriodOf(state.id()) == frame()->updateRate());
        });
    for (std::uint32_t id : {Plugins, Accelerators, ObjectHierarchy, SnapshotTarget, MakeSnapshot, AutoSnapshot})
        onCommand(id, [this, id] { runDialogCommand(id); });
    // The check mark follows the active document's state, or is computed with no document when
    // none is active.
    onUpdate(AutoSnapshot, [](platform::CommandState& state) {
        MAI_Doc* document = theMAI().activeDocument;
        state.SetCheck(
            isHostDialogCommandChecked(AutoSnapshot, document != nullptr ? &document->document : nullptr) ? 1 : 0);
    });
    onCommand(Print, [this] { printView(platform::PrintDialogKind::print); });
    onCommand(PrintPreview, [this] { printView(platform::PrintDialogKind::preview); });
    onCommand(Introduction, [] { openHelpPage("introduction.html"); });
    onCommand(HelpIndex, [] { openHelpPage("reference.html"); });
    onUpdate(ViewReadme, [](platform::CommandState& state) { state.Enable(false); });
    (void)mai;
}

// Tells MAI the interface is going away only if one was ever made.
CVornInterfaceView::~CVornInterfaceView()
{
    if (interface_)
        viewDestroyed(theMAI(), interface_.get());
}

void CVornInterfaceView::runDialogCommand(std::uint32_t id)
{
    MAI_VornInterface& mai = theMAI();
    // The document pointer is null when no document is active.
    HostDialogCommandContext context{mai, CVornInterfaceApp::instance()->registry(), this, mai.activeView,
                                     mai.activeDocument != nullptr ? &mai.activeDocument->document : nullptr};
    runHostDialogCommand(id, context);
}

// Runs once per view, and only when the view belongs to a CVornInterfaceDoc. Only the first
// view-type plugin in the list fills in the view type info. The interface is sized to the current
// client area because WM_SIZE messages that arrived before it existed were not forwarded.
void CVornInterfaceView::makeInterface()
{
    auto* owner = dynamic_cast<CVornInterfaceDoc*>(document());
    if (interface_ || owner == nullptr)
        return;
    interface_ = std::make_unique<MAI_View_VornInterface>(&owner->documentInterface(), this);
    if (VornPluginBase* viewType = theMAI().pluginLists.viewTypes)
        static_cast<VornPluginViewBase*>(viewType)->getViewTypeInfo(interface_.get());
    const platform::Rect client = clientRect();
    interface_->onSize(client.width(), client.height());
}

// The interface is made on any activation call. A deactivation with no view being activated means
// the last view went, which MAI is told about.
void CVornInterfaceView::onActivateView(bool activate, platform::View* activated, platform::View*)
{
    makeInterface();
    if (activate && interface_)
        viewActivated(theMAI(), interface_.get());
    else if (!activate && activated == nullptr)
        lastViewDeactivated(theMAI());
}

// The re-activation happens on the first paint of the run, not once per view, since the flag is
// file-wide. Exceptions are shown in a message box and do not leave the paint.
void CVornInterfaceView::draw(platform::DeviceContext& context)
{
    if (!interface_)
        return;
    try
    {
        if (!firstPaintDone)
        {
            firstPaintDone = true;
            interface_->deactivate(nullptr);
            interface_->activate(nullptr);
        }
        if (ViewTypeInfo* info = interface_->viewTypeInfos)
            info->viewTypePlugin->draw(&context, info);
    }
    catch (const generalException& exception)
    {
        platform::messageBox(handle(), exception.where, exception.message, platform::MB_OK);
    }
    catch (const std::exception& exception)
    {
        platform::messageBox(handle(), exception.what(), "Quorl2", platform::MB_OK);
    }
}

// The page size is taken from the client area, and each page is drawn by the same draw that paints
// the screen.
void CVornInterfaceView::printView(platform::PrintDialogKind kind)
{
    const platform::Rect client = clientRect();
    platform::PrintRequest request{handle(),
                                   kind,
                                   document() != nullptr ? document()->title() : "Quorl2",
                                   {client.width(), client.height()},
                                   handle()};
    platform::print(request, [this](platform::DeviceContext& page) { draw(page); });
}

// The view is marked as hovered before its cursor is asked for. The position is converted from
// screen to client coordinates, and the returned handle is reinterpreted as a cursor pointer and
// set both on the window and as the current cursor.
void CVornInterfaceView::setCursorFromInterface()
{
    MAI& mai = theMAI();
    viewHovered(mai, interface_.get());
    const platform::Point point = screenToClient(platform::cursorPosition());
    platform::CursorHandle cursor = interface_->getCursor(point.x, point.y, 0);
    auto* shown = reinterpret_cast<platform::Cursor*>(static_cast<std::uintptr_t>(cursor));
    setWindowCursor(shown);
    platform::setCursor(shown);
}

platform::LResult CVornInterfaceView::windowProc(std::uint32_t message, platform::WParam wParam,
                                                 platform::LParam lParam)
{
    switch (message)
    {
    // The timing covers the whole case. The inner block ends the paint context before the snapshot
    // is taken, so the snapshot sees the finished image.
    case platform::WM_PAINT: {
        const ViewPaintLog::Timing timing(CVornInterfaceApp::instance() != nullptr
                                              ? CVornInterfaceApp::instance()->paintLog.get()
                                              : nullptr);
        {
            platform::PaintDC context(*this);
            draw(context);
        }
        if (interface_)
        {
            MAI& mai = theMAI();
            // The image just painted is the view's snapshot.
            Snapshots::instance().afterPaint(
                *interface_, mai.activeView == interface_.get(),
                mai.activeDocument != nullptr ? &mai.activeDocument->document : nullptr,
                [this] { return surface() != nullptr ? *surface() : platform::Surface(); }, handle());
        }
        return 0;
    }
    case platform::WM_ERASEBKGND:
        return 1; // the view type paints the whole client area
    // Width comes from the low word and height from the high word; the framework's handling still
    // follows.
    case platform::WM_SIZE:
        if (interface_)
            interface_->onSize(static_cast<int32_t>(platform::lowWord(lParam)),
                               static_cast<int32_t>(platform::highWord(lParam)));
        break;
    // Returning 1 keeps the framework from setting its own cursor over the view.
    case platform::WM_SETCURSOR:
        if (interface_)
        {
            setCursorFromInterface();
            return 1;
        }
        break;
    case platform::WM_MOUSELEAVE:
        // Wherever the mouse went (the console, a floating bar, another program), it is over no
        // view now; a view it enters says so itself.
        if (interface_ && theMAI().hoveredView == interface_.get())
            viewsLeft(theMAI());
        break;
    default:
        // Key and wheel messages the view took still go on to the framework; other messages taken
        // by the view end here with 0.
        if (interface_ && routeViewInput(*interface_, theMAI(), message, wParam, lParam))
        {
            if (message == platform::WM_KEYDOWN || message == platform::WM_KEYUP || message == platform::WM_MOUSEWHEEL)
                break; // the framework's handling follows
            return 0;
        }
        break;
    }
    return platform::View::windowProc(message, wParam, lParam);
}

// ---- PluginCommandTarget ----

bool PluginCommandTarget::routeCommand(std::uint32_t id)
{
    // Ids of no plugin item return false, so the framework's own routing handles them.
    MAI_VornInterface& mai = theMAI();
    VornPluginMenuItem* item = mai.findMenuItem(id);
    if (item == nullptr)
        return false;
    runPluginCommand(*item, mai.activeView);
    return true;
}

bool PluginCommandTarget::routeUpdate(platform::CommandState& state)
{
    // An item whose update threw once is skipped for the rest of the run, since the set is never
    // cleared here, yet it is still reported as handled. The entry's text is the menu text, a tab
    // and the hotkey text.
    MAI_VornInterface& mai = theMAI();
    VornPluginMenuItem* item = mai.findMenuItem(state.id());
    if (item == nullptr)
        return false;
    if (failedUpdates_.count(item) != 0)
        return true;
    item->hotKeyTextChanged = 0;
    const char* text = item->getMenuText();
    state.SetText(std::string(text != nullptr ? text : "") + "\t" + hotKeyTextOf(*item));
    try
    {
        item->updateCommandUI(&state, mai.activeView);
    }
    catch (...)
    {
        failedUpdates_.insert(item);
        platform::reportCurrentException();
    }
    return true;
}

// ---- CMainFrame ----

CMainFrame::CMainFrame()
    : standardImages_(platform::Size{16, 16}),
      buttonImages_(platform::Size{16, 16}),
      settings_("Quorl v2", "Quorl v2"),
      recentFiles_(&settings_),
      fileCommands_(theMAI(), &recentFiles_)
{
}

// The timer is killed only if it was started, that is, while the period is nonzero; MAI's frame
// pointer is then cleared.
CMainFrame::~CMainFrame()
{
    if (updatePeriod_ != 0)
        killTimer(viewUpdateTimer);
    theMAI().setFrame(nullptr);
}

// Both menus exist before the frame, which is first shown with the no-document menu. The template
// is made after the frame, and MAI gets the frame before the command targets and bars are set up.
// Only a failed frame or standard toolbar fails create. The update rate starts at 1000.
bool CMainFrame::create()
{
    noDocumentMenu_ = makeNoDocumentMenu();
    documentMenu_ = makeDocumentMenu();
    // Both menus are filled, so the recent-file list matches whichever menu is shown.
    auto showRecent = [this] {
        showRecentFiles(*noDocumentMenu_, recentFiles_.paths());
        showRecentFiles(*documentMenu_, recentFiles_.paths());
    };
    showRecent();
    if (!createFrame("Quorl2 beta", noDocumentMenu_.get()))
        return false;
    template_ = std::make_unique<platform::DocTemplate>(
        documentMenu_.get(), ".qr2", [] { return std::make_unique<CVornInterfaceDoc>(); },
        [] { return std::make_unique<CChildFrame>(); }, [] { return std::make_unique<CVornInterfaceView>(); });
    addDocTemplate(template_.get());
    setWindowMenu(windowMenuOf(*documentMenu_));
    theMAI().setFrame(this);
    setPreRouteTarget(&pluginCommands_);
    setApplicationTarget(&applicationCommands_);
    addCommands();
    recentFiles_.setChangeListener([this, showRecent] {
        showRecent();
        redrawMenuBar();
    });
    setPromptProvider([](std::uint32_t id) { return hostCommandPrompt(id); });
    setTooltipProvider([](std::uint32_t id) -> std::string {
        MAI_VornInterface& mai = theMAI();
        // Only ids handed out by the command-id allocator are looked up; every other id gets an
        // empty tip.
        VornPluginMenuItem* item = mai.commandIds().isHandedOut(id) ? mai.findMenuItem(id) : nullptr;
        const char* tip = item != nullptr ? item->getToolTipText() : nullptr;
        return tip != nullptr ? tip : "";
    });
    using platform::accelerator_flag::Alt;
    using platform::accelerator_flag::Control;
    using platform::accelerator_flag::Shift;
    using platform::accelerator_flag::VirtualKey;
    using namespace HostCommand;
    // Every accelerator is a virtual-key accelerator with the given modifiers, and its command is
    // narrowed to 16 bits.
    auto key = [](std::uint8_t modifiers, std::uint16_t key, std::uint32_t command) {
        return platform::Accelerator{static_cast<std::uint8_t>(VirtualKey | modifiers), key,
                                     static_cast<std::uint16_t>(command)};
    };
    setAccelerators({key(Control, 'N', FileNew), key(Control, 'O', FileOpen), key(Control, 'S', FileSave),
                     key(Control, 'P', Print), key(Control, 'Z', EditUndo), key(Alt, platform::VK_BACK, EditUndo),
                     key(Control, 'X', EditCut), key(Shift, platform::VK_DELETE, EditCut), key(Control, 'C', EditCopy),
                     key(Control, platform::VK_INSERT, EditCopy), key(Control, 'V', EditPaste),
                     key(Shift, platform::VK_INSERT, EditPaste), key(0, platform::VK_F1, ViewReadme)});
    if (!createStandardToolbar())
        return false;
    createPluginToolbars();
    createPluginDialogBars();
    recalcLayout();
    setUpdateRate(1000);
    return true;
}

void CMainFrame::addCommands()
{
    using namespace HostCommand;
    // Plugin ids without an item count as handled, so the framework does not disable them.
    onCommandRange(platform::kFirstPluginCommandId, platform::kLastPluginCommandId, [](std::uint32_t) {});
    onCommand(FileNew, [this] { newDocument(); });
    onCommand(PrintSetup, [this] { platform::print({handle(), platform::PrintDialogKind::setup, "", {}}, {}); });
    // The context is built the same way as in the view's runDialogCommand, with the frame as the
    // window.
    for (std::uint32_t id : {Plugins, About})
        onCommand(id, [this, id] {
            MAI_VornInterface& mai = theMAI();
            HostDialogCommandContext context{mai, CVornInterfaceApp::instance()->registry(), this, mai.activeView,
                                             mai.activeDocument != nullptr ? &mai.activeDocument->document : nullptr};
            runHostDialogCommand(id, context);
        });
    // Documents are not opened or saved as files: Open imports a model, Save exports it.
    onCommand(FileOpen, [this] {
        // With no document open, a new one is made first; if that fails, nothing is imported.
        if (activeDocument() == nullptr && newDocument() == nullptr)
            return;
        fileCommands_.importFile(handle());
    });
    onCommandRange(RecentFile, RecentFile + RecentFileList::capacity - 1, [this](std::uint32_t id) {
        // The list index is the id's offset from RecentFile, and the callback makes a document
        // only when the import needs one.
        fileCommands_.importRecent(id - RecentFile, handle(),
                                   [this] { return activeDocument() != nullptr || newDocument() != nullptr; });
    });
    // The enabled state is set for the first recent-file id only.
    onUpdate(RecentFile, [this](platform::CommandState& state) { state.Enable(!recentFiles_.paths().empty()); });
    onCommand(FileSave, [this] {
        if (activeDocument() != nullptr)
            fileCommands_.exportFile(handle());
    });
    onCommand(Import, [this] {
        if (activeDocument() != nullptr)
            fileCommands_.importFile(handle());
    });
    onCommand(Export, [this] {
        if (activeDocument() != nullptr)
            fileCommands_.exportFile(handle());
    });
    for (std::uint32_t id : {Import, Export})
        onUpdate(id, [this](platform::CommandState& state) { state.Enable(activeDocument() != nullptr); });
    // Exit closes the frame the way its close box does.
    onCommand(Exit, [this] { postMessage(platform::WM_CLOSE); });
    onCommand(StandardToolbar, [this] { showToolbar(standardToolbar_, !standardToolbar_.isVisible()); });
    onUpdate(StandardToolbar,
             [this](platform::CommandState& state) { state.SetCheck(standardToolbar_.isVisible() ? 1 : 0); });
    // Close closes the active document, every window of it, after one question when it changed.
    onCommand(FileClose, [this] {
        auto* document = dynamic_cast<CVornInterfaceDoc*>(activeDocument());
        if (document != nullptr && exportChangesBeforeClosing(*document))
            template_->closeDocument(*document);
    });
    onCommand(NewWindow, [this] {
        if (platform::Document* document = activeDocument())
            template_->createNewFrame(*document, *this);
    });
    onCommand(Cascade, [this] { cascade(); });
    onCommand(Tile, [this] { tile(); });
    onCommand(ArrangeIcons, [this] { arrangeIcons(); });
}

CVornInterfaceView* CMainFrame::newDocument()
{
    // Returns null when opening fails or when the active view is not a CVornInterfaceView.
    if (template_->openNewDocument(*this) == nullptr)
        return nullptr;
    return dynamic_cast<CVornInterfaceView*>(activeView());
}

bool CMainFrame::exportChangesBeforeClosing(CVornInterfaceDoc& document)
{
    return exportChangesBeforeClosing(std::vector<CVornInterfaceDoc*>{&document});
}

bool CMainFrame::exportChangesBeforeClosing(const std::vector<CVornInterfaceDoc*>& documents)
{
    // Held as a handle: a window gone meanwhile is then simply not activated.
    const platform::WindowHandle usersWindow =
        activeChild() != nullptr ? activeChild()->handle() : platform::WindowHandle::None;
    // Documents are asked in order, and the first cancel stops the loop with false. An empty list
    // gives true.
    for (CVornInterfaceDoc* document : documents)
    {
        MAI_Doc& model = document->documentInterface();
        // The question shows over the document's own window, and an export writes the active document.
        if (model.hasUnexportedChanges() && !document->views().empty())
            if (platform::ChildFrame* window = document->views().front()->frame())
                window->activate();
        if (fileCommands_.exportChangesBeforeClosing(model, document->title(), handle()))
            continue;
        // Nothing closes: the user goes on in the window they were in, not in the one asked about.
        if (auto* window = dynamic_cast<platform::ChildFrame*>(platform::Window::fromHandle(usersWindow)))
            window->activate();
        return false;
    }
    return true;
}

bool CMainFrame::exportChangesOfEveryDocument()
{
    // Without a template there are no documents to ask about.
    if (!template_)
        return true;
    // The active document is asked about first.
    std::vector<CVornInterfaceDoc*> documents;
    for (platform::Document* document : template_->documents())
        if (auto* model = dynamic_cast<CVornInterfaceDoc*>(document))
            documents.push_back(model);
    // The active document moves to the front while the others keep the template's order.
    std::stable_partition(documents.begin(), documents.end(),
                          [this](CVornInterfaceDoc* document) { return document == activeDocument(); });
    return exportChangesBeforeClosing(documents);
}

bool CMainFrame::createStandardToolbar()
{
    standardImages_.add(standardToolbarImageStrip(), platform::IMAGE_MASK_COLOUR);
    if (!standardToolbar_.create(platform::WS_VISIBLE, {0, 0, 100, 22}, this, standardToolbarId))
        return false;
    std::vector<platform::ToolbarButton> records;
    for (const StandardToolbarButton& button : standardToolbarButtons())
    {
        platform::ToolbarButton record;
        // The image index is the button's position, so the strip's images must be in the same
        // order as standardToolbarButtons.
        record.imageIndex = static_cast<std::int32_t>(records.size());
        record.commandId = static_cast<std::int32_t>(button.commandId);
        record.state = platform::TBSTATE_ENABLED;
        record.style = platform::TBSTYLE_BUTTON;
        records.push_back(record);
    }
    if (!standardToolbar_.loadToolBar(records, &standardImages_))
        return false;
    // The bar's borders inside its 2-pixel etched frame.
    constexpr int frame = 2;
    standardToolbar_.setBorders(frame + 2, frame + 2, frame + 2, frame + 1);
    standardToolbar_.setWindowText("Standard Toolbar");
    addToolbar(standardToolbar_, platform::CBRS_ALIGN_ANY);
    dockToolbar(standardToolbar_, platform::IDW_DOCKBAR_TOP);
    return true;
}

void CMainFrame::createPluginToolbars()
{
    MAI_VornInterface& mai = theMAI();
    // Each plugin toolbar shares buttonImages_ and the standard toolbar's window id, and keeps a
    // handle wrapper in its plugin. The frame keeps the toolbar alive in pluginToolbars_, keyed by
    // plugin. The result of create is not checked.
    for (VornPluginBase* plugin = mai.pluginLists.toolbars; plugin != nullptr; plugin = plugin->getNext())
    {
        auto* toolbarPlugin = static_cast<VornPluginToolbar*>(plugin);
        auto toolbar = std::make_unique<platform::Toolbar>();
        toolbar->create(platform::WS_VISIBLE, {0, 0, 24, 22}, this, standardToolbarId);
        toolbarPlugin->barHandle = new PluginWindowHandleImpl(toolbar.get());
        toolbar->setImageList(&buttonImages_);
        const char* text = toolbarPlugin->getButtonText();
        toolbar->setWindowText(text != nullptr ? text : "");
        addToolbar(*toolbar, static_cast<std::uint32_t>(toolbarPlugin->getDockAlignment()));
        // Without a dock bar the toolbar stays undocked where the frame put it.
        const auto dockBar = static_cast<std::uint32_t>(toolbarPlugin->getDockBarID());
        if (dockBar != 0)
            dockToolbar(*toolbar, dockBar);
        pluginToolbars_[toolbarPlugin] = std::move(toolbar);
    }
}

void CMainFrame::createPluginDialogBars()
{
    MAI_VornInterface& mai = theMAI();
    // Bars that fail to create are dropped.
    for (VornPluginBase* plugin = mai.pluginLists.dialogs; plugin != nullptr; plugin = plugin->getNext())
    {
        auto bar = std::make_unique<CPluginDialogBar>();
        if (bar->create(*this, *static_cast<VornPluginDialog*>(plugin)))
            dialogBars_.push_back(std::move(bar));
    }
    mai.notifierRegistry.addListener(Channel::ActiveDocumentChanged, &panelsFollow_);
    // Called once at once, so the panels match the current state before any document change is
    // sent.
    panelsFollow_.notify(nullptr);
}

void CMainFrame::PanelsFollowTheDocument::notify(void*)
{
    // Every bar shows empty while no document is active.
    const bool noDocument = theMAI().activeDocument == nullptr;
    for (const std::unique_ptr<CPluginDialogBar>& bar : frame.dialogBars_)
        bar->showEmpty(noDocument);
}

// ---- CPluginDialogBar ----

namespace
{

// A size packed into one dock-info value: width in the low 16 bits, height in the high 16 bits.
platform::Size unpackSize(int32_t packed)
{
    // Read as unsigned, so both parts are 0 to 65535: 0x00C80190 gives width 0x190 = 400 and
    // height 0xC8 = 200.
    const auto bits = static_cast<uint32_t>(packed);
    return {static_cast<int32_t>(bits & 0xFFFF), static_cast<int32_t>(bits >> 16)};
}

} // namespace

bool CPluginDialogBar::create(platform::MainFrame& frame, VornPluginDialog& plugin)
{
    using namespace DockInfo;
    // A 147 by 422 dialog-unit template converted to pixels. Dock infos of 0 fall back to a
    // minimum of 200 by 200 and a maximum of 32767 by 32767.
    const platform::Rect templateRect = platform::dialogUnitsToPixels({0, 0, 147, 422});
    const char* title = plugin.getWindowTitle();
    if (!platform::DialogBar::create("#32770", title != nullptr ? title : "", platform::WS_CHILD | platform::WS_VISIBLE,
                                     templateRect, &frame))
        return false;
    module_ = plugin.module;
    sizes_.modeFlags = plugin.getDockInfo(BarParameter);
    sizes_.minimum =
        plugin.getDockInfo(MinimumSize) != 0 ? unpackSize(plugin.getDockInfo(MinimumSize)) : platform::Size{200, 200};
    sizes_.maximum = plugin.getDockInfo(MaximumSize) != 0 ? unpackSize(plugin.getDockInfo(MaximumSize))
                                                          : platform::Size{32767, 32767};
    plugin.barHandle = new PluginWindowHandleImpl(this);
    // The plugin's window is created through MAI with the bar's handle as its parent, and may be
    // null; without it, the template's size is used as the place.
    PluginWindowHandle* window = theMAI().createPluginWindow(plugin.getWindowRequest(), plugin.barHandle);

    platform::Rect place{0, 0, templateRect.width(), templateRect.height()};
    if (window != nullptr)
        window->getClientRect(place);
    // The place moves down 2 pixels. A title bitmap of -1 means no title strip; 0 means two
    // grooves and a shift of 10 to the right; any other value is a bitmap id, drawn in a strip 24
    // pixels wide.
    place.top += 2;
    place.bottom += 2;
    const int32_t titleBitmap = plugin.getDockInfo(TitleBitmap);
    if (titleBitmap == -1)
        titleStyle_ = 0;
    else if (titleBitmap == 0)
    {
        titleStyle_ = 2;
        place.left += 10;
        place.right += 10;
    }
    else
    {
        titleStyle_ = 0;
        titleBitmap_ = titleBitmap;
        place.left += 24;
        place.right += 24;
    }
    if (window != nullptr)
        window->moveWindow(place, true);

    // With a place of {24, 2, 324, 402}, the default size is 326 by 404.
    platform::Size defaultSize{place.right + 2, place.bottom + 2};
    // Docked, the bar has at least the room of the dialog it carries: whatever size the plugin
    // asks for, nothing of the dialog is cut off.
    sizes_.docked = defaultSize;
    if (plugin.getDockInfo(HorizontalSize) != 0)
    {
        const platform::Size asked = unpackSize(plugin.getDockInfo(HorizontalSize));
        sizes_.docked = {std::max(asked.width, defaultSize.width), std::max(asked.height, defaultSize.height)};
    }
    // Full height sets both the default and the docked height to the work area's bottom minus 83.
    // The floating size then uses VerticalSize or this default, and the reference size starts
    // equal to it.
    if (plugin.getDockInfo(FullHeight) != 0)
    {
        const int32_t height = platform::MainFrame::desktopWorkArea().bottom - 83;
        defaultSize.height = height;
        sizes_.docked.height = height;
    }
    sizes_.floating =
        plugin.getDockInfo(VerticalSize) != 0 ? unpackSize(plugin.getDockInfo(VerticalSize)) : defaultSize;
    sizes_.reference = sizes_.floating;
    setWindowText(title != nullptr ? title : "");

    const auto sides = static_cast<uint32_t>(plugin.getDockInfo(AllowedSides));
    frame.addDialogBar(*this, sides);
    const auto dockBar = static_cast<uint32_t>(plugin.getDockInfo(InitialDockBar));
    // A bar that may dock nowhere is neither docked nor floated.
    if (sides != 0 && dockBar != 0)
        frame.dockDialogBar(*this, dockBar);
    else if (sides != 0)
        frame.floatDialogBar(*this, platform::Point{300, 300});
    if (plugin.getDockInfo(StartHidden) != 0)
        frame.showDialogBar(*this, false);
    return true;
}

// The sizes are computed by the platform. When children must stretch, each child's client size is
// stretched from stretchFrom to stretchTo, keeping its position and z order.
platform::Size CPluginDialogBar::calcDynamicLayout(std::int32_t length, std::uint32_t mode)
{
    // A docked bar asked to stretch takes the whole length, without the old beep.
    const platform::DialogBarLayout layout = platform::calcDialogBarLayout(sizes_, length, mode);
    if (layout.stretchChildren)
    {
        for (platform::Window* child : children())
        {
            const platform::Rect client = child->clientRect();
            const platform::Size size =
                platform::stretchedChildSize({client.width(), client.height()}, layout.stretchFrom, layout.stretchTo);
            child->setWindowPos(nullptr, 0, 0, size.width, size.height,
                                platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        }
    }
    return layout.size;
}

platform::DialogBarResizeLimits CPluginDialogBar::resizeLimits() const
{
    return platform::dialogBarResizeLimits(sizes_);
}

// Acts only while the bar floats, and only for a dimension that changed: height first in
// vertical-length mode, then width in mode 0.
void CPluginDialogBar::followFloatingSize(platform::Size client)
{
    platform::MainFrame* frame = platform::MainFrame::frameOf(*this);
    if (frame == nullptr || !frame->isBarFloating(*this))
        return;
    if (client.height != sizes_.floating.height)
        calcDynamicLayout(client.height, platform::LM_LENGTHY);
    if (client.width != sizes_.floating.width)
        calcDynamicLayout(client.width, 0);
}

platform::LResult CPluginDialogBar::windowProc(std::uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // Size messages are followed and then still get the dialog bar's normal handling.
    if (message == platform::WM_SIZE)
        followFloatingSize({static_cast<int32_t>(platform::lowWord(static_cast<uint64_t>(lParam))),
                            static_cast<int32_t>(platform::highWord(static_cast<uint64_t>(lParam)))});
    // Painting is custom only when there are title grooves or a title bitmap.
    if (message != platform::WM_PAINT || (titleStyle_ == 0 && titleBitmap_ == 0))
        return platform::DialogBar::windowProc(message, wParam, lParam);
    platform::PaintDC context(*this);
    const platform::Rect client = clientRect();
    context.fillSolidRect(client, platform::getSysColor(platform::COLOR_BTNFACE));
    // Each groove is 3 pixels wide and starts at x = 2 + 4 * index, so two grooves cover x 2 to 5
    // and 6 to 9.
    for (int groove = 0; groove < titleStyle_; ++groove)
    {
        platform::Rect strip{2 + 4 * groove, 2, 5 + 4 * groove, client.bottom - 1};
        context.drawEdge(strip, platform::EDGE_SUNKEN, platform::BF_RECT);
    }
    if (titleBitmap_ != 0)
    {
        const platform::BitmapResource* bitmap = nullptr;
        try
        {
            bitmap = platform::findBitmapResource(module_, titleBitmap_);
        }
        catch (const platform::ResourceError&)
        {
        }
        // At most 15 by 15 pixels are copied to (7, 7), skipping the mask colour. A missing
        // resource or a resource error leaves only the background.
        for (int32_t y = 0; bitmap != nullptr && y < std::min(bitmap->height, 15); ++y)
            for (int32_t x = 0; x < std::min(bitmap->width, 15); ++x)
                if (const platform::ColorRef pixel = bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x];
                    pixel != platform::IMAGE_MASK_COLOUR)
                    context.setPixel(7 + x, 7 + y, pixel);
    }
    return 0;
}

void CMainFrame::setUpdateRate(int period)
{
    // The same period or a negative one is ignored. A period of 0 stops the timer without starting
    // a new one.
    if (period == updatePeriod_ || period < 0)
        return;
    if (updatePeriod_ != 0)
        killTimer(viewUpdateTimer);
    updatePeriod_ = period;
    if (period != 0)
        setTimer(viewUpdateTimer, static_cast<std::uint32_t>(period));
}

platform::Menu* CMainFrame::currentMenu()
{
    // Plugin entries live in the document menu: the menu of every document window.
    return documentMenu_.get();
}

void CMainFrame::redrawMenuBar()
{
    drawMenuBar();
}

platform::Toolbar* CMainFrame::pluginToolbar(VornPluginToolbar* plugin)
{
    // Null for a plugin that has no toolbar made here.
    auto found = pluginToolbars_.find(plugin);
    return found != pluginToolbars_.end() ? found->second.get() : nullptr;
}

void CMainFrame::toolbarChanged(platform::Toolbar& toolbar)
{
    // The toolbar is fitted to its buttons, shown, and the frame is laid out again.
    toolbar.autoSize();
    showToolbar(toolbar, true);
    recalcLayout();
}

void CMainFrame::redrawToolbars()
{
    recalcLayout();
    for (auto& [plugin, toolbar] : pluginToolbars_)
    {
        // Only visible toolbars with no dock bar, the floating ones, are repainted at once after
        // the layout.
        if (toolbarDockBar(*toolbar) == 0 && toolbar->isVisible())
            toolbar->redrawWindow(nullptr, platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
    }
}

void CMainFrame::onClose()
{
    // Cancel keeps the program running with nothing stopped. A session that ends (a signal) has
    // nobody to answer: changes not exported go, as after No.
    if (!platform::Application::instance()->sessionEnding() && !exportChangesOfEveryDocument())
        return;
    // Calculations stop and the current folder changes to the working folder before the plugin
    // configuration is saved. A failed save is reported, but closing goes on.
    MAI_VornInterface& mai = theMAI();
    stopAllCalculations(mai);
    platform::setCurrentFolder(mai.getWorkingFolder());
    CVornInterfaceApp* application = CVornInterfaceApp::instance();
    const platform::FileWriteResult saved =
        savePluginConfiguration(application->registry(), application->absentPluginEntries());
    if (saved.error != platform::FileErrorCause::None)
        platform::messageBox(handle(),
                             "Could not save plugin settings\nErrorCode:" + std::to_string(static_cast<int>(saved.error)) +
                                 "\n" + saved.describe(pluginConfigurationPath),
                             "FileError", platform::MB_ICONEXCLAMATION);
    platform::MainFrame::onClose();
}

platform::LResult CMainFrame::windowProc(std::uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_TIMER && wParam == viewUpdateTimer)
    {
        // The active document's views are refreshed at the update rate; the active document is
        // treated as an MAI_Doc_VornInterface.
        if (MAI_Doc* document = theMAI().activeDocument)
            static_cast<MAI_Doc_VornInterface*>(document)->refreshViews();
        return 0;
    }
    // A cursor message reaching the frame means the mouse is over no view, so MAI marks the views
    // as left.
    if (message == platform::WM_SETCURSOR)
        viewsLeft(theMAI());
    return platform::MainFrame::windowProc(message, wParam, lParam);
}
