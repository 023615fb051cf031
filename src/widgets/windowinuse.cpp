#include "windowinuse.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolTip>

QWidget *WindowInUse(QWidget *fallback)
{
    QWidget *window = QApplication::activeWindow();
    while (window && qobject_cast<QDialog *>(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window ? window : fallback;
}

void ShowStatusNote(QWidget &window, const QString &text)
{
    if (auto *main = qobject_cast<QMainWindow *>(&window)) {
        main->statusBar()->showMessage(text, StatusNoteMs);
        return;
    }
    QToolTip::showText(
        window.mapToGlobal(QPoint(8, window.height() - 24)), text, &window, QRect(), StatusNoteMs);
}
