#pragma once

#include "state/messagesink.h"

#include <QString>

#include <gtest/gtest.h>

// A sink for steps that must show no message (saving a test group, say): any message fails the
// running GoogleTest case, naming the message.
class FailOnMessage final : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        ADD_FAILURE() << "message: " << text.toStdString();
    }
};
