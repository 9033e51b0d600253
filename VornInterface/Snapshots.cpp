/*
 * Writes view pictures as numbered BMP files under a prefix the user chooses once. Snapshots are
 * either single ones or automatic ones. A VornDocument's pendingIterations count holds the
 * automatic state: a negative value means off, 0 means take a snapshot now, and a positive value
 * counts down. makeSnapshot and the count only set a view's snapshotRequested flag. afterPaint
 * does the writing for the active view, then re-arms the count.
 */
#include "VornInterface/Snapshots.h"

#include "VornData/VornDocument.h"
#include "platform/BmpFile.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "plugins/MAI.h"

#include <cstdio>
#include <filesystem>

std::string snapshotFileName(const std::string& prefix, int32_t counter)
{
    char number[16];
    // With counter 7 and prefix "shots/run" the name is "shots/run0007.bmp". Larger counters just
    // get more digits, and the buffer fits any int32_t.
    std::snprintf(number, sizeof number, "%04d", counter);
    return prefix + number + ".bmp";
}

std::string snapshotPrefixOf(const std::string& chosenPath)
{
    // Only the extension is cut: "shots/run.bmp" gives "shots/run".
    return std::filesystem::path(chosenPath).replace_extension().string();
}

Snapshots& Snapshots::instance()
{
    // One shared instance, created on first use.
    static Snapshots snapshots;
    return snapshots;
}

bool Snapshots::chooseTarget(platform::WindowHandle owner)
{
    platform::FileDialogRequest request;
    request.save = true;
    request.owner = owner;
    request.title = "Enter SnapShot Target File";
    request.filters = {{"Bitmap (*.bmp)", "*.bmp"}};
    request.defaultExtension = "bmp";
    request.fileName = lastChosenPath;
    request.flags = platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT;
    // Cancelling keeps the previous prefix and counter.
    if (!platform::chooseFile(request))
        return false;
    // The whole path: a cut one names another folder, or a file in one.
    lastChosenPath = request.fileName;
    prefix = snapshotPrefixOf(lastChosenPath);
    platform::messageBox(owner, prefix, lastChosenPath);
    // A new target restarts numbering at 0000 and re-arms failure reporting.
    counter = 0;
    failureReported = false;
    return true;
}

void Snapshots::makeSnapshot(MAI_View* activeView, platform::WindowHandle owner)
{
    // Only the first snapshot asks for a target. After that, the request merely flags the view,
    // and the file is written when it next paints.
    if (prefix.empty() && !chooseTarget(owner))
        return;
    if (activeView != nullptr)
        activeView->snapshotRequested = 1;
}

void Snapshots::toggleAutoSnapshot(VornDocument* activeDocument, platform::WindowHandle owner)
{
    if (prefix.empty() && !chooseTarget(owner))
        return;
    if (activeDocument == nullptr)
        return;
    int32_t pending = activeDocument->pendingIterations.load();
    // The worker may count down meanwhile; whatever it left, the switch goes to the other side.
    while (!activeDocument->pendingIterations.compare_exchange_weak(pending, pending < 0 ? 0 : -1))
    {
    }
}

bool Snapshots::isAutoSnapshotOn(const VornDocument* activeDocument)
{
    return activeDocument != nullptr && activeDocument->pendingIterations.load() >= 0;
}

void Snapshots::afterPaint(MAI_View& view, bool isActiveView, VornDocument* activeDocument,
                           const std::function<platform::Surface()>& renderView, platform::WindowHandle errorOwner)
{
    if (activeDocument != nullptr && activeDocument->pendingIterations.load() == 0)
        view.snapshotRequested = 1;
    if (!isActiveView || view.snapshotRequested == 0)
        return;
    // Cleared before writing, so a failed write is not retried on every paint.
    view.snapshotRequested = 0;
    platform::Surface image = renderView ? renderView() : platform::Surface();
    if (!image.isEmpty())
        writeSnapshot(image, errorOwner);
    if (activeDocument != nullptr)
    {
        int32_t waiting = 0;
        // Re-arms only a count of 0; off (negative) and a running countdown are left as they are.
        activeDocument->pendingIterations.compare_exchange_strong(waiting, autoSnapshotIterations);
    }
}

bool Snapshots::writeSnapshot(const platform::Surface& image, platform::WindowHandle errorOwner)
{
    const std::string path = snapshotFileName(prefix, counter);
    // Advanced even on failure, so a failed number is skipped.
    ++counter;
    std::string reason;
    const platform::BmpWriteError error = platform::writeBmpFile(path, image, &reason);
    if (error == platform::BmpWriteError::None)
    {
        failureReported = false;
        return true;
    }
    // After the first failure, further ones are silent until a write succeeds or a new target is
    // chosen.
    if (!failureReported)
    {
        failureReported = true;
        const char* step = error == platform::BmpWriteError::CreateFile ? "CreateFile" : "WriteFile";
        platform::messageBox(errorOwner,
                             std::string(step) + "\nThe snapshot could not be written:\n" +
                                 platform::fileAndReason(path, reason) +
                                 "\nFurther snapshots that fail are not reported.",
                             "err", platform::MB_OK);
    }
    return false;
}

void Snapshots::reset()
{
    *this = Snapshots();
}
