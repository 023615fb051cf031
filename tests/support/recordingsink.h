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

    // Records the question and gives the next scripted answer; without one, Discard: the edits
    // are dropped, as they were before the program asked.
    SaveAnswer AskToSave(const QString &text, const QString &) override
    {
        questions.append(text);
        return answers.isEmpty() ? SaveAnswer::Discard : answers.takeFirst();
    }

    QList<Message> messages;
    QStringList questions;
    QList<SaveAnswer> answers;
};
