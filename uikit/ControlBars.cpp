#include "uikit/ControlBars.h"

#include "platform/MainFrame.h"
#include "plugins/PluginWindow.h"

#include <utility>

namespace
{

// The bar's window and the frame that holds it; null when there is none.
std::pair<platform::Window*, platform::MainFrame*> barAndFrame(PluginWindowHandle* bar)
{
    platform::Window* window = bar != nullptr ? bar->getWnd() : nullptr;
    return {window, window != nullptr ? platform::MainFrame::frameOf(*window) : nullptr};
}

} // namespace

bool showBarInFrame(PluginWindowHandle* bar, bool show)
{
    auto [window, frame] = barAndFrame(bar);
    if (frame == nullptr || !frame->showControlBar(*window, show))
        return false;
    frame->recalcLayout();
    return true;
}

bool isBarShownInFrame(PluginWindowHandle* bar)
{
    auto [window, frame] = barAndFrame(bar);
    return frame != nullptr && frame->isControlBarVisible(*window);
}
