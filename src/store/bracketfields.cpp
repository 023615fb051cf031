#include "bracketfields.h"

namespace {

constexpr char16_t OpenBracket = u'[';
constexpr char16_t CloseBracket = u']';
constexpr char16_t CarriageReturn = u'\r';

} // namespace

const QString &FieldBuffer::field(std::int64_t index) const
{
    static const QString empty;
    if (index < 0 || index >= m_fields.size())
        return empty;
    return m_fields[qsizetype(index)];
}

void FieldBuffer::append(QString field)
{
    if (m_count < Capacity)
        m_fields.append(std::move(field));
    ++m_count;
}

QString JoinBracketFields(const QStringList &fields)
{
    qsizetype length = 0;
    for (const QString &field : fields)
        length += field.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString &field : fields) {
        text += OpenBracket;
        text += field;
        text += CloseBracket;
    }
    return text;
}

FieldBuffer SplitBracketFields(QStringView text)
{
    FieldBuffer buffer;
    std::int64_t depth = 0;
    QString current;
    const qsizetype length = text.size();
    qsizetype position = 0;
    while (position < length) {
        const char16_t c = text[position].unicode();
        const bool crFollows = position + 1 < length && text[position + 1] == CarriageReturn;
        qsizetype step = 1;
        bool dropped = false;
        if (c == OpenBracket) {
            ++depth;
            // A "[" before a CR goes with the CR, at any depth; otherwise only the opening one.
            if (crFollows) {
                dropped = true;
                step = 2;
            } else {
                dropped = depth == 1;
            }
        }
        if (!dropped) {
            if (c == CloseBracket && depth > 0)
                --depth;
            if (depth > 0)
                current += QChar(c);
            if (c == CloseBracket && depth == 0) {
                buffer.append(std::move(current));
                current = QString();
            }
        }
        position += step;
    }
    return buffer;
}
