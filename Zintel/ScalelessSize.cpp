/*
 * Shows and sets the size of scaleless items for the document of the active view, but only while
 * that view shows the OpenGL view type. The plugin registers the dialog template once before its
 * window is requested, and builds the dialog through makeDialog. The dialog's number field reads
 * the size through activeOpenGLSettings and writes it through apply. apply rejects unusable
 * values, stores the size and invalidates the document's views. activatePlugin refreshes an open
 * dialog, so the field follows the newly active view.
 */
#include "Zintel/ScalelessSize.h"

#include "Zintel/Bitmaps.h"
#include "Zintel/DocItemOpenGL.h"
#include "Zintel/OpenGLFamilies.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/PluginViewOpenGL.h"
#include "Zintel/ZintelLibrary.h"
#include "VornData/generalException.h"
#include "plugins/MAI.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"

#include <cmath>
#include <new>

namespace zintel
{

namespace
{

constexpr const char* menuPath = "&View\\S&ettings\\&Size Scaleless...";

CScalelessSize* dialogWindow(PluginWindowHandle* handle)
{
    // dynamic_cast gives null when the handle's window is not a CScalelessSize.
    return handle != nullptr ? dynamic_cast<CScalelessSize*>(handle->getWnd()) : nullptr;
}

} // namespace

void registerScalelessSizeTemplate()
{
    // The static's initializer runs on the first call only, so repeated window requests register
    // the template once.
    static const bool registered = [] {
        platform::registerDialogTemplate(thisModule(), CScalelessSize::templateId, scalelessSizeTemplate());
        return true;
    }();
    (void)registered;
}

DocItemOpenGL* activeOpenGLSettings(MAI* mai)
{
    // showsOpenGL is checked before asOpenGLView casts the view's type infos; a null mai or
    // another view type yields null.
    if (mai == nullptr || !PluginViewOpenGL::showsOpenGL(mai->activeView))
        return nullptr;
    return asOpenGLView(mai->activeView->viewTypeInfos)->docItem;
}

bool isUsableScalelessSize(double size)
{
    // Rejects NaN, infinities, zero and negatives: 0.5 passes, while 0.0 and -1.0 fail.
    return std::isfinite(size) && size > 0.0;
}

platform::DialogTemplate scalelessSizeTemplate()
{
    using namespace platform;
    // An edit 72 units wide with the owner-drawn spinner button beside it at x 75, both inside a
    // 90 x 15 child window.
    return dialogTemplateOf(
        {0, 0, 90, 15}, WS_CHILD | WS_VISIBLE | DS_SETFONT, "",
        {controlItem("Edit", CScalelessSize::editId, {2, 1, 72, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
         controlItem("Button", CScalelessSize::spinnerId, {75, 1, 11, 12}, BS_OWNERDRAW | WS_TABSTOP, "spinner")});
}

CScalelessSize::CScalelessSize(platform::Window*, PluginScalelessSizeDialog* owner)
    : platform::Dialog(templateId),
      owner(owner),
      size(*this, editId,
           {.name = "Size Scaleless",
            .get = [this]() -> std::optional<double> {
                // With no owner or no active OpenGL view the field gets nullopt instead of a size.
                const DocItemOpenGL* settings = activeOpenGLSettings(this->owner != nullptr ? this->owner->mai : nullptr);
                return settings != nullptr ? std::optional(settings->getScalelessSize()) : std::nullopt;
            },
            .set = [this](double value) { apply(value); },
            .range = NumberRange::Positive}),
      spinner(&size.spinLink, CDoubleSpinner::SpinExponential | CDoubleSpinner::SpinMultiply)
{
    // The spinner was given a pointer to spinLink, so it sees these values through that link.
    size.spinLink.step = 1.0;
    size.spinLink.dragFactor = 0.01;
}

bool CScalelessSize::onInitDialog()
{
    platform::Dialog::onInitDialog();
    // Both the field and the spinner bind to controls that exist only after the base init has made
    // them.
    size.attach();
    spinner.subclassDlgItem(spinnerId, this);
    refresh();
    return true;
}

void CScalelessSize::refresh()
{
    // Skips showing while the dialog's window does not exist.
    if (exists())
        size.show();
}

bool CScalelessSize::apply(double value)
{
    MAI* mai = owner != nullptr ? owner->mai : nullptr;
    DocItemOpenGL* settings = activeOpenGLSettings(mai);
    // Past this check mai is non-null, because activeOpenGLSettings returns null for a null mai,
    // so the dereference below holds.
    if (settings == nullptr || !isUsableScalelessSize(value))
        return false;
    // A view setting of the document: only the user-interface thread reads it, no lock is needed.
    settings->setScalelessSize(value);
    if (mai->activeView->document != nullptr)
        mai->activeView->document->invalidateViews();
    return true;
}

PluginScalelessSizeDialog::PluginScalelessSizeDialog() : WithOwnDialog(CScalelessSize::templateId)
{
}

const char* PluginScalelessSizeDialog::getName()
{
    return "Scaleless Size Dialog";
}

VornPluginBase* PluginScalelessSizeDialog::GetPackagedPlugin(uint32_t index)
{
    if (index != 0)
        return nullptr;
    // The nothrow new plus the check turns an allocation failure into Exc_OutOfMemory.
    auto* item = new (std::nothrow) PluginDialogMenuItem(this, menuPath);
    if (item == nullptr)
        throw Exc_OutOfMemory("PluginMainConsoleDialog::GetPackagedPlugin");
    return package(item);
}

const char* PluginScalelessSizeDialog::getDescription()
{
    return "Scaleless Size Dialog:\nEnables the user to setup the size of scaleless items like Joints.";
}

void PluginScalelessSizeDialog::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, "Scaleless Size Dialog", "Scaleless Size Dialog\n2001");
}

PluginWindowRequest* PluginScalelessSizeDialog::getWindowRequest()
{
    // Registration must come before the base request, which names templateId.
    registerScalelessSizeTemplate();
    return WithOwnDialog::getWindowRequest();
}

bool PluginScalelessSizeDialog::activatePlugin(VornPluginBase*)
{
    // Makes this library's resources current while refresh runs.
    platform::ResourceModuleScope scope(thisModule());
    if (CScalelessSize* shown = window())
        shown->refresh();
    // Answers false whether or not a dialog was refreshed.
    return false;
}

const char* PluginScalelessSizeDialog::getWindowTitle()
{
    return "Size Scaleless";
}

int32_t PluginScalelessSizeDialog::getDockInfo(uint32_t key)
{
    switch (key)
    {
    case DockInfo::AllowedSides:
        return 0xA000;
    case DockInfo::InitialDockBar:
        return 0;
    case DockInfo::StartHidden:
        return 1;
    case DockInfo::BarParameter:
        return 15;
    case DockInfo::TitleBitmap:
        return BitmapId::ScalelessSizeTitle;
    // Keys not listed answer 0.
    default:
        return 0;
    }
}

CScalelessSize* PluginScalelessSizeDialog::window() const
{
    return dialogWindow(windowHandle);
}

std::unique_ptr<platform::Dialog> PluginScalelessSizeDialog::makeDialog()
{
    // The plugin becomes the owner whose mai the field and apply read.
    return std::make_unique<CScalelessSize>(nullptr, this);
}

} // namespace zintel
