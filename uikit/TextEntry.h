#pragma once

// Numbers typed by the user, numbers shown in short form and blanks. Plain text functions; the
// number field of the pages (NumberField.h) builds on them. A typed number is read the same way
// on every machine: the C locale's '.' is the only decimal point, whatever the user's locale.

#include <string>
#include <string_view>

// What became of a typed text: taken as a number, or refused and why. The one answer for every
// typed number of the program.
enum class TypedNumberStatus
{
    Taken, // a finite decimal number; characters after it are ignored ("12abc" gives 12)
    NotANumber, // nothing convertible: empty, blanks, letters, "nan", hexadecimal, "1,5"
    TooLarge, // beyond what it is stored in (a double's overflow, infinity, a float's overflow)
    NotPositive, // a field that takes numbers above 0 only
    Negative, // a field that takes numbers not below 0 only
};

struct TypedNumber
{
    TypedNumberStatus status = TypedNumberStatus::NotANumber;
    double value = 0.0; // set only when taken: the value as it is stored

    bool taken() const { return status == TypedNumberStatus::Taken; }
};

// What a typed number is stored in. A number that its storage would hold as infinity is too
// large, as a double's overflow is; one too small for it is held as 0 (or a denormal).
enum class NumberStorage
{
    Double,
    Float, // single precision: about 3.4e38 at most, 1.4e-45 at least besides 0
};

// The numbers a field takes besides being a number at all.
enum class NumberRange
{
    Any,
    Positive, // above 0
    NotNegative, // 0 and above
};

// Reads the decimal number typed at the start of the text: leading white space and one sign are
// allowed, characters after the number are ignored. "nan", hexadecimal, text without a number and
// a number followed directly by a comma and a digit ("1,5", a decimal comma that must not be read
// as 1) are not a number. Then the number is taken as its storage holds it (storedNumber).
TypedNumber parseTypedNumber(std::string_view text, NumberStorage storage = NumberStorage::Double,
                             NumberRange range = NumberRange::Any);
// A number as its storage holds it (a float's nearest value for Float), taken when that stored
// value is within the range. Too large: infinite, or held as infinity by the storage; NaN is not
// a number. So 1e-50 is 0 in a float, and refused where only numbers above 0 are taken.
TypedNumber storedNumber(double value, NumberStorage storage, NumberRange range = NumberRange::Any);

// The texts of the box that refuses a number out of range.
inline constexpr const char* valueTooLargeText = "Value too large.";
inline constexpr const char* valueConversionCaption = "Error: Text to Value Conversion";

// A short scientific form with `digits` significant digits (formatDouble of the property list):
// a sign character ('-' or a blank), the first digit, '.', the other digits, then "e" and the
// exponent unless it is 0 or the value is 0. (1234, 3) gives " 1.23e3", (-7, 3) gives "-7.00".
// Non-finite values give "nan", "inf" and "-inf".
std::string doubleToShortText(double value, int digits);

// The text from its first character that is neither a blank nor a tab.
const char* skipBlanks(const char* text);
std::string_view skipBlanks(std::string_view text);
// Cuts trailing blanks and tabs.
void trimTrailingBlanks(std::string& text);
// The text without white space (blanks, tabs, line ends, form feeds) at either end.
std::string trimmedText(std::string_view text);
