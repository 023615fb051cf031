// Code page 932 decoding of any bytes: it never stops, never gives more characters than bytes,
// and what it gives can be written back and read again unchanged (a group loaded and saved
// keeps its texts).
#include "fuzzcheck.h"

#include "store/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = DecodeCp932(fuzz::bytesOf(data, size));
    FUZZ_CHECK(text.size() <= qsizetype(size));
    FUZZ_CHECK(size == 0 || !text.isEmpty());
    FUZZ_CHECK(RoundTripsCp932(text));
    FUZZ_CHECK(FirstCharacterNotInCp932(text).isEmpty());
    const QByteArray written = EncodeCp932(text);
    FUZZ_CHECK(DecodeCp932(written) == text);
    FUZZ_CHECK(EncodeCp932(DecodeCp932(written)) == written);
    return 0;
}
