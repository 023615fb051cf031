#include "textbox.h"

#include "state/boxtext.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QValidator>

#include <limits>

TextBox::TextBox(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Tab moves to the next control, as in a form; a tab character can still be pasted.
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

QString TextBox::shownText() const
{
    // The raw text keeps every character (toPlainText() would turn a no-break space into a space);
    // blocks are separated by U+2029 and a Shift+Enter line by U+2028.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    raw.replace(QChar::LineSeparator, u'\n');
    return raw;
}

QString TextBox::storedText() const
{
    const QString shown = shownText();
    return shown == m_shown ? m_stored : FromBoxText(shown);
}

void TextBox::setStoredText(const QString &stored)
{
    if (stored == storedText())
        return;
    // Record the stored form before anyone hears of the change, so that a change handler
    // reading storedText() gets the text just set.
    m_stored = stored;
    {
        const QSignalBlocker blocker(this);
        QTextEdit::setPlainText(ToBoxText(stored));
    }
    m_shown = shownText();
    Q_EMIT textChanged();
}

void TextBox::insertAtCaret(const QString &stored)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(ToBoxText(stored));
    setTextCursor(cursor);
}

void TextBox::replaceAllUndoably(const QString &stored)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToBoxText(stored));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

namespace {

// Every edit of a line box passes here, whichever way the text came (typed, pasted, dropped):
// line breaks become marks, which the box can show.
class LineBreakMarks : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        if (input.contains(u'\r') || input.contains(u'\n')) {
            pos = int(ToLineBoxText(input.left(pos)).size());
            input = ToLineBoxText(input);
        }
        return Acceptable;
    }
};

} // namespace

LineBox::LineBox(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // A line edit cuts its text at 32767 characters by default; a field read from a file is
    // shown whole so that it is saved back whole.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LineBreakMarks(this));
}

QFont LineBox::FontFittingHeight(QFont font, int height)
{
    for (int size = font.pixelSize(); size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        // A line edit centres the line's height in the box, rounding up: the baseline lies the
        // ascent below that, and the pre-edit underline underlinePos() below the baseline.
        const int top = (height - metrics.height() + 1) / 2;
        if (top >= 0
            && top + metrics.ascent() + metrics.underlinePos() + metrics.lineWidth() <= height)
            break;
    }
    return font;
}

QString LineBox::storedText() const
{
    const QString shown = QLineEdit::text();
    return shown == m_shown ? m_stored : FromLineBoxText(shown);
}

void LineBox::setStoredText(const QString &stored)
{
    if (stored == storedText())
        return;
    m_stored = stored;
    {
        const QSignalBlocker blocker(this);
        QLineEdit::setText(ToLineBoxText(stored));
    }
    m_shown = QLineEdit::text();
    Q_EMIT textChanged(m_shown);
}
