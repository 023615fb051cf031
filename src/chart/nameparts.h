#pragma once

#include <QStringView>

// Calls `part(text)` for each part of a name, parted by blanks, in order: the parts the chart's
// methods by parts count and the timeline's transits run through.
template<class Part> void ForEachNamePart(QStringView name, const Part &part)
{
    for (qsizetype i = 0; i < name.size();) {
        while (i < name.size() && name[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < name.size() && !name[i].isSpace())
            ++i;
        if (i == start)
            break;
        part(name.sliced(start, i - start));
    }
}
