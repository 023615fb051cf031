#pragma once

#include "chart/chart.h"
#include "chart/chartchoices.h"
#include "engine/reading.h"
#include "state/groupdata.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <map>

class MessageSink;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class SheetWindow;
class BirthGridView;
class TimelineWindow;

// The numerology chart of a client in a window of its own: the name (and a current name), the
// birth date in either calendar, the year of 個人年数, the methods, the group of each number and
// the item shown for each number; every number with its working and meaning, recalculated as
// the fields change. The choices are kept in the program's settings file. Ctrl+P opens the chart
// sheet (preview, print, PDF).
class ChartWindow : public QMainWindow {
    Q_OBJECT
public:
    // The group boxes, by the numbers each one serves.
    enum class GroupRole { Destiny, Soul, Personality, Date };
    static constexpr int GroupRoleCount = 4;

    // appDir: the group location, where the groups are read and the choices kept.
    // spell: how names typed in kana or kanji are spelled (none: they count as typed).
    ChartWindow(const QString &appDir, MessageSink &sink, QWidget *parent = nullptr,
        NameSpeller spell = {});

    // Reads the groups again (a group may have been saved since) with the names the chooser
    // shows, and charts again.
    void reload(const std::array<QString, GroupCount> &groupNames);
    // Puts a name into the name box (the name calculated last in the main window).
    void setName(const QString &name);

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *birthBox() const { return m_birth; }
    QLineEdit *currentNameBox() const { return m_currentName; }
    QSpinBox *yearBox() const { return m_year; }
    QComboBox *lifePathMethodBox() const { return m_lifePathMethod; }
    QComboBox *nameMethodBox() const { return m_nameMethod; }
    QComboBox *groupBox(GroupRole role) const { return m_groupBoxes[std::size_t(role)]; }
    QComboBox *itemBox(ChartNumberKind kind) const { return m_itemBoxes[std::size_t(kind)]; }
    // The birth date in the other calendar, or why the text is no date.
    QLabel *dateNote() const { return m_dateNote; }
    QLabel *nameNote() const { return m_nameNote; }
    // One row per number: its title, its number, its working and meaning.
    QTableWidget *numbersTable() const { return m_numbers; }

    const Chart &chart() const { return m_chart; }
    ChartChoices choices() const;

    // The chart sheet of what the window shows, in the sheet window (preview, print, PDF).
    SheetWindow *PrintChart();
    // The chart sheet of what the window shows, dated today.
    Reading chartSheet();
    // The life's timeline of the person on the chart (made on first use, following the chart).
    TimelineWindow *openTimeline();
    TimelineWindow *timelineWindow() const;
    // 年運鑑定書 of what the timeline window shows, in the sheet window (preview, print, PDF).
    SheetWindow *printForecast();
    BirthGridView *birthGrid() const { return m_birthGrid; }

Q_SIGNALS:
    // "カルテに保存": the chart shown is to be kept in the client records.
    void saveToRecordsRequested();

private:
    void buildMenus();
    QWidget *buildFields();
    QWidget *buildChoices();
    void fillGroupBoxes(const std::array<QString, GroupCount> &groupNames);
    void fillItemBoxes();
    void applyChoices(const ChartChoices &choices);
    const GroupData &group(int number);
    ChartGroups chartGroups();
    void recalculate();
    void showNumbers();
    void choicesChanged();

    QString m_appDir;
    MessageSink &m_sink;
    NameSpeller m_spell;
    std::map<int, GroupData> m_groups; // read on first use, and again by reload()
    Chart m_chart;
    bool m_filling = false; // the boxes are being filled: no recalculation, nothing kept

    QLineEdit *m_name = nullptr;
    QLineEdit *m_birth = nullptr;
    QLabel *m_dateNote = nullptr;
    QLabel *m_nameNote = nullptr; // a name too long to count
    QLineEdit *m_currentName = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_lifePathMethod = nullptr;
    QComboBox *m_nameMethod = nullptr;
    std::array<QComboBox *, GroupRoleCount> m_groupBoxes {};
    std::array<QComboBox *, ChartNumberKindCount> m_itemBoxes {};
    QTableWidget *m_numbers = nullptr;
    BirthGridView *m_birthGrid = nullptr;
    QPointer<TimelineWindow> m_timeline;
};
