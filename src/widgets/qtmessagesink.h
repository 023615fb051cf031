#pragma once

#include "state/messagesink.h"

class QWidget;

// Shows the core's messages in a modal box: one OK button, no icon.
class QtMessageSink final : public MessageSink {
public:
    explicit QtMessageSink(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget *parent) { m_parent = parent; }
    void ShowMessage(const QString &text, const QString &title) override;

private:
    QWidget *m_parent;
};
