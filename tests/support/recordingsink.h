#pragma once

#include "state/messagesink.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records every message instead of showing it.
class RecordingSink final : public MessageSink {
public:
    struct Message {
        QString text;
        QString title;
    };

    void ShowMessage(const QString &text, const QString &title) override
    {
        messages.append({ text, title });
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Message &message : messages)
            all << message.text;
        return all;
    }
    QStringList titles() const
    {
        QStringList all;
        for (const Message &message : messages)
            all << message.title;
        return all;
    }

    QList<Message> messages;
};
