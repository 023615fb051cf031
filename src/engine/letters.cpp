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
