// Code page 932 encoding of any UTF-16 text, lone surrogates included: at most two bytes a unit;
// a text that does not come back names a character that does not; and what is written once
// reads back as a text that writes the very same bytes again.
#include "fuzzcheck.h"

#include "store/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::utf16Of(data, size);
    const QByteArray bytes = EncodeCp932(text);
    FUZZ_CHECK(bytes.size() <= 2 * text.size());
    FUZZ_CHECK(text.isEmpty() == bytes.isEmpty());
    const QString back = DecodeCp932(bytes);
    const bool roundTrips = RoundTripsCp932(text);
    FUZZ_CHECK(roundTrips == (back == text));
    const QString first = FirstCharacterNotInCp932(text);
    FUZZ_CHECK(roundTrips == first.isEmpty());
    if (!roundTrips) {
        FUZZ_CHECK(text.contains(first));
        FUZZ_CHECK(!RoundTripsCp932(first));
    }
    FUZZ_CHECK(EncodeCp932(back) == bytes);
    return 0;
}
