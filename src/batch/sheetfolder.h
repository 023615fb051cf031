#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

// The folder that --reading writes the sheets into: one PDF per name, its file name the one the
// program's sheet window proposes (ProposedSheetFileName: "ANNA_鑑定書_2024-05-03.pdf"), unique
// within the run ("ANNA_鑑定書_2024-05-03 (2).pdf", compared without regard to case, as Windows
// and macOS file systems do). An existing file is never replaced unless replacing was asked for;
// then the old file is replaced only by a whole new one. Every sheet is written whole into a
// temporary file beside it (".NAME.pdf.XXXXXX") that is then renamed into place, so that a run that
// is killed leaves no part of a sheet under a sheet's name. Each temporary file is locked while its
// run lives; the next run's prepare() removes those that killed runs left and
// never another running run's, so that runs may share a folder.
class SheetFolder {
public:
    // date: the day the sheets carry, in their file names too; title: the sheet's title in the
    // file names, when not the reading sheet's ("ANNA_数秘チャート_2024-05-03.pdf").
    SheetFolder(const QString &folder, bool replace, QDate date, const QString &title = QString());

    // Makes the folder when missing and removes our temporary files that killed runs left in it.
    // A message when it cannot be made or is no folder.
    QString prepare() const;

    // Writes the sheet of the name; gives its path, or a message in problem.
    QString write(const QString &name, const QByteArray &pdf, QString &problem);

private:
    QString uniqueFileName(const QString &name);

    QString m_folder;
    bool m_replace;
    QDate m_date;
    QString m_title;
    QSet<QString> m_used; // case-folded file names written in this run
    QHash<QString, int> m_nextNumber; // per case-folded stem: the next number worth trying
};
