#include "timelinewindow.h"

#include "birthgridview.h"
#include "timelinetexts.h"
#include "timelineview.h"

#include "chart/chartdate.h"
#include "chart/timeline.h"
#include "engine/reading.h"
#include "widgets/windowplace.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *numberTable(const QString &objectName, const QString &first, QWidget *parent)
{
    auto *table = new QTableWidget(0, 3, parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(
        { first, TimelineText::NumberColumn, TimelineText::ContentColumn });
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(true);
    return table;
}

void fillRows(QTableWidget *table, const QStringList &firsts, const std::vector<QStringList> &rest)
{
    table->setRowCount(int(firsts.size()));
    for (int row = 0; row < int(firsts.size()); ++row) {
        const QStringList cells = QStringList { firsts[row] } + rest[std::size_t(row)];
        for (int column = 0; column < 3; ++column) {
            auto *cell = new QTableWidgetItem(cells.value(column));
            if (column < 2)
                cell->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, column, cell);
        }
    }
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
    table->resizeRowsToContents();
}

} // namespace

TimelineWindow::TimelineWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("timelineWindow"));
    setWindowTitle(TimelineText::WindowTitle);
    buildMenus();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *controls = new QHBoxLayout;
    m_person = new QLabel(central);
    m_person->setTextFormat(Qt::PlainText);
    m_span = new QComboBox(central);
    m_span->setObjectName(QStringLiteral("spanBox"));
    m_span->addItems({ TimelineText::NineYears, TimelineText::WholeLife });
    m_item = new QComboBox(central);
    m_item->setObjectName(QStringLiteral("itemBox"));
    auto *spanLabel = new QLabel(TimelineText::SpanLabel, central);
    spanLabel->setBuddy(m_span);
    auto *itemLabel = new QLabel(TimelineText::ItemLabel, central);
    itemLabel->setBuddy(m_item);
    controls->addWidget(m_person, 1);
    controls->addWidget(spanLabel);
    controls->addWidget(m_span);
    controls->addWidget(itemLabel);
    controls->addWidget(m_item);
    layout->addLayout(controls);

    m_view = new TimelineView(central);
    auto *scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("timelineScroll"));
    scroll->setWidget(m_view);
    scroll->setMinimumHeight(m_view->sizeHint().height() + 24);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(scroll);
    layout->addWidget(buildTables(), 1);
    setCentralWidget(central);
    PlaceNewWindow(*this, QSize(1100, 760));

    connect(m_span, &QComboBox::currentIndexChanged, this, &TimelineWindow::showPicture);
    connect(m_item, &QComboBox::currentIndexChanged, this, [this] {
        showMonths();
        showDays();
    });
    connect(m_view, &TimelineView::yearClicked, this, &TimelineWindow::chooseYear);
    connect(m_months, &QTableWidget::currentCellChanged, this,
        [this](int row) { chooseMonth(row + 1); });
}

void TimelineWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(TimelineText::FileMenu);
    QAction *print = file->addAction(TimelineText::PrintEntry);
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &TimelineWindow::printRequested);
    file->addSeparator();
    QAction *close = file->addAction(TimelineText::CloseEntry);
    close->setShortcuts({ QKeySequence::Close, QKeySequence(Qt::Key_Escape) });
    connect(close, &QAction::triggered, this, &QWidget::close);
    QMenu *edit = menuBar()->addMenu(TimelineText::EditMenu);
    QAction *copy = edit->addAction(TimelineText::CopyEntry);
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &TimelineWindow::copyImage);
}

QWidget *TimelineWindow::buildTables()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    const auto captioned = [splitter](QWidget *content, QLabel *&caption, const QString &text) {
        auto *box = new QWidget(splitter);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        caption = new QLabel(text, box);
        caption->setTextFormat(Qt::PlainText);
        content->setParent(box);
        boxLayout->addWidget(caption);
        boxLayout->addWidget(content, 1);
        splitter->addWidget(box);
    };
    m_grid = new BirthGridView;
    QLabel *gridCaption = nullptr;
    captioned(m_grid, gridCaption, TimelineText::GridCaption);
    m_months = numberTable(QStringLiteral("monthsTable"), TimelineText::MonthColumn, nullptr);
    captioned(m_months, m_monthsCaption, TimelineText::NoMonthsCaption);
    m_days = numberTable(QStringLiteral("daysTable"), TimelineText::DayColumn, nullptr);
    captioned(m_days, m_daysCaption, QString());
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);
    return splitter;
}

ChartGroups TimelineWindow::groups() const
{
    return { &m_groupCopies[0], &m_groupCopies[1], &m_groupCopies[2], &m_groupCopies[3] };
}

TimelineSpan TimelineWindow::span() const
{
    return m_span->currentIndex() == 1 ? TimelineSpan::WholeLife : TimelineSpan::NineYears;
}

int TimelineWindow::chosenItem() const
{
    return m_item->currentData().toInt();
}

void TimelineWindow::setChart(const Chart &chart, const ChartGroups &groups, QDate today)
{
    m_chart = chart;
    m_groupCopies = { *groups.destiny, *groups.soul, *groups.personality, *groups.date };
    m_today = today;
    m_year = chart.year;
    m_month = chart.year == today.year() ? today.month() : 1;
    const QString name = WithLineFeeds(chart.name.typed).simplified();
    m_person->setText(chart.birth
            ? TimelineText::PersonCaption.arg(name, WesternDateText(*chart.birth))
            : TimelineText::PersonCaption.arg(name, TimelineText::NoPerson));
    m_grid->setCounts(chart.birth ? std::optional(BirthGrid(*chart.birth)) : std::nullopt,
        chart.name.digitCounts);
    fillItemBox();
    showPicture();
    showMonths();
    showDays();
}

void TimelineWindow::fillItemBox()
{
    const int chosen = std::max(m_item->currentIndex(), 0);
    const QSignalBlocker blocker(m_item);
    m_item->clear();
    m_item->addItem(TimelineText::FirstItemWithMeaning, 0);
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        const QString name = m_groupCopies[3].itemName(item).simplified();
        m_item->addItem(name.isEmpty() ? TimelineText::UnnamedItem.arg(item) : name, item);
    }
    m_item->setCurrentIndex(chosen);
}

void TimelineWindow::chooseYear(int year)
{
    m_year = year;
    showPicture();
    showMonths();
    showDays();
}

void TimelineWindow::chooseMonth(int month)
{
    if (month < 1 || month > 12 || month == m_month)
        return;
    m_month = month;
    showDays();
}

void TimelineWindow::showPicture()
{
    const auto [firstYear, yearCount] = TimelineYears(m_chart, span(), m_today);
    m_view->setPicture(
        MakeTimelinePicture(m_chart, groups(), firstYear, yearCount, m_today, m_year));
}

QString TimelineWindow::contentText(const ChartNumber &number) const
{
    const GroupData &date = m_groupCopies[3];
    const int item = ShownItem(date, chosenItem(), *number.number);
    const QString meaning = SheetItemMeaningText(date, item, MeaningOf(date, item, *number.number));
    const QString working = WorkingText(number);
    return meaning.isEmpty() ? working : working + u'\n' + meaning;
}

void TimelineWindow::showMonths()
{
    if (!m_chart.birth) {
        m_monthsCaption->setText(TimelineText::NoMonthsCaption);
        m_months->setRowCount(0);
        return;
    }
    const GroupData &date = m_groupCopies[3];
    const ChartNumber personalYear = PersonalYearNumber(date, *m_chart.birth, m_year);
    m_monthsCaption->setText(TimelineText::MonthsCaption.arg(m_year).arg(*personalYear.number));
    const auto months = PersonalMonths(date, personalYear);
    QStringList firsts;
    std::vector<QStringList> rest;
    for (int k = 1; k <= 12; ++k) {
        const ChartNumber &month = months[std::size_t(k - 1)];
        firsts.append(TimelineText::MonthCell.arg(k));
        rest.push_back({ QString::number(*month.number), contentText(month) });
    }
    const QSignalBlocker blocker(m_months);
    fillRows(m_months, firsts, rest);
    m_months->setCurrentCell(m_month - 1, 0);
}

void TimelineWindow::showDays()
{
    if (!m_chart.birth) {
        m_daysCaption->clear();
        m_days->setRowCount(0);
        return;
    }
    const GroupData &date = m_groupCopies[3];
    const auto months = PersonalMonths(date, PersonalYearNumber(date, *m_chart.birth, m_year));
    const int dayCount = QDate(m_year, m_month, 1).daysInMonth();
    const std::vector<ChartNumber> days
        = PersonalDays(date, months[std::size_t(m_month - 1)], dayCount);
    m_daysCaption->setText(TimelineText::DaysCaption.arg(m_year).arg(m_month));
    QStringList firsts;
    std::vector<QStringList> rest;
    for (int j = 1; j <= int(days.size()); ++j) {
        firsts.append(TimelineText::DayCell.arg(j));
        rest.push_back({ QString::number(*days[std::size_t(j - 1)].number),
            contentText(days[std::size_t(j - 1)]) });
    }
    fillRows(m_days, firsts, rest);
}

void TimelineWindow::copyImage()
{
    QApplication::clipboard()->setImage(m_view->image(devicePixelRatioF()));
}
