#include "letters.h"

#include "state/numbertext.h"

namespace {

// Two digits per entry in LetterIndex order: "01" for A up to "09" for the digit 9.
constexpr char16_t DefaultValueDigits[]
    = u"010203040508030501010203040507080102030406060606010700010203040506070809";

static_assert(std::size(DefaultValueDigits) - 1 == 2 * GroupData::ValueCount);

} // namespace

std::array<QString, GroupData::ValueCount> DefaultValues()
{
    std::array<QString, GroupData::ValueCount> values;
    const QStringView digits(DefaultValueDigits);
    for (int k = 0; k < GroupData::ValueCount; ++k)
        values[k] = PlainNumberText(NumberOfText(digits.mid(2 * k, 2)));
    return values;
}

int LetterIndexOf(char32_t character)
{
    if (character >= U'A' && character <= U'Z')
        return int(character - U'A');
    if (character >= U'a' && character <= U'z')
        return int(character - U'a');
    if (character >= U'0' && character <= U'9')
        return 26 + int(character - U'0');
    return -1;
}

QChar LetterOfIndex(int letterIndex)
{
    if (letterIndex >= 0 && letterIndex < 26)
        return QChar(u'A' + letterIndex);
    if (letterIndex >= 26 && letterIndex < GroupData::ValueCount)
        return QChar(u'0' + (letterIndex - 26));
    return QChar();
}
