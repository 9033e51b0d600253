/*
 * Tracks which calculator plugin is active for a document, asks it whether this document's
 * calculation is running, stops that calculation, and repaints the document's views. isCalculating
 * is the gate for both stopCalculation and setActiveCalculator. A document whose calculator is
 * idle counts as already stopped. A running calculation must be stopped, with the user's consent,
 * before another calculator can become active.
 */
#include "VornInterface/MAI_Doc_VornInterface.h"

#include "platform/SystemValues.h"
#include "platform/Window.h"
#include "plugins/VornPluginCalculator.h"
#include "__globalobjectdevice/NotificationChannels.h"

MAI_Doc_VornInterface::MAI_Doc_VornInterface(MAI* mai, CVornInterfaceDoc* owner) : MAI_Doc(mai), ownerDocument(owner)
{
    // The host's calculator list pointer becomes the starting active calculator; with no MAI it is
    // left as the base set it.
    if (mai != nullptr)
        activeCalculator = static_cast<VornPluginCalculator*>(mai->pluginLists.calculators);
}

MAI_Doc_VornInterface::~MAI_Doc_VornInterface()
{
    stopCalculation();
}

bool MAI_Doc_VornInterface::isCalculating()
{
    return activeCalculator != nullptr &&
        activeCalculator->getCalculationState(&document) == VornPluginCalculator::Running;
}

bool MAI_Doc_VornInterface::stopCalculation()
{
    // An idle document counts as stopped, so the destructor and stopAllCalculations can call this
    // on any document.
    if (!isCalculating())
        return true;
    // The calculator reports a successful stop as 0.
    return activeCalculator->stopCalculation(&document) == 0;
}

void MAI_Doc_VornInterface::setActiveCalculator(VornPluginCalculator* calculator)
{
    // Choosing the calculator that is already active sends no notification.
    if (calculator == activeCalculator)
        return;
    if (isCalculating())
    {
        // Any answer other than Yes keeps the old calculator and leaves its calculation running.
        if (mai->messageBox("Can't switch calculation method\nwhile the Calculation Process is Running.\n"
                            "Should the current process be stopped?",
                            "Shut down calculation?",
                            platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return;
        if (!stopCalculation())
        {
            mai->messageBox("The active calculator does not shutdown",
                            "Error in MAI_Doc_VornInterface::setActiveCalculator", platform::MB_ICONEXCLAMATION);
            return;
        }
    }
    activeCalculator = calculator;
    // Sent only after the pointer changed, so listeners read the new calculator.
    mai->notifierRegistry.notify(Channel::ActiveCalculatorChanged, nullptr);
}

void MAI_Doc_VornInterface::invalidateViews()
{
    for (MAI_View* view = views; view != nullptr; view = view->nextView)
        view->invalidate(false);
}

void MAI_Doc_VornInterface::refreshViews()
{
    // A view whose handle maps to no window is skipped.
    for (MAI_View* view = views; view != nullptr; view = view->nextView)
        if (platform::Window* window = platform::Window::fromHandle(view->getWindowHandle()))
            window->refresh();
}

void stopAllCalculations(MAI& mai)
{
    for (MAI_Doc* document = mai.documents; document != nullptr; document = document->nextDocument)
        static_cast<MAI_Doc_VornInterface*>(document)->stopCalculation();
}
