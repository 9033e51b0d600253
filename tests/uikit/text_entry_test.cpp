/*
 * Checks the text helpers against worked cases. Typed text is read into a double or a float and
 * checked against a range, and each table case is compared by status, value and sign. Numbers are
 * written with formatDouble and read back, and the reading is checked to ignore the process's
 * numeric locale. The file also covers doubleToShortText, skipping and trimming of blanks and
 * tabs, and the two name-numbering rules, each driven by tables of before and after.
 */
#include "platform/Dialog.h"
#include "uikit/NameNumbering.h"
#include "uikit/TextEntry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// A typed text, what its field stores and which numbers the field takes, and what becomes of it.
struct TypedCase
{
    // Parsed text, not trimmed by the test.
    const char* text;
    NumberStorage storage;
    NumberRange range;
    // The expected outcome; value is compared only when this is Taken.
    TypedNumberStatus status;
    double value; // when taken: the value as stored, its sign included
};

using enum NumberStorage;
using enum NumberRange;
using enum TypedNumberStatus;

// Cases for parseTypedNumber: a number is read from the start of the text. A comma followed by a
// digit makes the text not a number, while a comma without a digit after it ends the number. Hex
// and NaN texts are not numbers, and overflow and infinity are too large. A float holds its
// nearest value, and the range judges the value after rounding to the storage.
const TypedCase typedCases[] = {
    // A decimal number at the start of the text; what follows it is ignored.
    {"0", Double, Any, Taken, 0.0},
    {"1.5", Double, Any, Taken, 1.5},
    {"-2.25", Double, Any, Taken, -2.25},
    {"+3", Double, Any, Taken, 3.0},
    {".5", Double, Any, Taken, 0.5},
    {"7.", Double, Any, Taken, 7.0},
    {"12.5", Double, Any, Taken, 12.5},
    {"  \t 42", Double, Any, Taken, 42.0},
    {"  3.5", Double, Any, Taken, 3.5},
    {"  7 ", Double, Any, Taken, 7.0},
    {"12abc", Double, Any, Taken, 12.0},
    {"1e3", Double, Any, Taken, 1000.0},
    {"2.5E-2", Double, Any, Taken, 0.025},
    {"-0.25e2", Double, Any, Taken, -25.0},
    {"  -3e2", Double, Any, Taken, -300.0},
    {"4e", Double, Any, Taken, 4.0}, // an 'e' without digits is not an exponent
    {"4e+", Double, Any, Taken, 4.0},
    {"1e39", Double, Any, Taken, 1e39},
    {"1e-400", Double, Any, Taken, 0.0}, // underflow: as near to zero as it gets
    {"1e-999", Double, Any, Taken, 0.0}, // underflow, as strtod's
    // A comma: a decimal comma is refused, never cut to 1; one without a digit after it ends the number.
    {"1,5", Double, Any, NotANumber, 0.0},
    {"-0,25", Double, Any, NotANumber, 0.0},
    {"-0,25e1", Double, Any, NotANumber, 0.0},
    {"3.5,1", Double, Any, NotANumber, 0.0},
    {"2,", Double, Any, Taken, 2.0},
    {"3, 4", Double, Any, Taken, 3.0},
    {"7, 5", Double, Any, Taken, 7.0},
    // No number at all.
    {"", Double, Any, NotANumber, 0.0},
    {"   ", Double, Any, NotANumber, 0.0},
    {"abc", Double, Any, NotANumber, 0.0},
    {"x1", Double, Any, NotANumber, 0.0},
    {"-", Double, Any, NotANumber, 0.0},
    {".", Double, Any, NotANumber, 0.0},
    {"e5", Double, Any, NotANumber, 0.0},
    {"nan", Double, Any, NotANumber, 0.0},
    {"-NaN", Double, Any, NotANumber, 0.0},
    {"0x10", Double, Any, NotANumber, 0.0},
    {"-0X1p3", Double, Any, NotANumber, 0.0},
    {"abc", Float, Positive, NotANumber, 0.0},
    // Beyond a double: its overflow and infinity.
    {"1e400", Double, Any, TooLarge, 0.0},
    {"1e999", Double, Any, TooLarge, 0.0},
    {"-1e999", Double, Any, TooLarge, 0.0},
    {"inf", Double, Any, TooLarge, 0.0},
    {"-inf", Double, Any, TooLarge, 0.0},
    {"-Infinity", Double, Any, TooLarge, 0.0},
    // A float holds the number as its nearest value: beyond about 3.4e38 it is too large, below
    // 1.4e-45 it is 0.
    {"0.1", Float, Any, Taken, 0.100000001490116119},
    {"3.4028235e38", Float, Any, Taken, 3.40282346638528860e38},
    {"3.40282356e38", Float, Any, Taken, 3.40282346638528860e38},
    {"-3.4e38", Float, Any, Taken, -3.4e38f},
    {"3.40282357e38", Float, Any, TooLarge, 0.0},
    {"1e39", Float, Any, TooLarge, 0.0},
    {"-1e39", Float, Any, TooLarge, 0.0},
    {"1e-50", Float, Any, Taken, 0.0},
    // The range looks at the value as stored: 1e-50 is above 0 in a double, 0 in a float.
    {"0.5", Double, Positive, Taken, 0.5},
    {"1e-50", Double, Positive, Taken, 1e-50},
    {"0", Double, Positive, NotPositive, 0.0},
    {"-0", Double, Positive, NotPositive, 0.0},
    {"1e-50", Float, Positive, NotPositive, 0.0},
    {"1e-46", Float, Positive, NotPositive, 0.0},
    {"1e-45", Float, Positive, Taken, 1.40129846432481707e-45},
    {"0", Double, NotNegative, Taken, 0.0},
    {"-0", Double, NotNegative, Taken, -0.0},
    {"-0.1", Double, NotNegative, Negative, 0.0},
    {"-1e-50", Float, NotNegative, Taken, -0.0},
};

TEST(TypedNumbers, ATextIsReadAsItsStorageHoldsItAndTheRangeLooksAtWhatItHolds)
{
    for (const TypedCase& c : typedCases)
    {
        // Names the range and storage in the trace, so a failing case reads as, for example, text
        // "1e-50" as float, above 0.
        const char* range = c.range == Any ? "any" : c.range == Positive ? "above 0" : "not below 0";
        SCOPED_TRACE(std::string("text \"") + c.text + "\" as " + (c.storage == Float ? "float" : "double") + ", " +
                     range);
        const TypedNumber result = parseTypedNumber(c.text, c.storage, c.range);
        EXPECT_EQ(result.status, c.status);
        if (c.status == Taken)
        {
            EXPECT_EQ(result.value, c.value);
            // The sign is checked apart from the value, because -0.0 == 0.0 holds and EXPECT_EQ
            // alone cannot tell "-0" from "0".
            EXPECT_EQ(std::signbit(result.value), std::signbit(c.value));
        }
    }
    // storedNumber applies the same checks to a value that is already a double: NaN is not a
    // number, -infinity is too large, and 1e-300 becomes 0 as a float and so is not above 0.
    EXPECT_EQ(storedNumber(std::numeric_limits<double>::quiet_NaN(), Double).status, NotANumber);
    EXPECT_EQ(storedNumber(-std::numeric_limits<double>::infinity(), Double).status, TooLarge);
    EXPECT_EQ(storedNumber(1e-300, Float, Positive).status, NotPositive);
    EXPECT_TRUE(storedNumber(-0.0, Double, NotNegative).taken());
}

TEST(TypedNumbers, EveryNumberWrittenIntoAFieldReadsBack)
{
    const double largest = std::numeric_limits<double>::max();
    const double values[] = {largest,
                             -largest,
                             std::nextafter(largest, 0.0),
                             1.797693134862315e308,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -1e-300,
                             0.1 + 0.2};
    for (const double value : values)
    {
        const std::string shown = platform::formatDouble(value);
        const TypedNumber read = parseTypedNumber(shown);
        ASSERT_TRUE(read.taken()) << shown;
        // The tolerance is relative. For denorm_min the product underflows to 0, so that value
        // must read back exactly.
        EXPECT_NEAR(read.value, value, std::fabs(value) * 1e-14) << shown;
    }
}

TEST(TypedNumbers, ReadInTheCLocaleWhateverTheUsersLocale)
{
    // A locale with a decimal comma must not change what "1.5" and "1,5" mean.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Either comma locale will do; if neither exists, the checks still run in the current locale.
    const bool haveCommaLocale =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(parseTypedNumber("1.5").value, 1.5);
    EXPECT_EQ(parseTypedNumber("1,5").status, TypedNumberStatus::NotANumber) << "a decimal comma is not cut to 1";
    // The locale is restored before the skip, so no later test runs under the comma locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!haveCommaLocale)
        GTEST_SKIP() << "no locale with a decimal comma installed";
}

TEST(TypedNumbers, LongTextsAreReadWhole)
{
    // 300 digits: a number that fits a double only because all of it is read.
    const std::string digits = "1" + std::string(300, '0');
    const TypedNumber result = parseTypedNumber(digits);
    ASSERT_EQ(result.status, TypedNumberStatus::Taken);
    EXPECT_DOUBLE_EQ(result.value, 1e300);
    // 400 zeros make 1e400, beyond a double.
    EXPECT_EQ(parseTypedNumber("1" + std::string(400, '0')).status, TypedNumberStatus::TooLarge);
}

TEST(ShortText, SignDigitsAndExponent)
{
    // Non-negative values get a leading space in place of the sign. The digit count is the number
    // of significant digits, and the exponent is dropped when it is 0, as in "-7.00".
    EXPECT_EQ(doubleToShortText(1234, 3), " 1.23e3");
    EXPECT_EQ(doubleToShortText(0.05, 2), " 5.0e-2");
    EXPECT_EQ(doubleToShortText(-7, 3), "-7.00");
    EXPECT_EQ(doubleToShortText(0, 3), " 0.00");
    EXPECT_EQ(doubleToShortText(-0.00123, 2), "-1.2e-3");
    // 9.99 rounds to 10 at two digits, so the mantissa becomes 1.0 and the exponent 1.
    EXPECT_EQ(doubleToShortText(9.99, 2), " 1.0e1"); // rounding carries into the exponent
    EXPECT_EQ(doubleToShortText(5, 1), " 5.");
}

TEST(ShortText, BoundedDigitsAndNonFiniteValues)
{
    // A digit count of 0 still writes one digit. A count of 1000 keeps the text to 64 characters
    // or fewer.
    EXPECT_EQ(doubleToShortText(1.0, 0), " 1.");
    EXPECT_LE(doubleToShortText(1.0, 1000).size(), 64u);
    EXPECT_EQ(doubleToShortText(-1e308, 3), "-1.00e308");
    EXPECT_EQ(doubleToShortText(INFINITY, 3), "inf");
    EXPECT_EQ(doubleToShortText(-INFINITY, 3), "-inf");
    EXPECT_EQ(doubleToShortText(NAN, 3), "nan");
}

TEST(Blanks, OnlyBlanksAndTabs)
{
    // Only spaces and tabs are skipped: a newline stops the skip, and trimTrailingBlanks keeps a
    // trailing newline.
    EXPECT_STREQ(skipBlanks(" \t x "), "x ");
    EXPECT_STREQ(skipBlanks("\nx"), "\nx");
    EXPECT_EQ(skipBlanks(std::string_view(" \t")), "");
    std::string text = "ab \t\t ";
    trimTrailingBlanks(text);
    EXPECT_EQ(text, "ab");
    text = " \t";
    trimTrailingBlanks(text);
    EXPECT_EQ(text, "");
    text = "ab\n";
    trimTrailingBlanks(text);
    EXPECT_EQ(text, "ab\n");
}

TEST(NameNumbering, NextNameCountsTheTrailingDigitsUp)
{
    // Trailing digits count up, keeping their width until a carry: "Beam09" becomes "Beam10", and
    // "Beam99" becomes "Beam100". A name without trailing digits gets "001", which includes "X1Y",
    // whose digit is not at the end. An empty name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Beam", "Beam001"},
        {"Beam7", "Beam8"},
        {"Beam09", "Beam10"},
        {"Beam99", "Beam100"},
        {"Beam009", "Beam010"},
        {"A999", "A1000"},
        {"7", "8"},
        {"9", "10"},
        {"X1Y", "X1Y001"},
    };
    for (const auto& [before, after] : cases)
    {
        std::string name = before;
        makeNextName(name);
        EXPECT_EQ(name, after) << "from \"" << before << "\"";
    }
}

TEST(NameNumbering, NextNameOfAnUnboundedDigitRun)
{
    // Far more digits than any machine number holds.
    std::string name = "Imported" + std::string(40, '9');
    makeNextName(name);
    // The run is counted up digit by digit: forty 9s become a 1 and forty 0s, and the leading
    // zeros of a longer run are kept.
    EXPECT_EQ(name, "Imported1" + std::string(40, '0'));
    name = "N" + std::string(30, '0') + "41";
    makeNextName(name);
    EXPECT_EQ(name, "N" + std::string(30, '0') + "42");
}

TEST(NameNumbering, IncrementNameNumber)
{
    // Digits come out at least three wide: "5" becomes "006", and "Joint0099" becomes "Joint100".
    // A name without digits gets "#002", and "#nnn" counts up. Five digits count up even into six,
    // as "Beam99999" shows, but a run of six gets "#002" appended instead.
    const std::pair<const char*, const char*> cases[] = {
        {"", "#002"},
        {"5", "006"},
        {"12", "013"},
        {"123", "124"},
        {"Beam", "Beam#002"},
        {"Joint7", "Joint008"},
        {"Joint0099", "Joint100"},
        {"Joint#002", "Joint#003"},
        {"Beam12345", "Beam12346"},
        {"Beam99999", "Beam100000"},
        {"Beam123456", "Beam123456#002"},
        {"A123456", "A123456#002"},
    };
    for (const auto& [before, after] : cases)
    {
        std::string name = before;
        incrementNameNumber(name);
        EXPECT_EQ(name, after) << "from \"" << before << "\"";
    }
}

TEST(NameNumbering, LongImportedNamesKeepTheirText)
{
    std::string name(5000, 'x');
    // The text is kept in full and "#002" is appended: 5000 + 4 = 5004 characters.
    incrementNameNumber(name);
    EXPECT_EQ(name.size(), 5004u);
    EXPECT_EQ(name.substr(5000), "#002");
}

} // namespace
