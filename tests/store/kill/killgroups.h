#pragma once

// The two versions of one group that the kill test saves in turn: every meaning is long, so
// that a save takes a while and a kill lands inside a write as often as between two.

#include "state/groupdata.h"

#include <QString>

// Version 'A' or 'B': 99 meanings of about 1,500 characters in each of the seven files (some
// 200 KB a file in code page 932), every text naming its version, so that no file of one
// version equals the same file of the other.
inline GroupData KillTestGroup(char version)
{
    GroupData data;
    const QString tag { QLatin1Char(version) };
    data.GroupName = QStringLiteral("版%1").arg(tag);
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        data.itemName(item) = QStringLiteral("項目%1%2").arg(item).arg(tag);
    for (int i = 0; i < GroupData::ValueCount; ++i)
        data.Values[i] = QString::number((i + (version == 'A' ? 1 : 2)) % 10);
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        for (int n = 1; n <= GroupData::MeaningCount; ++n) {
            data.meaning(item, n) = QStringLiteral("%1 %2-%3 ").arg(tag).arg(item).arg(n)
                + QStringLiteral("意味の本文、二行目へ\r\n").repeated(150);
        }
    }
    return data;
}
