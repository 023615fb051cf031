#pragma once

#include "spelling/kana.h"
#include "spelling/namedictionary.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class QLabel;
class QMenu;
class TextBox;
struct RunState;

// Names typed in kana, kanji or full-width letters, on the calculation screen: Calculate and
// Direct translation first write the spelling that counts into the input box (one edit, undone
// by Ctrl+Z), the input box's context menu and Ctrl+R list the spellings with the number each
// gives in the calculation group, and a notice under the box says what could not be read. The
// chosen style is kept in the program's settings file. Made on first use, with the name
// dictionary read when the first kanji come.
class SpellingAccess : public QObject {
    Q_OBJECT
public:
    SpellingAccess(TextBox &inputBox, RunState &state);
    ~SpellingAccess() override;

    // Before a calculation: writes the spelling of the box's text into the box when it needs
    // one. When kanji cannot be read the box keeps its text and the notice says so.
    void spellInputBox();

    // The name as the user typed it, for a text that is being counted: the typed text when the
    // counted text is the spelling last written from it, else the text itself.
    QString typedNameOf(const QString &counted) const;

    // The menus: the box's own context menu with the spellings after it, or the spellings alone
    // (Ctrl+R) at the caret.
    void showContextMenu(QPoint at);
    void showKeyMenu();

    // What counts for a name typed elsewhere (the chart window): its spelling in the style kept,
    // kanji read with the name dictionary; a name that needs none comes back as it is.
    QString countedSpelling(const QString &typed);
    // The reading in kana that a name typed with kanji was counted in: the dictionary's reading
    // (the likeliest first) that spells as `counted` in one of the styles; empty for a name
    // without kanji, or when no reading spells so (kanji the dictionary cannot read).
    QString countedReading(const QString &typed, const QString &counted);

    SpellingStyle style() const { return m_style; }
    void setStyle(SpellingStyle style);

    // The notice under the input box (for tests): its text, or empty when hidden.
    QString notice() const;

private:
    const NameDictionary *dictionary();
    // Adds the spellings of the text (or of the text it was spelled from) and the style choice.
    void addSpellings(QMenu &menu);
    void choose(const QString &typed, const QString &spelled);
    void showNotice(const QString &text);
    void hideNotice();

    TextBox &m_inputBox;
    RunState &m_state;
    SpellingStyle m_style = SpellingStyle::Passport;
    bool m_dictionaryRead = false;
    std::shared_ptr<const NameDictionary> m_dictionary;
    QString m_dictionaryProblem;
    QString m_lastTyped; // the text the box held before the spelling last written into it
    QString m_lastSpelled;
    QLabel *m_notice = nullptr; // made when first shown
    bool m_writing = false; // the box changes because we write into it
};
