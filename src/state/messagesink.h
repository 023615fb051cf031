#pragma once

#include <QString>

// The answers to the question before unsaved edits would be dropped.
enum class SaveAnswer {
    Save, // 保存: save them, then go on
    Discard, // 保存しない: drop them and go on
    Cancel, // キャンセル: go back to the edits
};

// Where the core shows a message box: one text, a title, a single OK button, no icon.
// The screen shows a real box; tests record the messages.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const QString &text, const QString &title) = 0;
    // Asks whether to save edits before they are dropped, with the buttons 保存, 保存しない and
    // キャンセル. A sink that cannot ask keeps the edits.
    virtual SaveAnswer AskToSave(const QString &, const QString &) { return SaveAnswer::Cancel; }
};

inline const QString MessageTitle = QStringLiteral("ヴェルモス");
