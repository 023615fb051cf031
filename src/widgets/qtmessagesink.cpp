#include "qtmessagesink.h"

#include <QMessageBox>

void QtMessageSink::ShowMessage(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}
