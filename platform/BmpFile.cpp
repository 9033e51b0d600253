/*
 * Encodes a Surface as an uncompressed 24-bit BMP in memory and then writes it through FileWriter,
 * turning the writer's failed step into a BmpWriteError. encodeBmp writes the 14-byte file header,
 * then the 40-byte info header, then the pixel rows from bottom to top, each padded to 4 bytes,
 * using little-endian helpers. writeBmpFile rejects an empty image before encoding anything, then
 * opens, writes and closes in that order and stops at the first step that fails.
 */
#include "platform/BmpFile.h"

#include "platform/Files.h"
#include "platform/Surface.h"

#include <cstdint>
#include <vector>

namespace platform
{
namespace
{

// Low byte first, as every BMP header field is little-endian: 0x4D42 goes out as 42 4D, which
// reads "BM".
void putWord(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

// Four bytes, lowest first: 54 (0x36) goes out as 36 00 00 00.
void putDoubleWord(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

std::vector<unsigned char> encodeBmp(const Surface& image)
{
    constexpr std::uint32_t kFileHeaderSize = 14;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kBitsPerPixel = 24;
    const std::uint32_t width = static_cast<std::uint32_t>(image.width());
    const std::uint32_t height = static_cast<std::uint32_t>(image.height());
    // Each row is rounded up to a multiple of 4 bytes: width 5 gives (5 * 24 + 31) / 32 * 4 = 16
    // bytes, which is 15 bytes of pixels and 1 byte of padding.
    const std::uint32_t rowBytes = ((width * kBitsPerPixel + 31) / 32) * 4;
    const std::uint32_t imageSize = rowBytes * height;
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<unsigned char> out;
    out.reserve(dataOffset + imageSize);
    putWord(out, 0x4D42); // "BM"
    // The file size counts both headers and the padded pixel data.
    putDoubleWord(out, dataOffset + imageSize);
    putWord(out, 0);
    putWord(out, 0);
    putDoubleWord(out, dataOffset);

    putDoubleWord(out, kInfoHeaderSize);
    putDoubleWord(out, width);
    putDoubleWord(out, height); // positive: rows bottom up
    putWord(out, 1); // planes
    putWord(out, kBitsPerPixel);
    putDoubleWord(out, 0); // no compression
    putDoubleWord(out, imageSize);
    putDoubleWord(out, 0); // resolution unknown
    putDoubleWord(out, 0);
    putDoubleWord(out, 0); // no colour table
    putDoubleWord(out, 0);

    // The top row (y = 0) is written last, because a positive height in the header means the rows
    // are stored bottom up.
    for (std::int32_t y = image.height() - 1; y >= 0; --y)
    {
        const std::uint32_t* row = image.row(y);
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const std::uint32_t colour = Surface::colourOf(row[x]); // 0x00BBGGRR
            out.push_back(static_cast<unsigned char>((colour >> 16) & 0xFF)); // blue
            out.push_back(static_cast<unsigned char>((colour >> 8) & 0xFF)); // green
            out.push_back(static_cast<unsigned char>(colour & 0xFF)); // red
        }
        // Zero bytes from the end of the pixels up to rowBytes; with width 5 that is one byte.
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace

BmpWriteError writeBmpFile(const std::string& path, const Surface& image, std::string* reason)
{
    if (image.isEmpty())
        return BmpWriteError::EmptyImage;
    const std::vector<unsigned char> bytes = encodeBmp(image);
    FileWriter writer;
    // Short-circuit order: a failed open skips the write and the close, and failedStep then tells
    // which step failed.
    if (writer.open(path) && writer.writeBytes(bytes.data(), bytes.size()) && writer.close())
        return BmpWriteError::None;
    if (reason != nullptr)
        *reason = writer.reason();
    switch (writer.failedStep())
    {
    case FileWriter::Step::Create:
        return BmpWriteError::CreateFile;
    case FileWriter::Step::Replace:
        return BmpWriteError::ReplaceFile;
    // Any other failed step, such as writing or closing, counts as a write failure.
    default:
        return BmpWriteError::WriteFile;
    }
}

} // namespace platform
