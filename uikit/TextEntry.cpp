#include "uikit/TextEntry.h"

#include "VornData/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space as strtod skips it in the C locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The length of the decimal number at the start of `text` (sign, digits, point, exponent), or 0.
size_t decimalNumberLength(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return 0;
    // An exponent counts only when at least one digit follows the 'e' and its sign.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j]))
        {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Halfway between the largest float and the next power of two: a double from there on rounds to
// infinity as a float.
constexpr double floatOverflow = 0x1.ffffffp127;

} // namespace

TypedNumber storedNumber(double value, NumberStorage storage, NumberRange range)
{
    if (std::isnan(value))
        return {TypedNumberStatus::NotANumber, 0.0};
    if (!std::isfinite(value) || (storage == NumberStorage::Float && std::fabs(value) >= floatOverflow))
        return {TypedNumberStatus::TooLarge, 0.0};
    const double stored = storage == NumberStorage::Float ? static_cast<double>(static_cast<float>(value)) : value;
    if (range == NumberRange::Positive && !(stored > 0.0))
        return {TypedNumberStatus::NotPositive, 0.0};
    if (range == NumberRange::NotNegative && stored < 0.0)
        return {TypedNumberStatus::Negative, 0.0};
    return {TypedNumberStatus::Taken, stored};
}

TypedNumber parseTypedNumber(std::string_view text, NumberStorage storage, NumberRange range)
{
    size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    text.remove_prefix(start);

    std::string_view unsignedPart = text;
    if (!unsignedPart.empty() && (unsignedPart[0] == '+' || unsignedPart[0] == '-'))
        unsignedPart.remove_prefix(1);
    // Infinity is too large a value for any setting; "nan" and hexadecimal are no decimal numbers
    // (a hexadecimal text must not pass as the 0 in front of its 'x').
    if (startsWithNoCase(unsignedPart, "inf"))
        return {TypedNumberStatus::TooLarge, 0.0};
    if (startsWithNoCase(unsignedPart, "0x"))
        return {TypedNumberStatus::NotANumber, 0.0};

    const size_t length = decimalNumberLength(text);
    if (length == 0)
        return {TypedNumberStatus::NotANumber, 0.0};
    // "1,5" is a decimal comma, not 1 followed by other text: refused rather than cut to 1.
    if (length + 1 < text.size() && text[length] == ',' && isDigit(text[length + 1]))
        return {TypedNumberStatus::NotANumber, 0.0};

    // An underflow gives 0 or a denormal, which is what the person meant closely enough; an
    // overflow gives infinity, which is too large.
    const std::string number(text.substr(0, length));
    return storedNumber(strtod_l(number.c_str(), nullptr, cLocale()), storage, range);
}

std::string doubleToShortText(double value, int digits)
{
    // The property list's number text: one form of short numbers in the whole program.
    return formatDouble(value, digits);
}

const char* skipBlanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

std::string_view skipBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

void trimTrailingBlanks(std::string& text)
{
    const size_t last = text.find_last_not_of(" \t");
    text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string trimmedText(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}
