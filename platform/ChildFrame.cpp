/*
 * A child frame inside an MDI main frame, holding a view whose document decides whether the frame
 * may close. A WM_CLOSE goes through close(), so the document can refuse it. WM_DESTROY tells the
 * MainFrame while the windows still exist. postNcDestroy runs last: it tells the document template
 * that the view is gone, then hands the frame back to the MainFrame, which deletes it.
 */
#include "platform/ChildFrame.h"

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MainFrame.h"
#include "platform/qt/WindowState.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

namespace platform
{

ChildFrame::ChildFrame() = default;

ChildFrame::~ChildFrame()
{
    destroyWindow();
}

Document* ChildFrame::document() const
{
    return view_ ? view_->document() : nullptr;
}

void ChildFrame::activate()
{
    // Only a frame whose widget is a QMdiSubWindow placed in an area gets activated; in every
    // other case nothing happens.
    if (auto* sub = state() != nullptr ? qobject_cast<QMdiSubWindow*>(state()->widget) : nullptr)
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
}

void ChildFrame::setTitle(const std::string& title)
{
    // The title is kept both as the window text, which title() reads, and on the widget; after
    // that the main frame is told about the change.
    setWindowText(title);
    if (state() != nullptr)
        state()->widget->setWindowTitle(QString::fromStdString(title));
    if (main_ != nullptr)
        main_->childTitleChanged();
}

std::string ChildFrame::title() const
{
    return windowText();
}

bool ChildFrame::close()
{
    if (!exists())
        return false;
    // When the view's document refuses, the window stays and false is answered. A frame without a
    // document closes without asking.
    if (Document* doc = document(); doc != nullptr && !doc->canCloseFrame(*this))
        return false;
    return destroyWindow();
}

LResult ChildFrame::windowProc(std::uint32_t message, WParam wParam, LParam lParam)
{
    switch (message)
    {
    case WM_CLOSE:
        // Answers 0 without default handling, so a WM_CLOSE destroys the window only through
        // close() and the document's consent.
        close();
        return 0;
    case WM_DESTROY:
        // While the windows still exist, the next child becomes active (or none).
        if (main_ != nullptr)
            main_->childFrameGone(*this);
        break;
    default:
        break;
    }
    return defaultWindowProc(message, wParam, lParam);
}

void ChildFrame::postNcDestroy()
{
    if (view_ && view_->document() != nullptr && view_->document()->docTemplate() != nullptr)
        view_->document()->docTemplate()->viewGone(*view_);
    if (main_ != nullptr)
    {
        // main_ is cleared before the release, because releaseChildFrame deletes this object and
        // main_ could not be touched afterwards.
        MainFrame* owner = std::exchange(main_, nullptr);
        owner->releaseChildFrame(this); // deletes this frame: nothing may follow
    }
}

} // namespace platform
