// The save check against the file form: a field it accepts comes back from a written and read
// group file as it was written (a leading CR LF as LF), and a field it refuses would not. The
// input is a list of fields in code page 932, cut at 0xFF bytes.
#include "fuzzcheck.h"

#include "store/bracketfields.h"
#include "store/cp932.h"
#include "store/savecheck.h"

#include <QStringList>

namespace {

// The field written alone into a file and read back.
QString writtenAndRead(const QString &field)
{
    const QByteArray file = EncodeCp932(JoinBracketFields({ field })) + "\r\n";
    const FieldBuffer back = SplitBracketFields(DecodeCp932(file));
    return back.count() == 1 ? back.field(0) : QStringLiteral("\uFFFF(not one field)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList accepted;
    for (const QByteArrayView piece : fuzz::piecesOf(data, size)) {
        // Every character of the code page, and a few that it lacks, after a 0x00 0x00 pair.
        const qsizetype mark = piece.indexOf(QByteArrayView("\0\0", 2));
        QString field = DecodeCp932(mark < 0 ? piece : piece.first(mark));
        if (mark >= 0) {
            const QByteArrayView rest = piece.sliced(mark + 2);
            field += fuzz::utf16Of(
                reinterpret_cast<const std::uint8_t *>(rest.data()), std::size_t(rest.size()));
        }
        const bool comesBack
            = RoundTripsCp932(field) && fuzz::sameAfterRoundTrip(field, writtenAndRead(field));
        FUZZ_CHECK((CheckFieldText(field) == TextFault::None) == comesBack);
        if (comesBack && accepted.size() < FieldBuffer::Capacity)
            accepted.append(field);
    }
    // All the accepted fields in one file, as a save writes them.
    const QByteArray file = EncodeCp932(JoinBracketFields(accepted)) + "\r\n";
    const FieldBuffer back = SplitBracketFields(DecodeCp932(file));
    FUZZ_CHECK(back.count() == accepted.size());
    for (qsizetype i = 0; i < accepted.size(); ++i)
        FUZZ_CHECK(fuzz::sameAfterRoundTrip(accepted[i], back.field(i)));
    return 0;
}
