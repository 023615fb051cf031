#pragma once

#include <QLineEdit>
#include <QString>
#include <QTextEdit>

// A multi-line text box. text() gives the stored form of what it shows: the very text last set
// while the user has not changed it (so a field with a lone CR or LF is saved back byte for byte),
// otherwise the shown text with CR LF line breaks.
class TextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    QString text() const;
    // Setting the text it already holds changes nothing and reports no change.
    void setText(const QString &stored);
    // Inserts at the caret in place of the selection, as typing would.
    void insertAtCaret(const QString &stored);

private:
    QString shownText() const;

    QString m_stored;
    QString m_shown;
};

// A single-line text box with the same stored-form rule (a field read from a file may hold line
// breaks that a line edit cannot show).
class LineBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LineBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &stored);

private:
    QString m_stored;
    QString m_shown;
};
