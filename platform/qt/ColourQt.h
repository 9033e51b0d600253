#pragma once

// Private to the platform library: a 0x00BBGGRR colour word as the toolkit's colour.

#include "platform/DrawingConstants.h"

#include <QColor>

namespace platform
{

inline QColor qtColour(ColorRef colour)
{
    return {static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
            static_cast<int>((colour >> 16) & 0xFFu)};
}

inline ColorRef colourRefOf(const QColor& colour)
{
    return rgb(static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
               static_cast<uint8_t>(colour.blue()));
}

} // namespace platform
