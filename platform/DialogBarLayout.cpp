/*
 * Answers a dialog bar's layout queries from the sizes it remembers and updates them. A docked
 * query answers the docked size, and an LM_MRUWIDTH query answers the floating size. A resize
 * query clamps the length into the minimum and maximum and stores it. Every answer except a
 * refused stretch moves the reference and may tell the caller to stretch the children from the old
 * reference to the new size. Resize limits come from asking copies for extreme lengths.
 */
#include "platform/DialogBarLayout.h"

#include <algorithm>
#include <limits>

namespace platform
{
namespace
{

// Length answered along the dock when a docked bar is asked to stretch; the other side keeps the
// docked size.
constexpr std::int32_t kStretchedLength = 32767;

bool keepsDockedSizeApartAndStretches(const DialogBarSizes& sizes)
{
    const std::int32_t both = dialog_bar_mode::StretchChildren | dialog_bar_mode::DockedSizeApart;
    // Both StretchChildren and DockedSizeApart must be set and the two sizes must differ; equal
    // sizes never need a stretch when the bar switches between docked and floating.
    return sizes.docked != sizes.floating && (sizes.modeFlags & both) == both;
}

// Children are laid out for `target`; the reference follows.
void layOutFor(DialogBarSizes& sizes, DialogBarLayout& answer, Size target, bool stretch)
{
    if (stretch)
    {
        answer.stretchChildren = true;
        // stretchFrom takes the old reference before it is overwritten below.
        answer.stretchFrom = sizes.reference;
        answer.stretchTo = target;
    }
    // The reference moves even without a stretch, so a later stretch starts from the size last
    // answered.
    sizes.reference = target;
    answer.size = target;
}

} // namespace

DialogBarLayout calcDialogBarLayout(DialogBarSizes& sizes, std::int32_t length, std::uint32_t mode)
{
    DialogBarLayout answer;
    if (mode & (LM_HORZDOCK | LM_VERTDOCK))
    {
        if (mode & LM_STRETCH)
        {
            // The stretch is refused: the caller beeps, and neither the remembered sizes nor the
            // reference change.
            answer.beep = true;
            answer.size = (mode & LM_HORZ) ? Size{kStretchedLength, sizes.docked.height}
                                           : Size{sizes.docked.width, kStretchedLength};
            return answer;
        }
        layOutFor(sizes, answer, sizes.docked, keepsDockedSizeApartAndStretches(sizes));
        return answer;
    }
    if (mode & LM_MRUWIDTH)
    {
        layOutFor(sizes, answer, sizes.floating, keepsDockedSizeApartAndStretches(sizes));
        return answer;
    }
    const bool keepDocked = (sizes.modeFlags & dialog_bar_mode::DockedSizeApart) != 0;
    if (mode & LM_LENGTHY)
    {
        // The std::max keeps clamp's upper bound from falling below its lower one; with a minimum
        // height of 50 and a maximum of 30, every length becomes 50.
        const std::int32_t height =
            std::clamp(length, sizes.minimum.height, std::max(sizes.minimum.height, sizes.maximum.height));
        // A fixed height ignores the length and the answer is the stored floating size.
        if (!(sizes.modeFlags & dialog_bar_mode::HeightFixed))
        {
            sizes.floating.height = height;
            if (!keepDocked)
                sizes.docked.height = height;
        }
    }
    else
    {
        const std::int32_t width =
            std::clamp(length, sizes.minimum.width, std::max(sizes.minimum.width, sizes.maximum.width));
        if (!(sizes.modeFlags & dialog_bar_mode::WidthFixed))
        {
            sizes.floating.width = width;
            if (!keepDocked)
                sizes.docked.width = width;
        }
    }
    // Resize queries always answer the floating size; children stretch whenever StretchChildren is
    // set, whatever DockedSizeApart says.
    layOutFor(sizes, answer, sizes.floating, (sizes.modeFlags & dialog_bar_mode::StretchChildren) != 0);
    return answer;
}

DialogBarResizeLimits dialogBarResizeLimits(const DialogBarSizes& sizes)
{
    // What resize queries for the shortest and longest lengths answer, asked of copies.
    auto answer = [&sizes](std::int32_t length, std::uint32_t mode) {
        // The copy leaves the real sizes and reference untouched.
        DialogBarSizes asked = sizes;
        return calcDialogBarLayout(asked, length, mode).size;
    };
    constexpr std::int32_t shortest = 0;
    constexpr std::int32_t longest = std::numeric_limits<std::int32_t>::max();
    // Mode 0 asks for a width and LM_LENGTHY for a height; length 0 clamps to the minimum and the
    // largest int32 to the maximum, while a fixed side answers its floating size both times.
    return {{answer(shortest, 0).width, answer(shortest, LM_LENGTHY).height},
            {answer(longest, 0).width, answer(longest, LM_LENGTHY).height}};
}

Size stretchedChildSize(Size child, Size reference, Size target)
{
    Size result = child;
    // Example: the reference is 200 wide and the target 260; a child 150 wide (over 100) becomes
    // min(150+60, 245) = 210, and a child 80 wide keeps 80.
    if (child.width > reference.width / 2)
        result.width = std::max(0, std::min(child.width + target.width - reference.width, target.width - 15));
    if (child.height > reference.height / 2)
        result.height = std::max(0, std::min(child.height + target.height - reference.height, target.height));
    return result;
}

} // namespace platform
