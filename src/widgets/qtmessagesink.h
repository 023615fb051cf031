#pragma once

#include "state/messagesink.h"

#include <QString>

class QWidget;

// The buttons of the question before unsaved edits are dropped.
inline const QString SaveButtonText = QStringLiteral("保存");
inline const QString DiscardButtonText = QStringLiteral("保存しない");
inline const QString CancelButtonText = QStringLiteral("キャンセル");

// Shows the core's messages in a modal box: one OK button, no icon; and the question before
// unsaved edits are dropped. A box belongs to the window in use, or to the parent given (the
// main window) when none of the program's windows is active.
class QtMessageSink final : public MessageSink {
public:
    explicit QtMessageSink(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget *parent) { m_parent = parent; }
    void ShowMessage(const QString &text, const QString &title) override;
    // A modal box with 保存 (the default), 保存しない and キャンセル (also Escape).
    SaveAnswer AskToSave(const QString &text, const QString &title) override;

private:
    QWidget *boxParent() const;

    QWidget *m_parent;
};
