#pragma once

#include "finder/namefinder.h"
#include "records/readingsnapshot.h"
#include "spelling/kana.h"
#include "spelling/namedictionary.h"

#include <QDate>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class MessageSink;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QWidget;

// The name finder (名付け・改名): a family name, candidates for the given name (typed or pasted,
// read from a text file, or the given names of the name dictionary narrowed by their reading),
// and a set of wanted numbers for each of the destiny, soul and personality numbers of the whole
// name, each counted in a group of its own. The results are a table sortable by any column; the
// chosen rows can be copied, written to CSV and saved to a person's record.
class FinderWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads the name dictionary, or gives nothing and the path it looked for.
    using DictionaryLoader = std::function<std::shared_ptr<const NameDictionary>(QString &path)>;
    // Saves chosen candidates to a person (the family name fills the dialog that asks whom),
    // with the family name's spelling as it counted, in the style chosen.
    using RecordSaver = std::function<void(const QString &family, const QString &familySpelling,
        SpellingStyle style, const StoredReading &reading)>;

    FinderWindow(const QString &appDir, MessageSink &sink, DictionaryLoader loadDictionary,
        RecordSaver saveToRecord, QWidget *parent = nullptr);

    QLineEdit *familyBox() const { return m_family; }
    QComboBox *sourceBox() const { return m_source; }
    QPlainTextEdit *candidatesBox() const { return m_candidates; }
    QLineEdit *startsWithBox() const { return m_startsWith; }
    QSpinBox *minKanaBox() const { return m_minKana; }
    QSpinBox *maxKanaBox() const { return m_maxKana; }
    QLineEdit *kanjiBox() const { return m_kanji; }
    QLineEdit *conditionBox(FinderNumber n) const { return m_conditions.at(std::size_t(n)); }
    // The group of a number; the date's numbers share one (the same box for both).
    QSpinBox *groupBox(FinderNumber n) const;
    QLineEdit *birthBox() const { return m_birth; }
    QComboBox *styleBox() const { return m_style; }
    QTableWidget *resultTable() const { return m_table; }
    QString status() const;

    // Runs the search and fills the table; false (with the reason on the status line) when the
    // conditions or the family name cannot be used.
    bool find();
    // Puts the candidates of a text file into the candidates box.
    bool readCandidatesFile(const QString &path);
    // The chosen rows (all rows when none is chosen), in the table's order.
    QList<FinderRow> chosenRows() const;
    // Copies the chosen rows to the clipboard as tab-separated text.
    void copyRows();
    // Writes the chosen rows to a CSV file (mode 0600); false after a message.
    bool exportCsvTo(const QString &path);
    // Saves the chosen rows (only those chosen) to a person's record.
    bool saveChosen();

private:
    QWidget *buildForm();
    void buildMenus();
    const NameDictionary *dictionary(QString &problem);
    void showRows();
    void setStatus(const QString &text);

    QString m_appDir;
    MessageSink &m_sink;
    DictionaryLoader m_loadDictionary;
    RecordSaver m_saveToRecord;
    bool m_dictionaryRead = false;
    std::shared_ptr<const NameDictionary> m_dictionary;
    QString m_dictionaryPath;

    QLineEdit *m_family = nullptr;
    QComboBox *m_source = nullptr;
    QPlainTextEdit *m_candidates = nullptr;
    QWidget *m_filters = nullptr;
    QLineEdit *m_startsWith = nullptr;
    QSpinBox *m_minKana = nullptr;
    QSpinBox *m_maxKana = nullptr;
    QLineEdit *m_kanji = nullptr;
    std::array<QLineEdit *, FinderNumberCount> m_conditions {};
    std::array<QSpinBox *, FinderNameNumberCount + 1> m_groups {}; // the last: the date's
    QLineEdit *m_birth = nullptr;
    QComboBox *m_style = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_status = nullptr;

    QList<FinderRow> m_rows; // the rows of the last search, as found
    QString m_searchedFamily;
    QString m_searchedFamilySpelling;
    SpellingStyle m_searchedStyle = SpellingStyle::Passport;
    std::array<int, FinderNameNumberCount + 1> m_searchedGroups {};
    QDate m_searchedBirth;
};
