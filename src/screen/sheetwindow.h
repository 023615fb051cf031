#pragma once

#include "engine/reading.h"
#include "sheet/readingsheet.h"

#include <QDialog>
#include <QPrinter>
#include <QString>

class MessageSink;
class QLabel;
class QPrintPreviewWidget;
class QPushButton;

// The reading sheet in a window of its own: the pages as they will print, and the buttons to
// print them (the system's print dialog) and to save them as a PDF. It keeps its own copy of the
// reading, so a group chosen or saved later does not change it. It never blocks the main window:
// its dialogs open without a nested event loop, so a calculation goes on meanwhile.
class SheetWindow : public QDialog {
    Q_OBJECT
public:
    // figure: a picture under the report (the forecast sheet's timeline); none for the others.
    SheetWindow(const Reading &reading, MessageSink &sink, QWidget *parent = nullptr,
        SheetFigure figure = {});

    const Reading &reading() const { return m_reading; }
    QPrinter &printer() { return m_printer; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *saveButton() const { return m_save; }
    // The line beside the buttons that confirms the last save.
    QLabel *savedNote() const { return m_savedNote; }

    // Opens the print dialog; printing starts when it is accepted.
    void Print();
    // Opens the save dialog, proposing the name and the date as the file name.
    void SavePdf();
    // Writes the sheet as an A4 PDF, replacing the file only once it is written whole, and says
    // so on the line beside the buttons. False (after a message) when it cannot be written.
    bool SavePdfTo(const QString &path);

    // The file name the save dialog proposes, in the folder last saved to (else the documents
    // folder).
    QString ProposedPath() const;
    // The sheet's file name, the same wherever it is proposed: "ANNA_鑑定書_2024-05-03.pdf" (the
    // sheet's title in the middle: "ANNA_数秘チャート_2024-05-03.pdf" for a chart sheet).
    QString ProposedFileName() const;

private:
    Reading m_reading;
    SheetFigure m_figure;
    MessageSink &m_sink;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_savedNote = nullptr;
};
