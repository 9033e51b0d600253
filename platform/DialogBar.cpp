/*
 * Gives a dialog bar its default sizing and caption. Layout queries answer the client size that
 * rememberNaturalSize recorded, resize limits leave the bar free, and a new text is copied to the
 * dock widget holding the bar.
 */
#include "platform/DialogBar.h"

#include "platform/SystemValues.h"
#include "platform/qt/WindowState.h"

#include <QDockWidget>

namespace platform
{

DialogBar::DialogBar() = default;
DialogBar::~DialogBar() = default;

void DialogBar::rememberNaturalSize()
{
    // A recorded 0 by 0 counts as nothing recorded, so a bar that was empty when first asked
    // records again at the next query.
    if (naturalSize_.width == 0 && naturalSize_.height == 0)
        naturalSize_ = clientRect().size();
}

DialogBarResizeLimits DialogBar::resizeLimits() const
{
    return {{0, 0}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}};
}

Size DialogBar::calcDynamicLayout(std::int32_t, std::uint32_t)
{
    rememberNaturalSize();
    return naturalSize_;
}

LResult DialogBar::windowProc(uint32_t message, WParam wParam, LParam lParam)
{
    // The base procedure handles the message first; the dock caption is read afterward through
    // windowText().
    const LResult result = Window::windowProc(message, wParam, lParam);
    // Once the frame took the bar, the bar sits in the frame's dock, which draws the caption.
    if (message == WM_SETTEXT && state() != nullptr && state()->widget != nullptr)
        if (auto* dock = qobject_cast<QDockWidget*>(state()->widget->parentWidget()))
            dock->setWindowTitle(QString::fromStdString(windowText()));
    return result;
}

} // namespace platform
