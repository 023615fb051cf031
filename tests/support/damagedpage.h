#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes 64 bytes of garbage over the cell pointers of the first table page (a page of rows,
// not of an index) of an SQLite file that holds `marker`, as a failing disk would; false when
// no such page is found. The file's log must have been checkpointed into it.
inline bool DamageTablePageHolding(const QString &file, const QByteArray &marker)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = f.readAll();
    const qsizetype pageSize = 4096;
    for (qsizetype page = pageSize; page < bytes.size(); page += pageSize) {
        if (bytes.at(page) == 0x0d && bytes.mid(page, pageSize).contains(marker)) {
            f.seek(page + 8);
            return f.write(QByteArray(64, '\xee')) == 64;
        }
    }
    return false;
}
