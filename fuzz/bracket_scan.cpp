// The bracket scan of any file text (decoded from code page 932, as a load does): it scans the
// whole text whatever its nesting, and never finds more fields, or more text, than there is.
#include "fuzzcheck.h"

#include "store/bracketfields.h"
#include "store/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = DecodeCp932(fuzz::bytesOf(data, size));
    const FieldBuffer fields = SplitBracketFields(text);
    FUZZ_CHECK(fields.count() >= 0);
    FUZZ_CHECK(fields.count() <= text.count(u']'));
    qsizetype stored = 0;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(fields.count(), FieldBuffer::Capacity); ++i)
        stored += fields.field(i).size();
    FUZZ_CHECK(stored <= text.size());
    FUZZ_CHECK(fields.field(-1).isEmpty());
    FUZZ_CHECK(fields.field(fields.count()).isEmpty());
    FUZZ_CHECK(fields.field(FieldBuffer::Capacity).isEmpty());
    return 0;
}
