#include "spellingaccess.h"

#include "spellingtexts.h"

#include "engine/ruling.h"
#include "spelling/namespelling.h"
#include "state/runstate.h"
#include "store/lastchoice.h"
#include "widgets/textbox.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>

SpellingAccess::SpellingAccess(TextBox &inputBox, RunState &state)
    : QObject(&inputBox)
    , m_inputBox(inputBox)
    , m_state(state)
{
    m_style = SpellingStyleFromKey(ReadSpellingStyleKey(m_state.AppDir))
                  .value_or(SpellingStyle::Passport);
    // An edit by the user makes the notice stale.
    connect(&m_inputBox, &TextBox::textChanged, this, [this] {
        if (!m_writing)
            hideNotice();
    });
}

SpellingAccess::~SpellingAccess() = default;

const NameDictionary *SpellingAccess::dictionary()
{
    if (!m_dictionaryRead) {
        m_dictionaryRead = true;
        QString message;
        m_dictionary = NameDictionary::Load(NameDictionary::DefaultPath(), message);
        if (!m_dictionary)
            m_dictionaryProblem = message;
    }
    return m_dictionary.get();
}

void SpellingAccess::spellInputBox()
{
    const QString typed = m_inputBox.storedText();
    if (!NeedsSpelling(typed))
        return;
    const NameDictionary *names = HoldsKanji(typed) ? dictionary() : nullptr;
    const NameSpelling spelling = SpellName(typed, m_style, names);
    if (!spelling.unread.isEmpty()) {
        showNotice(names ? SpellingText::Unread.arg(spelling.unread) : SpellingText::NoDictionary);
        return;
    }
    choose(typed, spelling.text);
    if (spelling.readingCount > 1) {
        const KanjiReadings readings = ReadKanji(typed, names, 1);
        showNotice(SpellingText::ReadingChosen.arg(typed.trimmed(), readings.texts.value(0)));
    }
}

QString SpellingAccess::countedSpelling(const QString &typed)
{
    if (!NeedsSpelling(typed))
        return typed;
    return SpellName(typed, m_style, HoldsKanji(typed) ? dictionary() : nullptr).text;
}

QString SpellingAccess::countedReading(const QString &typed, const QString &counted)
{
    const QString text = ComposedName(typed);
    if (!HoldsKanji(text))
        return QString();
    const QString spelled = counted.simplified();
    for (const QString &reading : ReadKanji(text, dictionary()).texts) {
        for (SpellingStyle style : AllSpellingStyles) {
            if (SpellKana(reading, style).simplified() == spelled)
                return reading.simplified();
        }
    }
    return QString();
}

QString SpellingAccess::typedNameOf(const QString &counted) const
{
    return !m_lastSpelled.isEmpty() && counted == m_lastSpelled ? m_lastTyped : counted;
}

void SpellingAccess::choose(const QString &typed, const QString &spelled)
{
    {
        const QScopedValueRollback writing(m_writing, true);
        m_inputBox.replaceAllUndoably(spelled);
    }
    m_lastTyped = typed;
    m_lastSpelled = spelled;
    hideNotice();
}

void SpellingAccess::setStyle(SpellingStyle style)
{
    m_style = style;
    KeepSpellingStyleKey(m_state.AppDir, SpellingStyleKey(style));
}

void SpellingAccess::addSpellings(QMenu &menu)
{
    const QString text = m_inputBox.storedText();
    QString source = NeedsSpelling(text) ? text : typedNameOf(text);
    if (!NeedsSpelling(source))
        source.clear();
    const NameDictionary *names = HoldsKanji(source) ? dictionary() : nullptr;
    const QList<SpellingChoice> choices
        = source.isEmpty() ? QList<SpellingChoice>() : SpellingChoices(source, names);
    if (choices.isEmpty()) {
        QString why = SpellingText::NothingToSpell;
        if (!source.isEmpty())
            why = names ? SpellingText::Unread.arg(ReadKanji(source, names).unread)
                        : SpellingText::NoDictionary;
        menu.addAction(why)->setEnabled(false);
    }
    for (const SpellingChoice &choice : choices) {
        const std::int64_t number = RulingNumberOf(m_state.CalcData, choice.text);
        const QString shown = number == 0 ? SpellingText::NoNumber : QString::number(number);
        QAction *action
            = menu.addAction(SpellingText::Choice.arg(choice.text, shown, choice.caption));
        action->setObjectName(QStringLiteral("spelling"));
        action->setData(choice.text);
        connect(action, &QAction::triggered, this,
            [this, source, spelled = choice.text] { choose(source, spelled); });
    }
    QMenu *styles = menu.addMenu(SpellingText::StyleMenu);
    auto *group = new QActionGroup(styles);
    for (SpellingStyle style : AllSpellingStyles) {
        QAction *action = styles->addAction(SpellingStyleCaption(style));
        action->setCheckable(true);
        action->setChecked(style == m_style);
        action->setObjectName(QStringLiteral("style-") + SpellingStyleKey(style));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] { setStyle(style); });
    }
}

void SpellingAccess::showContextMenu(QPoint at)
{
    std::unique_ptr<QMenu> menu(m_inputBox.createStandardContextMenu());
    menu->addSeparator();
    menu->addSection(SpellingText::MenuTitle);
    addSpellings(*menu);
    menu->exec(m_inputBox.viewport()->mapToGlobal(at));
}

void SpellingAccess::showKeyMenu()
{
    QMenu menu(&m_inputBox);
    menu.setObjectName(QStringLiteral("spellingMenu"));
    addSpellings(menu);
    menu.exec(m_inputBox.viewport()->mapToGlobal(m_inputBox.cursorRect().bottomLeft()));
}

QString SpellingAccess::notice() const
{
    return m_notice && !m_notice->isHidden() ? m_notice->text() : QString();
}

void SpellingAccess::showNotice(const QString &text)
{
    if (!m_notice) {
        QWidget *pane = m_inputBox.parentWidget();
        m_notice = new QLabel(pane);
        m_notice->setObjectName(QStringLiteral("spellingNotice"));
        m_notice->setWordWrap(true);
        m_notice->setAutoFillBackground(true);
        m_notice->setStyleSheet(QStringLiteral(
            "QLabel { background: #fff6c8; color: #202020; border: 1px solid #b09040; "
            "padding: 2px 4px; }"));
    }
    m_notice->setText(text);
    const QRect box = m_inputBox.geometry();
    const int height = m_notice->heightForWidth(box.width());
    m_notice->setGeometry(box.left(), box.bottom() + 1 - height, box.width(), height);
    m_notice->show();
    m_notice->raise();
}

void SpellingAccess::hideNotice()
{
    if (m_notice)
        m_notice->hide();
}
