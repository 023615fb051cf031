#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>

// The fields found by one scan of a group file: how many there were, and the first 1001.
class FieldBuffer {
public:
    static constexpr int Capacity = 1001;

    // The number of fields found, also those beyond the 1001 kept.
    std::int64_t count() const { return m_count; }
    // Field i (0-based); the empty text beyond the fields found or beyond the capacity.
    const QString &field(std::int64_t index) const;

    void append(QString field);

private:
    std::array<QString, Capacity> m_fields;
    std::int64_t m_count = 0;
};

// "[" field "]" for each field, all concatenated.
QString JoinBracketFields(const QStringList &fields);

// Scans a file text: nesting, "]" at depth 0, the "[" CR rule; the whole text, of any length.
FieldBuffer SplitBracketFields(QStringView text);
