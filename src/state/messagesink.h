#pragma once

#include <QString>

// Where the core shows a message box: one text, a title, a single OK button, no icon.
// The screen shows a real box; tests record the messages.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const QString &text, const QString &title) = 0;
};

inline const QString MessageTitle = QStringLiteral("VELMOTH");
