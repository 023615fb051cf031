// Writes the program's icon for the desktop's icon theme, drawn by the same code as the window's
// icon: OUTDIR/NxN/apps/velmoth.png for every size of Artwork::IconSizes.
#include "artwork/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const int size : Artwork::IconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(folder)
            || !Artwork::StarIcon(size).save(folder + QStringLiteral("/velmoth.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %dx%d icon below %s\n", size, size, argv[1]);
            return 1;
        }
    }
    return 0;
}
