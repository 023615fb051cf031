#pragma once

// Shared by the fuzz targets: a check that ends the run as a crash does (so that libFuzzer keeps
// the input and the replay test fails), and the ways the targets make texts from raw bytes.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace fuzz {

inline QByteArrayView bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Any UTF-16 units, lone surrogates included: two bytes each, an odd last byte dropped.
inline QString utf16Of(const std::uint8_t *data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | data[2 * i + 1] << 8));
    return text;
}

// The input cut at every 0xFF byte, which code page 932 never uses inside a character, so that
// one input holds several byte texts (a group's eight files, a list of fields).
inline QList<QByteArrayView> piecesOf(const std::uint8_t *data, std::size_t size)
{
    QList<QByteArrayView> pieces;
    const QByteArrayView all = bytesOf(data, size);
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == '\xFF') {
            pieces.append(all.sliced(begin, i - begin));
            begin = i + 1;
        }
    }
    return pieces;
}

// What a text read back may differ by from the text written: one that began with CR LF begins
// with LF alone, as the scan drops a CR right after an opening bracket.
inline bool sameAfterRoundTrip(const QString &written, const QString &read)
{
    return read == written || (written.startsWith(QLatin1String("\r\n")) && read == written.mid(1));
}

} // namespace fuzz
