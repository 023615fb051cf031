#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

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
    // Grown as fields are found: most scans find a few fields (the save check scans one field at
    // a time), and an array of all 1001 would be made and emptied for each.
    QList<QString> m_fields;
    std::int64_t m_count = 0;
};

// "[" field "]" for each field, all concatenated.
QString JoinBracketFields(const QStringList &fields);

// Scans a file text: nesting, "]" at depth 0, the "[" CR rule; the whole text, of any length.
FieldBuffer SplitBracketFields(QStringView text);
