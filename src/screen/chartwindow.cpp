#include "chartwindow.h"

#include "charttexts.h"
#include "sheetwindow.h"

#include "chart/chartdate.h"
#include "sheet/chartsheet.h"
#include "sheet/forecastsheet.h"
#include "spelling/namespelling.h"
#include "store/filesystem.h"
#include "store/grouprecords.h"
#include "timelinewindow/birthgridview.h"
#include "timelinewindow/timelinetexts.h"
#include "timelinewindow/timelinewindow.h"
#include "widgets/look.h"
#include "widgets/tablerows.h"
#include "widgets/windowplace.h"
#include "wording/datewords.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int ContentColumn = 2; // working and meaning

constexpr std::array<ChartWindow::GroupRole, ChartWindow::GroupRoleCount> GroupRoles {
    ChartWindow::GroupRole::Destiny, ChartWindow::GroupRole::Soul,
    ChartWindow::GroupRole::Personality, ChartWindow::GroupRole::Date
};

// The group box whose group gives a number its meanings.
ChartWindow::GroupRole RoleOf(ChartNumberKind kind)
{
    switch (kind) {
    case ChartNumberKind::Destiny:
    case ChartNumberKind::Missing:
    case ChartNumberKind::Most:
        return ChartWindow::GroupRole::Destiny;
    case ChartNumberKind::Soul:
        return ChartWindow::GroupRole::Soul;
    case ChartNumberKind::Personality:
        return ChartWindow::GroupRole::Personality;
    case ChartNumberKind::LifePath:
    case ChartNumberKind::Birthday:
    case ChartNumberKind::Maturity:
    case ChartNumberKind::PersonalYear:
        break;
    }
    return ChartWindow::GroupRole::Date;
}

QString GroupRoleLabel(ChartWindow::GroupRole role)
{
    switch (role) {
    case ChartWindow::GroupRole::Destiny:
        return ChartText::DestinyGroupLabel;
    case ChartWindow::GroupRole::Soul:
        return ChartText::SoulGroupLabel;
    case ChartWindow::GroupRole::Personality:
        return ChartText::PersonalityGroupLabel;
    case ChartWindow::GroupRole::Date:
        break;
    }
    return ChartText::DateGroupLabel;
}

QString OneLine(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
}

} // namespace

ChartWindow::ChartWindow(
    const QString &appDir, MessageSink &sink, QWidget *parent, NameSpeller spell)
    : QMainWindow(parent, Qt::Window)
    , m_appDir(appDir)
    , m_sink(sink)
    , m_spell(std::move(spell))
{
    setObjectName(QStringLiteral("chartWindow"));
    SetExactWindowTitle(*this, ChartText::WindowTitle);
    buildMenus();
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    // The fields, choices and grid scroll on a screen lower than they are, instead of being
    // pressed together.
    auto *leftScroll = new QScrollArea(splitter);
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setFocusPolicy(Qt::NoFocus); // the first key goes to the name, as before
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *left = new QWidget(leftScroll);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(buildFields());
    leftLayout->addWidget(buildChoices());
    m_birthGrid = new BirthGridView(left);
    leftLayout->addWidget(new QLabel(TimelineText::GridCaption, left));
    leftLayout->addWidget(m_birthGrid);
    leftLayout->addStretch(1);
    m_numbers = new QTableWidget(0, 3, splitter);
    m_numbers->setObjectName(QStringLiteral("numbersTable"));
    m_numbers->setHorizontalHeaderLabels(
        { ChartText::NumberColumn, ChartText::ValueColumn, ChartText::ContentColumn });
    m_numbers->verticalHeader()->hide();
    m_numbers->horizontalHeader()->setStretchLastSection(true);
    m_numbers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_numbers->setWordWrap(true);
    // The rows fit their wrapped texts again when the content column gets another width (the
    // window resized, the splitter moved, the window laid out on its screen).
    connect(m_numbers->horizontalHeader(), &QHeaderView::sectionResized, m_numbers,
        [this](int section) {
            if (section == ContentColumn)
                FitRowsToWrappedText(*m_numbers, ContentColumn);
        });
    leftScroll->setWidget(left);
    leftScroll->setMinimumWidth(
        left->sizeHint().width() + leftScroll->verticalScrollBar()->sizeHint().width());
    splitter->addWidget(leftScroll);
    splitter->addWidget(m_numbers);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    // Room for the fields and the numbers side by side, within the screen.
    PlaceNewWindow(*this, QSize(1100, 720));

    m_filling = true;
    fillGroupBoxes({}); // named by reload()
    applyChoices(ReadChartChoices(m_appDir));
    m_filling = false;
}

void ChartWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(ChartText::FileMenu);
    QAction *print = file->addAction(ChartText::PrintAction);
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &ChartWindow::PrintChart);
    QAction *save = file->addAction(ChartText::SaveToRecordsAction);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &ChartWindow::saveToRecordsRequested);
    QAction *timeline = file->addAction(TimelineText::OpenEntry);
    timeline->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(timeline, &QAction::triggered, this, &ChartWindow::openTimeline);
    file->addSeparator();
    QAction *close = file->addAction(ChartText::CloseAction);
    close->setShortcuts({ QKeySequence::Close, QKeySequence(Qt::Key_Escape) });
    connect(close, &QAction::triggered, this, &QWidget::close);
}

QWidget *ChartWindow::buildFields()
{
    auto *box = new QGroupBox(ChartText::PersonCaption, this);
    auto *form = new QFormLayout(box);
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("nameBox"));
    m_birth = new QLineEdit(box);
    m_birth->setObjectName(QStringLiteral("birthBox"));
    m_birth->setPlaceholderText(ChartText::BirthPlaceholder);
    m_dateNote = new QLabel(box);
    m_dateNote->setTextFormat(Qt::PlainText);
    m_nameNote = new QLabel(box);
    m_nameNote->setTextFormat(Qt::PlainText);
    m_nameNote->setStyleSheet(QStringLiteral("color: #a01818;"));
    m_nameNote->hide();
    m_currentName = new QLineEdit(box);
    m_currentName->setObjectName(QStringLiteral("currentNameBox"));
    m_currentName->setPlaceholderText(ChartText::CurrentNamePlaceholder);
    m_year = new QSpinBox(box);
    m_year->setObjectName(QStringLiteral("yearBox"));
    m_year->setRange(1, 9999);
    m_year->setValue(QDate::currentDate().year());
    m_lifePathMethod = new QComboBox(box);
    m_lifePathMethod->addItems({ ChartText::LifePathAllDigits, ChartText::LifePathParts });
    m_nameMethod = new QComboBox(box);
    m_nameMethod->addItems({ ChartText::NameWhole, ChartText::NameParts });
    const auto labelled = [form, box](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, box);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    labelled(ChartText::NameLabel, m_name);
    form->addRow(QString(), m_nameNote);
    labelled(ChartText::BirthLabel, m_birth);
    form->addRow(QString(), m_dateNote);
    labelled(ChartText::CurrentNameLabel, m_currentName);
    labelled(ChartText::YearLabel, m_year);
    labelled(ChartText::LifePathMethodLabel, m_lifePathMethod);
    labelled(ChartText::NameMethodLabel, m_nameMethod);
    for (QLineEdit *edit : { m_name, m_birth, m_currentName })
        connect(edit, &QLineEdit::textChanged, this, &ChartWindow::recalculate);
    connect(m_year, &QSpinBox::valueChanged, this, &ChartWindow::recalculate);
    for (QComboBox *method : { m_lifePathMethod, m_nameMethod })
        connect(method, &QComboBox::currentIndexChanged, this, &ChartWindow::choicesChanged);
    return box;
}

QWidget *ChartWindow::buildChoices()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *groups = new QGroupBox(ChartText::GroupCaption, box);
    auto *groupForm = new QFormLayout(groups);
    for (const GroupRole role : GroupRoles) {
        auto *combo = new QComboBox(groups);
        m_groupBoxes[std::size_t(role)] = combo;
        groupForm->addRow(GroupRoleLabel(role), combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (m_filling)
                return;
            m_filling = true;
            fillItemBoxes();
            m_filling = false;
            choicesChanged();
        });
    }
    auto *items = new QGroupBox(ChartText::ItemCaption, box);
    auto *itemForm = new QFormLayout(items);
    for (const ChartNumberKind kind : AllChartNumberKinds) {
        auto *combo = new QComboBox(items);
        m_itemBoxes[std::size_t(kind)] = combo;
        itemForm->addRow(ChartTitleOf(kind), combo);
        connect(combo, &QComboBox::currentIndexChanged, this, &ChartWindow::choicesChanged);
    }
    layout->addWidget(groups);
    layout->addWidget(items);
    return box;
}

void ChartWindow::fillGroupBoxes(const std::array<QString, GroupCount> &groupNames)
{
    for (QComboBox *combo : m_groupBoxes) {
        const int chosen = combo->currentIndex();
        combo->clear();
        for (int number = 1; number <= GroupCount; ++number) {
            const QString name = OneLine(groupNames[std::size_t(number - 1)]);
            combo->addItem(QStringLiteral("%1 %2").arg(number).arg(
                               name.isEmpty() ? ChartText::UnnamedGroup : name),
                number);
        }
        combo->setCurrentIndex(std::max(chosen, 0));
    }
}

// The item boxes name the items of the group each number follows.
void ChartWindow::fillItemBoxes()
{
    for (const ChartNumberKind kind : AllChartNumberKinds) {
        QComboBox *combo = itemBox(kind);
        const int chosen = std::max(combo->currentIndex(), 0);
        const GroupData &followed = group(groupBox(RoleOf(kind))->currentData().toInt());
        combo->clear();
        combo->addItem(ChartText::FirstItemWithMeaning, 0);
        for (int item = 1; item <= GroupData::ItemCount; ++item) {
            const QString name = OneLine(followed.itemName(item));
            combo->addItem(name.isEmpty() ? ChartText::UnnamedItem.arg(item) : name, item);
        }
        combo->setCurrentIndex(chosen);
    }
}

void ChartWindow::applyChoices(const ChartChoices &choices)
{
    groupBox(GroupRole::Destiny)->setCurrentIndex(choices.destinyGroup - 1);
    groupBox(GroupRole::Soul)->setCurrentIndex(choices.soulGroup - 1);
    groupBox(GroupRole::Personality)->setCurrentIndex(choices.personalityGroup - 1);
    groupBox(GroupRole::Date)->setCurrentIndex(choices.dateGroup - 1);
    fillItemBoxes();
    for (const ChartNumberKind kind : AllChartNumberKinds)
        itemBox(kind)->setCurrentIndex(choices.items[std::size_t(kind)]);
    m_lifePathMethod->setCurrentIndex(choices.methods.lifePath == LifePathMethod::Parts ? 1 : 0);
    m_nameMethod->setCurrentIndex(choices.methods.name == NameMethod::Parts ? 1 : 0);
}

ChartChoices ChartWindow::choices() const
{
    ChartChoices choices;
    choices.destinyGroup = groupBox(GroupRole::Destiny)->currentData().toInt();
    choices.soulGroup = groupBox(GroupRole::Soul)->currentData().toInt();
    choices.personalityGroup = groupBox(GroupRole::Personality)->currentData().toInt();
    choices.dateGroup = groupBox(GroupRole::Date)->currentData().toInt();
    for (const ChartNumberKind kind : AllChartNumberKinds)
        choices.items[std::size_t(kind)] = itemBox(kind)->currentData().toInt();
    choices.methods.lifePath
        = m_lifePathMethod->currentIndex() == 1 ? LifePathMethod::Parts : LifePathMethod::AllDigits;
    choices.methods.name
        = m_nameMethod->currentIndex() == 1 ? NameMethod::Parts : NameMethod::WholeName;
    return choices;
}

void ChartWindow::reload(const std::array<QString, GroupCount> &groupNames)
{
    m_groups.clear();
    m_filling = true;
    fillGroupBoxes(groupNames);
    fillItemBoxes();
    m_filling = false;
    recalculate();
}

void ChartWindow::setName(const QString &name)
{
    // A name typed in the main window's box keeps its line breaks as CR LF; one line here.
    m_name->setText(QString(name).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

const GroupData &ChartWindow::group(int number)
{
    const auto found = m_groups.find(number);
    if (found != m_groups.end())
        return found->second;
    return m_groups[number]
        = LoadGroup(WithTrailingSeparator(m_appDir), number, LoadRules::Calculation);
}

ChartGroups ChartWindow::chartGroups()
{
    const ChartChoices chosen = choices();
    return { &group(chosen.destinyGroup), &group(chosen.soulGroup), &group(chosen.personalityGroup),
        &group(chosen.dateGroup) };
}

void ChartWindow::choicesChanged()
{
    if (m_filling)
        return;
    KeepChartChoices(m_appDir, choices());
    recalculate();
}

void ChartWindow::recalculate()
{
    if (m_filling)
        return;
    const ParsedDate date = ParseChartDate(m_birth->text());
    if (date.date) {
        const QString japanese = JapaneseDateText(*date.date);
        m_dateNote->setText(WesternDateText(*date.date)
            + (japanese.isEmpty() ? QString() : QStringLiteral("（%1）").arg(japanese)));
        m_dateNote->setStyleSheet(QString());
    } else {
        m_dateNote->setText(DateProblemText(date));
        m_dateNote->setStyleSheet(QStringLiteral("color: #a01818;"));
    }
    // A text far longer than a name is not spelled or counted: nothing typed or pasted into a
    // name box can make the window slow.
    bool tooLong = false;
    const auto counted = [&tooLong](const QLineEdit *box) {
        if (box->text().size() <= NameLengthLimit)
            return box->text();
        tooLong = true;
        return QString();
    };
    ChartInput input;
    input.name = counted(m_name);
    input.currentName = counted(m_currentName);
    m_nameNote->setText(tooLong ? ChartText::NameTooLong.arg(NameLengthLimit) : QString());
    m_nameNote->setVisible(tooLong);
    input.birth = date.date;
    input.year = m_year->value();
    input.methods = choices().methods;
    input.spell = m_spell;
    m_chart = MakeChart(input, chartGroups());
    showNumbers();
    m_birthGrid->setCounts(m_chart.birth ? std::optional(BirthGrid(*m_chart.birth)) : std::nullopt,
        m_chart.name.digitCounts);
    // An open timeline follows the chart; a hidden one is brought up to date when it opens again.
    if (m_timeline && m_timeline->isVisible())
        m_timeline->setChart(m_chart, chartGroups(), QDate::currentDate());
}

// The rows are the chart sheet's numbers, so that the window and the paper say the same.
void ChartWindow::showNumbers()
{
    const Reading sheet
        = MakeChartSheet(m_chart, chartGroups(), choices().items, QDate::currentDate());
    m_numbers->setRowCount(int(sheet.items.size()));
    for (int row = 0; row < int(sheet.items.size()); ++row) {
        const ReadingItem &item = sheet.items[std::size_t(row)];
        const qsizetype split = item.name.lastIndexOf(u'　');
        const QStringList cells { item.name.left(split), item.name.mid(split + 1), item.meaning };
        for (int column = 0; column < 3; ++column) {
            auto *cell = new QTableWidgetItem(cells[column]);
            if (column == 1)
                cell->setTextAlignment(Qt::AlignCenter);
            m_numbers->setItem(row, column, cell);
        }
    }
    m_numbers->resizeColumnToContents(0);
    m_numbers->resizeColumnToContents(1);
    FitRowsToWrappedText(*m_numbers, ContentColumn);
}

Reading ChartWindow::chartSheet()
{
    return MakeChartSheet(m_chart, chartGroups(), choices().items, QDate::currentDate());
}

SheetWindow *ChartWindow::PrintChart()
{
    auto *window = new SheetWindow(chartSheet(), m_sink, this);
    window->show();
    return window;
}

TimelineWindow *ChartWindow::openTimeline()
{
    if (!m_timeline) {
        m_timeline = new TimelineWindow(this);
        connect(m_timeline, &TimelineWindow::printRequested, this, &ChartWindow::printForecast);
    }
    if (!m_timeline->isVisible())
        m_timeline->setChart(m_chart, chartGroups(), QDate::currentDate());
    m_timeline->show();
    m_timeline->raise();
    m_timeline->activateWindow();
    return m_timeline;
}

TimelineWindow *ChartWindow::timelineWindow() const
{
    return m_timeline;
}

SheetWindow *ChartWindow::printForecast()
{
    if (!m_timeline)
        return nullptr;
    const ForecastSheet forecast
        = MakeForecastSheet(m_timeline->chart(), m_timeline->groups(), m_timeline->chosenYear(),
            m_timeline->span(), m_timeline->chosenItem(), QDate::currentDate());
    auto *window
        = new SheetWindow(forecast.reading, m_sink, m_timeline, ForecastFigure(forecast.picture));
    window->show();
    return window;
}
