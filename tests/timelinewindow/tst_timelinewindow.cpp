// The timeline window over a chart with the default letter values and the special numbers 11, 22
// and 33: the picture of nine years and of the whole life, a year chosen by a click, its months
// and a month's days with their meanings, the birth grid, a chart without a date, and the
// picture copied as an image.
#include "timelinewindow/birthgridview.h"
#include "timelinewindow/timelineview.h"
#include "timelinewindow/timelinewindow.h"

#include "chart/timeline.h"
#include "engine/letters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace {

GroupData masterGroup()
{
    GroupData group;
    group.Values = DefaultValues();
    for (int slot = 0; slot < 3; ++slot) {
        group.SpecialOn[std::size_t(slot)] = 1;
        group.SpecialNum[std::size_t(slot)] = QString::number(11 * (slot + 1));
    }
    group.itemName(2) = QStringLiteral("運気");
    group.meaning(2, 6) = QStringLiteral("家庭の年");
    return group;
}

const QDate Today(2026, 12, 14);

struct Person {
    GroupData group = masterGroup();
    ChartGroups groups { &group, &group, &group, &group };
    Chart chart;

    explicit Person(std::optional<QDate> birth, int year = 2026)
    {
        ChartInput input;
        input.name = QStringLiteral("ANNA");
        input.birth = birth;
        input.year = year;
        chart = MakeChart(input, groups);
    }
};

const TimelineCell *cellAt(const TimelinePicture &picture, TimelineBand band, int column)
{
    for (const TimelineCell &cell : picture.cells) {
        if (cell.band == band && column >= cell.firstColumn
            && column < cell.firstColumn + cell.columnCount)
            return &cell;
    }
    return nullptr;
}

QString text(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// The point in the middle of a year's column, in the view's band of years.
QPoint yearPoint(const TimelineView *view, int column)
{
    const qreal titleWidth
        = view->width() - view->picture().yearCount * qreal(TimelineView::ColumnWidth);
    return QPoint(
        int(titleWidth + (column + 0.5) * TimelineView::ColumnWidth), TimelineView::RowHeight / 2);
}

} // namespace

class TimelineWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nineYearsFromTodayWithPeriodsAndPersonalYears();
    void wholeLifeIsAColumnPerAgeToNinety();
    void aClickedYearOpensItsMonthsAndAMonthItsDays();
    void meaningsFollowTheChosenItem();
    void birthGridCountsTheDateAndTheName();
    void withoutADateOnlyTheYearsAreDrawn();
    void copiesThePictureAsAnImage();
};

// 1978-12-28: 誕生数 11, so the periods end at 34, 43 and 52; 2026 is age 48, in the third
// period (value(4 + 8) = 3), and its personal year is 20261228 → 23 → 5.
void TimelineWindowTest::nineYearsFromTodayWithPeriodsAndPersonalYears()
{
    Person person(QDate(1978, 12, 28));
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    const TimelinePicture &picture = window.view()->picture();
    QCOMPARE(picture.firstYear, 2026);
    QCOMPARE(picture.yearCount, 9);
    QCOMPARE(picture.todayColumn, std::optional<int>(0));
    QCOMPARE(picture.chosenColumn, std::optional<int>(0));
    QCOMPARE(cellAt(picture, TimelineBand::Age, 0)->text, QStringLiteral("48歳"));
    const TimelineCell *third = cellAt(picture, TimelineBand::Pinnacle, 0);
    QVERIFY(third);
    QCOMPARE(third->text, QStringLiteral("3（44～52歳）"));
    QCOMPARE(third->columnCount, 5); // 2026..2030, ages 48..52
    QCOMPARE(cellAt(picture, TimelineBand::Pinnacle, 5)->text, QStringLiteral("1（53歳～）"));
    QCOMPARE(cellAt(picture, TimelineBand::PersonalYear, 0)->text, QStringLiteral("5"));
    // 2032: 20321228 → 20 → 2; 2031: 20311228 → 19 → 10 → 1; 2033: 21 → 3; 2029: 20291228 → 26 → 8.
    QCOMPARE(cellAt(picture, TimelineBand::PersonalYear, 6)->text, QStringLiteral("2"));
    // ANNA: A 1, N 5, N 5, A 1 — age 48 is A (48 = 4 × 12), essence 1.
    QCOMPARE(cellAt(picture, TimelineBand::Transit, 0)->text, QStringLiteral("A"));
    QCOMPARE(cellAt(picture, TimelineBand::Essence, 0)->text, QStringLiteral("1"));
}

void TimelineWindowTest::wholeLifeIsAColumnPerAgeToNinety()
{
    Person person(QDate(1978, 12, 28));
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    window.spanBox()->setCurrentIndex(1);
    const TimelinePicture &picture = window.view()->picture();
    QCOMPARE(picture.firstYear, 1978);
    QCOMPARE(picture.yearCount, 91);
    QCOMPARE(picture.todayColumn, std::optional<int>(48));
    const TimelineCell *first = cellAt(picture, TimelineBand::Pinnacle, 0);
    QCOMPARE(first->text, QStringLiteral("4（0～34歳）"));
    QCOMPARE(first->columnCount, 35);
    // The challenges share the ages: C1 = |3 − 1| = 2 from 0 to 34.
    QCOMPARE(cellAt(picture, TimelineBand::Challenge, 34)->text, QStringLiteral("2（0～34歳）"));
    QCOMPARE(cellAt(picture, TimelineBand::Challenge, 35)->text, QStringLiteral("6（35～43歳）"));
    QVERIFY(window.view()->width() > 91 * TimelineView::ColumnWidth);
}

// 2028 for 12-28: 20281228 → 25 → 7; its March is value(7 + 3) = 1, and the days of March are
// value(1 + j): the 1st 2, the 10th 11 (kept), the 31st 32 → 5.
void TimelineWindowTest::aClickedYearOpensItsMonthsAndAMonthItsDays()
{
    Person person(QDate(1978, 12, 28));
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    window.show();
    QCOMPARE(window.monthsTable()->rowCount(), 12);
    QCOMPARE(window.monthsCaption()->text(), QStringLiteral("2026年（個人年数 5）の個人月数"));
    QTest::mouseClick(window.view(), Qt::LeftButton, {}, yearPoint(window.view(), 2));
    QCOMPARE(window.chosenYear(), 2028);
    QCOMPARE(window.view()->picture().chosenColumn, std::optional<int>(2));
    QCOMPARE(window.monthsCaption()->text(), QStringLiteral("2028年（個人年数 7）の個人月数"));
    QCOMPARE(text(window.monthsTable(), 2, 1), QStringLiteral("1"));
    QCOMPARE(text(window.monthsTable(), 3, 1), QStringLiteral("11"));
    window.monthsTable()->setCurrentCell(2, 0);
    QCOMPARE(window.chosenMonth(), 3);
    QCOMPARE(window.daysCaption()->text(), QStringLiteral("2028年3月の個人日数"));
    QCOMPARE(window.daysTable()->rowCount(), 31);
    QCOMPARE(text(window.daysTable(), 0, 1), QStringLiteral("2"));
    QCOMPARE(text(window.daysTable(), 9, 1), QStringLiteral("11"));
    QCOMPARE(text(window.daysTable(), 30, 1), QStringLiteral("5"));
    QCOMPARE(text(window.daysTable(), 30, 2), QStringLiteral("1 + 31 = 32 → 5"));
    // February of a leap year has 29 days.
    window.monthsTable()->setCurrentCell(1, 0);
    QCOMPARE(window.daysTable()->rowCount(), 29);
}

// 2026's January is value(5 + 1) = 6, whose meaning item 2 has.
void TimelineWindowTest::meaningsFollowTheChosenItem()
{
    Person person(QDate(1978, 12, 28));
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    QCOMPARE(text(window.monthsTable(), 0, 2), QStringLiteral("5 + 1 = 6\n【運気】家庭の年"));
    window.itemBox()->setCurrentIndex(1); // item 1: no meaning for 6
    QCOMPARE(text(window.monthsTable(), 0, 2), QStringLiteral("5 + 1 = 6"));
}

void TimelineWindowTest::birthGridCountsTheDateAndTheName()
{
    Person person(QDate(1978, 12, 28));
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    QCOMPARE(window.birthGrid()->dateCounts(),
        std::optional(std::array<int, 9> { 2, 2, 0, 0, 0, 0, 1, 2, 1 }));
    QVERIFY(window.birthGrid()->toolTip().contains(QStringLiteral("そろった線　7-8-9")));
}

void TimelineWindowTest::withoutADateOnlyTheYearsAreDrawn()
{
    Person person(std::nullopt);
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    const TimelinePicture &picture = window.view()->picture();
    QCOMPARE(picture.yearCount, 9);
    for (const TimelineCell &cell : picture.cells)
        QCOMPARE(cell.band, TimelineBand::Year);
    QCOMPARE(window.monthsTable()->rowCount(), 0);
    QCOMPARE(window.daysTable()->rowCount(), 0);
    QVERIFY(!window.birthGrid()->dateCounts());
    window.spanBox()->setCurrentIndex(1); // no life to draw: still nine years
    QCOMPARE(window.view()->picture().yearCount, 9);
}

void TimelineWindowTest::copiesThePictureAsAnImage()
{
    Person person(QDate(1978, 12, 28));
    TimelineWindow window;
    window.setChart(person.chart, person.groups, Today);
    window.copyImage();
    const QImage image = QApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), window.view()->sizeHint() * window.devicePixelRatioF());
    // Painted: not one colour all over.
    const QRgb corner = image.pixel(image.width() - 1, image.height() - 1);
    bool painted = false;
    for (int x = 0; x < image.width() && !painted; x += 3)
        painted = image.pixel(x, image.height() / 3) != corner;
    QVERIFY(painted);
}

QTEST_MAIN(TimelineWindowTest)
#include "tst_timelinewindow.moc"
