#pragma once

#include "chart/chart.h"
#include "sheet/timelinepicture.h"
#include "state/groupdata.h"

#include <QDate>
#include <QMainWindow>

#include <array>

class BirthGridView;
class QComboBox;
class QLabel;
class QTableWidget;
class TimelineView;

// The life's timeline of the person on the chart, in a window of its own: the picture first
// (nine years from now or the whole life, scrollable), the birth grid beside the year chosen in
// the picture opened as its twelve personal months, and the month chosen among them as its days,
// each number with its working and the meaning of an item of the date group.
class TimelineWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TimelineWindow(QWidget *parent = nullptr);

    // Shows the timeline of a chart; the groups are copied. The chart's year is chosen, and the
    // day `today` marked.
    void setChart(const Chart &chart, const ChartGroups &groups, QDate today);
    void chooseYear(int year);
    void chooseMonth(int month); // 1..12

    const Chart &chart() const { return m_chart; }
    int chosenYear() const { return m_year; }
    int chosenMonth() const { return m_month; }
    ChartGroups groups() const;
    TimelineSpan span() const;
    // The item whose meanings are shown (0: the first with a meaning).
    int chosenItem() const;
    QDate today() const { return m_today; }

    TimelineView *view() const { return m_view; }
    QComboBox *spanBox() const { return m_span; }
    QComboBox *itemBox() const { return m_item; }
    BirthGridView *birthGrid() const { return m_grid; }
    QLabel *monthsCaption() const { return m_monthsCaption; }
    QLabel *daysCaption() const { return m_daysCaption; }
    QTableWidget *monthsTable() const { return m_months; }
    QTableWidget *daysTable() const { return m_days; }

    // "画像としてコピー": the picture at the screen's pixel ratio to the clipboard.
    void copyImage();

Q_SIGNALS:
    // "年運鑑定書・PDF…": the forecast sheet of what the window shows is wanted.
    void printRequested();

private:
    void buildMenus();
    QWidget *buildTables();
    void fillItemBox();
    void showPicture();
    void showMonths();
    void showDays();
    QString contentText(const ChartNumber &number) const;

    Chart m_chart;
    std::array<GroupData, 4> m_groupCopies; // destiny, soul, personality, date
    QDate m_today;
    int m_year = 0;
    int m_month = 1;

    TimelineView *m_view = nullptr;
    QComboBox *m_span = nullptr;
    QComboBox *m_item = nullptr;
    QLabel *m_person = nullptr;
    BirthGridView *m_grid = nullptr;
    QLabel *m_monthsCaption = nullptr;
    QLabel *m_daysCaption = nullptr;
    QTableWidget *m_months = nullptr;
    QTableWidget *m_days = nullptr;
};
