#pragma once

#include "chart/chart.h"
#include "engine/reading.h"
#include "pair/pair.h"
#include "records/person.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>

class MessageSink;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class SheetWindow;

// 相性: two persons (typed, or taken from the client records), each with name and birth date,
// charted side by side number for number, with the pair number and, for each core number, how
// the two stand (equal, both odd, both even, one odd and one even). The groups are the chart's
// (as the chart window last kept them); the meaning of the pair number is the chosen item's in
// the date's group, the relations' meanings come from a group chosen for them (see
// RelationMeaningNumber), and these choices are kept across starts. Ctrl+P opens the compatibility
// sheet (preview, print, PDF); Ctrl+S saves it to both persons' records.
class PairWindow : public QMainWindow {
    Q_OBJECT
public:
    // The persons of the records a "カルテから…" button offers.
    using PersonList = std::function<QList<Person>()>;

    PairWindow(const QString &appDir, MessageSink &sink, PersonList persons,
        QWidget *parent = nullptr, NameSpeller spell = {});

    QLineEdit *nameBox(int person) const { return m_names.at(std::size_t(person)); }
    QLineEdit *birthBox(int person) const { return m_births.at(std::size_t(person)); }
    QLabel *nameNote(int person) const { return m_nameNotes.at(std::size_t(person)); }
    QPushButton *fromRecordsButton(int person) const
    {
        return m_fromRecords.at(std::size_t(person));
    }
    // The groups: destiny, soul, personality, date.
    QSpinBox *groupBox(int role) const { return m_groups.at(std::size_t(role)); }
    QSpinBox *itemBox() const { return m_item; }
    // The group of the relations' meanings (0: none) and its item.
    QSpinBox *relationGroupBox() const { return m_relationGroup; }
    QSpinBox *relationItemBox() const { return m_relationItem; }
    // One row per compared number: its title, both persons' numbers, their relation and the
    // relation's meaning.
    QTableWidget *numbersTable() const { return m_table; }
    QString pairText() const;
    QString meaningText() const;

    const Pair &pair() const { return m_pair; }
    // Reads the groups again (they may have been saved since) and shows what they give now.
    void reload();
    // Puts a person of the records into the boxes of person 0 or 1.
    void takePerson(int person, const Person &from);
    // The compatibility sheet of what the window shows, dated today.
    Reading pairSheet();
    SheetWindow *PrintPair();

Q_SIGNALS:
    // "お二人のカルテに保存": the sheet shown is to be kept in both persons' records.
    void saveToRecordsRequested();

private:
    void buildMenus();
    QWidget *buildPerson(int person);
    QWidget *buildChoices();
    const GroupData &group(int number);
    ChartGroups chartGroups();
    PairMeanings meanings();
    void keepChoices();
    void recalculate();
    void fitRows();
    void showPersons();

    QString m_appDir;
    MessageSink &m_sink;
    PersonList m_persons;
    NameSpeller m_spell;
    std::map<int, GroupData> m_loaded; // read on first use
    ChartMethods m_methods; // the chart's, read when the window is made or opened again
    Pair m_pair;

    std::array<QLineEdit *, 2> m_names {};
    std::array<QLineEdit *, 2> m_births {};
    std::array<QLabel *, 2> m_nameNotes {}; // a name too long to count
    std::array<QPushButton *, 2> m_fromRecords {};
    std::array<QSpinBox *, 4> m_groups {};
    QSpinBox *m_item = nullptr;
    QSpinBox *m_relationGroup = nullptr;
    QSpinBox *m_relationItem = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_pairLabel = nullptr;
    QLabel *m_meaning = nullptr;
};
