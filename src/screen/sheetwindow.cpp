#include "sheetwindow.h"

#include "sheettexts.h"

#include "sheet/readingsheet.h"
#include "state/messagesink.h"
#include "widgets/look.h"
#include "widgets/windowplace.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The folder last saved to in this run, proposed again for the next sheet.
QString &LastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

SheetWindow::SheetWindow(
    const Reading &reading, MessageSink &sink, QWidget *parent, SheetFigure figure)
    : QDialog(parent)
    , m_reading(reading)
    , m_figure(std::move(figure))
    , m_sink(sink)
    , m_printer(QPrinter::HighResolution)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetExactWindowTitle(*this, ReadingSheetTitle(m_reading));
    // The sheet draws its own margins from the paper's edge.
    m_printer.setFullPage(true);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    // Printing to a file proposes the document's name, without its suffix, plus ".pdf": the
    // name the save dialog and the batch tool give the same sheet.
    m_printer.setDocName(ProposedFileName());

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
        [this](QPrinter *printer) { PaintReadingSheet(m_reading, *printer, m_figure); });

    m_print = new QPushButton(SheetText::PrintButton, this);
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_print->setToolTip(SheetText::PrintTip);
    connect(m_print, &QPushButton::clicked, this, &SheetWindow::Print);
    m_save = new QPushButton(SheetText::SaveButton, this);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_save->setToolTip(SheetText::SaveTip);
    connect(m_save, &QPushButton::clicked, this, &SheetWindow::SavePdf);
    auto *close = new QPushButton(SheetText::CloseButton, this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    m_savedNote = new QLabel(this);
    m_savedNote->setTextFormat(Qt::PlainText);
    m_savedNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_savedNote, 1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);
    // A page's width at a readable size, within the screen.
    PlaceNewWindow(*this, QSize(760, 900));
    m_preview->fitToWidth();
}

void SheetWindow::Print()
{
    auto *dialog = new QPrintDialog(&m_printer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(m_reading.title.isEmpty()
            ? SheetText::PrintTitle
            : SheetText::PrintTitleOf.arg(m_reading.title));
    connect(dialog, &QDialog::accepted, this, [this] {
        // The printer chosen may have another paper: the sheet lays itself out on it.
        if (PaintReadingSheet(m_reading, m_printer, m_figure) == 0)
            m_sink.ShowMessage(SheetText::PrintFailed, MessageTitle);
        m_preview->updatePreview();
    });
    dialog->open();
}

void SheetWindow::SavePdf()
{
    auto *dialog = new QFileDialog(this,
        m_reading.title.isEmpty() ? SheetText::SaveTitle
                                  : SheetText::SaveTitleOf.arg(m_reading.title),
        ProposedPath(), SheetText::PdfFilter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (SavePdfTo(path))
            LastFolder() = QFileInfo(path).absolutePath();
    });
    dialog->open();
}

QString SheetWindow::ProposedPath() const
{
    QString folder = LastFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(ProposedFileName());
}

QString SheetWindow::ProposedFileName() const
{
    QString name = m_reading.fileStem;
    if (name.isEmpty() && !m_reading.fields.empty())
        name = m_reading.fields.front().text;
    if (m_reading.title.isEmpty())
        return ProposedSheetFileName(name, QDate::currentDate());
    return ProposedSheetFileName(name, QDate::currentDate(), m_reading.title);
}

bool SheetWindow::SavePdfTo(const QString &path)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)
        && file.write(ReadingSheetPdf(m_reading, QPageSize(QPageSize::A4), m_figure)) >= 0
        && file.commit()) {
        m_savedNote->setText(SheetText::Saved.arg(QDir::toNativeSeparators(path)));
        return true;
    }
    m_savedNote->clear();
    m_sink.ShowMessage(
        SheetText::SaveFailed.arg(QDir::toNativeSeparators(path), file.errorString()),
        MessageTitle);
    return false;
}
