#pragma once

#include <QLineEdit>
#include <QString>
#include <QTextEdit>

// The text boxes of the screens keep the stored form of their text beside what they show: the very
// text last set while the user has not changed it (so a field with a lone CR or LF is saved back
// byte for byte), otherwise the shown text in the stored form. The stored form is read and set
// through storedText() and setStoredText() only; Qt's own text accessors are deleted here, so that
// no call on a box can take the shown text for the stored one by mistake.

// A multi-line text box; its stored form has CR LF line breaks.
class TextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    QString storedText() const;
    // Setting the text it already holds changes nothing and reports no change.
    void setStoredText(const QString &stored);
    // Inserts at the caret in place of the selection, as typing would.
    void insertAtCaret(const QString &stored);
    // Replaces the whole text as one edit that the user can undo (Ctrl+Z brings the text
    // before it back), unlike setStoredText, which starts the undo history afresh.
    void replaceAllUndoably(const QString &stored);

    void setText(const QString &) = delete;
    void setPlainText(const QString &) = delete;
    QString toPlainText() const = delete;

private:
    QString shownText() const;

    QString m_stored;
    QString m_shown;
};

// A single-line text box with the same stored-form rule. A field read from a file, or a text
// pasted, may hold line breaks that a line edit cannot show: the box shows each as the mark ↵
// (ToLineBoxText) and gives back every mark as a CR LF once the user has changed the text.
class LineBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LineBox(QWidget *parent = nullptr);

    // The font at the largest pixel size, at most the font's own, at which a line of text and an
    // input method's pre-edit underline under it fit a box of the given height in pixels.
    static QFont FontFittingHeight(QFont font, int height);

    QString storedText() const;
    void setStoredText(const QString &stored);

    QString text() const = delete;
    void setText(const QString &) = delete;

private:
    QString m_stored;
    QString m_shown;
};
