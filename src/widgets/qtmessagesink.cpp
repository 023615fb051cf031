#include "qtmessagesink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QWidget *QtMessageSink::boxParent() const
{
    // Over the window in use (a dialog included), so that the box raises no other window over
    // it; over the main window when none of the program's windows is active. Before the main
    // window is there (the splash alone), a box of its own.
    QWidget *active = QApplication::activeWindow();
    return m_parent && active ? active : m_parent;
}

void QtMessageSink::ShowMessage(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, boxParent());
    box.exec();
}

SaveAnswer QtMessageSink::AskToSave(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, boxParent());
    QPushButton *save = box.addButton(SaveButtonText, QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(DiscardButtonText, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(CancelButtonText, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}
