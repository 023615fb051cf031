#include "qtmessagesink.h"

#include <QMessageBox>
#include <QPushButton>

void QtMessageSink::ShowMessage(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

SaveAnswer QtMessageSink::AskToSave(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, m_parent);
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
