// Names typed in kana, kanji or full-width letters on the calculation screen: the spelling
// written into the input box before Calculate and Direct translation count it, Ctrl+Z, the
// notice for kanji that cannot be read, the spellings listed with their numbers, the kept style
// and the reading sheet's two names.
#include "screenfixture.h"

#include "screen/sheetaccess.h"
#include "screen/spellingaccess.h"
#include "store/lastchoice.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

namespace {

bool DictionaryInstalled()
{
    return QFileInfo::exists(NameDictionary::DefaultPath());
}

enum class MenuWay { Key, ContextMenu };

// The texts of the spelling entries of the menu that Ctrl+R or the input box's context menu
// opens, read while it is open; the entry whose spelling is `choose` is then chosen, or the menu
// closed. The context menu holds the box's own entries too (counted in `others`).
QStringList SpellingMenuEntries(
    Screen &s, const QString &choose = QString(), MenuWay way = MenuWay::Key, int *others = nullptr)
{
    QStringList entries;
    QTimer::singleShot(0, s.w, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->objectName() != u"spelling") {
                if (others && !action->isSeparator() && !action->menu())
                    ++*others;
                continue;
            }
            entries << action->text();
            if (action->data().toString() == choose)
                chosen = action;
        }
        if (chosen)
            menu->setActiveAction(chosen);
        if (chosen)
            chosen->trigger();
        menu->close();
    });
    if (way == MenuWay::ContextMenu) {
        Q_EMIT s.w->inputBox()->customContextMenuRequested(QPoint(4, 4));
        return entries;
    }
    // A closed menu leaves no window active on the offscreen platform: the key needs one.
    QApplication::setActiveWindow(s.w);
    QTest::keySequence(s.w, MainWindow::SpellingKey());
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(MenuWay)

class TestSpelling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void calculateCountsTheSpelling_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("spelled");
        QTest::addColumn<bool>("direct"); // Direct translation instead of Calculate

        QTest::newRow("hiragana, passport") << "passport"
                                            << "さとう しゅんいち"
                                            << "SATO SHUNICHI" << false;
        QTest::newRow("katakana, OH") << "oh"
                                      << "オオノ ユウコ"
                                      << "OHNO YUKO" << false;
        QTest::newRow("half-width, long vowels") << "long"
                                                 << "ｻﾄｳ"
                                                 << "SATOU" << false;
        QTest::newRow("full-width letters") << "passport"
                                            << "ＡＮＮＡ"
                                            << "ANNA" << false;
        QTest::newRow("direct translation") << "passport"
                                            << "かんの じゅんぺい"
                                            << "KANNO JUMPEI" << true;
        QTest::newRow("romaji as typed") << "oh"
                                         << "Sato"
                                         << "Sato" << false;
    }
    void calculateCountsTheSpelling()
    {
        QFETCH(QString, style);
        QFETCH(QString, typed);
        QFETCH(QString, spelled);
        QFETCH(bool, direct);
        Screen s;
        QVERIFY(s.started);
        s.choose(1);
        s.w->spelling().setStyle(*SpellingStyleFromKey(style));
        s.w->inputBox()->setStoredText(typed);
        s.command(direct ? Command::DirectTranslation : Command::Calculate);
        QCOMPARE(s.w->inputBox()->storedText(), spelled);
        const Calculation expected = CalculateUnpaced(s.state.CalcData, spelled);
        if (direct)
            QCOMPARE(s.w->outputBox()->storedText(), expected.translation.value_or(QString()));
        else
            QCOMPARE(s.w->resultBox()->storedText(), QString::number(expected.ruling));
        QVERIFY(s.sink.messages.isEmpty());

        // Ctrl+Z brings back what was typed.
        if (typed != spelled) {
            s.w->inputBox()->setFocus();
            QTest::keyClick(s.w->inputBox(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(s.w->inputBox()->storedText(), typed);
        }
    }

    // Kanji that cannot be read: the box keeps them, the window says so without a message box,
    // and a later edit takes the notice away.
    void unreadKanjiKeepTheTextWithANotice()
    {
        Screen s;
        QVERIFY(s.started);
        s.choose(1);
        const QString typed = QStringLiteral("鬼瓦鬼瓦鬼瓦");
        s.calculate(typed);
        QCOMPARE(s.w->inputBox()->storedText(), typed);
        QVERIFY(s.sink.messages.isEmpty());
        const QString notice = s.w->spelling().notice();
        QVERIFY2(notice.contains(DictionaryInstalled() ? typed : QStringLiteral("mecab-ipadic")),
            qPrintable(notice));
        QVERIFY(s.w->findChild<QLabel *>(QStringLiteral("spellingNotice"))->isVisible());
        s.w->inputBox()->insertAtCaret(QStringLiteral("x"));
        QCOMPARE(s.w->spelling().notice(), QString());
    }

    // A name in kanji gets the likeliest reading, and the notice names it, so that no reading
    // is taken silently.
    void kanjiReadingIsNamed()
    {
        if (!DictionaryInstalled())
            QSKIP("mecab-ipadic is not installed");
        Screen s;
        QVERIFY(s.started);
        s.choose(1);
        s.calculate(QStringLiteral("河野"));
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("KONO"));
        QVERIFY2(s.w->spelling().notice().contains(QStringLiteral("コウノ")),
            qPrintable(s.w->spelling().notice()));
    }

    void menusListSpellingsWithTheirNumbers_data()
    {
        QTest::addColumn<MenuWay>("way");
        QTest::newRow("Ctrl+R") << MenuWay::Key;
        QTest::newRow("context menu") << MenuWay::ContextMenu;
    }
    // Ctrl+R and the context menu list the three styles with the number each gives in the chosen
    // group, also after Calculate has put the spelling into the box; choosing one puts it in the
    // box. The context menu keeps the box's own entries (undo, copy, paste...) before them.
    void menusListSpellingsWithTheirNumbers()
    {
        QFETCH(MenuWay, way);
        Screen s;
        QVERIFY(s.started);
        s.choose(1);
        s.calculate(QStringLiteral("おおの"));
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("ONO"));
        QStringList expected;
        for (const char *spelled : { "ONO", "OHNO", "OONO" }) {
            const std::int64_t number
                = RulingNumberOf(s.state.CalcData, QString::fromLatin1(spelled));
            QVERIFY(number > 0);
            expected << QString::fromLatin1(spelled) + QStringLiteral("　→ ")
                    + QString::number(number);
        }
        int others = 0;
        const QStringList entries = SpellingMenuEntries(s, QStringLiteral("OHNO"), way, &others);
        QCOMPARE(entries.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(entries[i].startsWith(expected[i]), qPrintable(entries[i]));
        QCOMPARE(others > 0, way == MenuWay::ContextMenu);
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("OHNO"));
        // The listed spellings stay those of the typed name.
        QCOMPARE(SpellingMenuEntries(s, QString(), way).size(), 3);
    }

    // The style chosen is kept in the program's settings file and read by the next start.
    void styleIsKeptAcrossStarts()
    {
        Screen s;
        QVERIFY(s.started);
        s.w->spelling().setStyle(SpellingStyle::Long);
        QCOMPARE(ReadSpellingStyleKey(s.appDir), QStringLiteral("long"));
        TextBox box;
        QCOMPARE(SpellingAccess(box, s.state).style(), SpellingStyle::Long);
        KeepSpellingStyleKey(s.appDir, QStringLiteral("nonsense"));
        QCOMPARE(SpellingAccess(box, s.state).style(), SpellingStyle::Passport);
    }

    // The reading sheet gets the name as typed and the spelling that counted.
    void sheetGetsTypedNameAndSpelling()
    {
        Screen s;
        QVERIFY(s.started);
        s.choose(1);
        s.calculate(QStringLiteral("ゆうこ"));
        const auto &result = s.w->sheetAccess()->result();
        QVERIFY(result.has_value());
        QCOMPARE(result->name, QStringLiteral("ゆうこ"));
        QCOMPARE(result->spelling, QStringLiteral("YUKO"));
        // Calculated again as it shows, the spelling still comes from the typed name.
        s.command(Command::Calculate);
        QCOMPARE(s.w->sheetAccess()->result()->name, QStringLiteral("ゆうこ"));
    }
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
