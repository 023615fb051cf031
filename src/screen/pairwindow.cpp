#include "pairwindow.h"

#include "pairtexts.h"
#include "sheetwindow.h"

#include "chart/chartchoices.h"
#include "chart/chartdate.h"
#include "pair/pairchoices.h"
#include "sheet/pairsheet.h"
#include "spelling/namespelling.h"
#include "store/filesystem.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "widgets/tablerows.h"
#include "widgets/windowplace.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int MeaningColumn = 4; // the last: the relation's meaning

QString numberText(std::optional<std::int64_t> number)
{
    return number ? QString::number(*number) : QStringLiteral("－");
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

PairWindow::PairWindow(const QString &appDir, MessageSink &sink, PersonList persons,
    QWidget *parent, NameSpeller spell)
    : QMainWindow(parent)
    , m_appDir(appDir)
    , m_sink(sink)
    , m_persons(std::move(persons))
    , m_spell(std::move(spell))
{
    setWindowTitle(PairText::WindowTitle);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *persons2 = new QHBoxLayout;
    persons2->addWidget(buildPerson(0));
    persons2->addWidget(buildPerson(1));
    layout->addLayout(persons2);
    layout->addWidget(buildChoices());
    m_pairLabel = new QLabel;
    QFont big = m_pairLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_pairLabel->setFont(big);
    layout->addWidget(m_pairLabel);
    m_meaning = new QLabel;
    m_meaning->setWordWrap(true);
    m_meaning->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_meaning);
    m_table = new QTableWidget(int(PairComparedKinds.size()), MeaningColumn + 1);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(true);
    m_table->setTextElideMode(Qt::ElideNone);
    // A meaning wraps within its column: the rows grow whenever the columns' widths change.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &PairWindow::fitRows);
    layout->addWidget(m_table, 1);
    setCentralWidget(central);
    buildMenus();
    PlaceNewWindow(*this, QSize(760, 620));
    recalculate();
}

QWidget *PairWindow::buildPerson(int person)
{
    auto *box = new QGroupBox(person == 0 ? PairText::FirstCaption : PairText::SecondCaption);
    auto *form = new QFormLayout(box);
    const auto p = std::size_t(person);
    m_names[p] = new QLineEdit;
    m_births[p] = new QLineEdit;
    m_births[p]->setPlaceholderText(PairText::BirthPlaceholder);
    m_fromRecords[p] = new QPushButton(PairText::FromRecordsButton);
    form->addRow(PairText::NameLabel, m_names[p]);
    m_nameNotes[p] = new QLabel;
    m_nameNotes[p]->setTextFormat(Qt::PlainText);
    m_nameNotes[p]->setStyleSheet(QStringLiteral("color: #a01818;"));
    m_nameNotes[p]->hide();
    form->addRow(QString(), m_nameNotes[p]);
    form->addRow(PairText::BirthLabel, m_births[p]);
    form->addRow(m_fromRecords[p]);
    connect(m_names[p], &QLineEdit::textChanged, this, &PairWindow::recalculate);
    connect(m_births[p], &QLineEdit::textChanged, this, &PairWindow::recalculate);
    connect(m_fromRecords[p], &QPushButton::clicked, this, [this, person] {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QList<Person> persons = m_persons ? m_persons() : QList<Person>();
        if (persons.isEmpty())
            menu->addAction(PairText::NoPersons)->setEnabled(false);
        for (const Person &from : persons) {
            QString line = from.name;
            if (from.birthDate.isValid())
                line += QStringLiteral("　") + from.birthDate.toString(Qt::ISODate);
            menu->addAction(line, this, [this, person, from] { takePerson(person, from); });
        }
        QPushButton *button = m_fromRecords.at(std::size_t(person));
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    return box;
}

QWidget *PairWindow::buildChoices()
{
    auto *box = new QGroupBox(PairText::GroupsCaption);
    auto *grid = new QGridLayout(box);
    const ChartChoices choices = ReadChartChoices(m_appDir);
    m_methods = choices.methods;
    const std::array<std::pair<QString, int>, 4> roles { {
        { PairText::DestinyGroupLabel, choices.destinyGroup },
        { PairText::SoulGroupLabel, choices.soulGroup },
        { PairText::PersonalityGroupLabel, choices.personalityGroup },
        { PairText::DateGroupLabel, choices.dateGroup },
    } };
    for (std::size_t r = 0; r < roles.size(); ++r) {
        m_groups[r] = new QSpinBox;
        m_groups[r]->setRange(1, GroupCount);
        m_groups[r]->setValue(roles[r].second);
        grid->addWidget(new QLabel(roles[r].first), int(r / 2), int(r % 2) * 2);
        grid->addWidget(m_groups[r], int(r / 2), int(r % 2) * 2 + 1);
        connect(m_groups[r], &QSpinBox::valueChanged, this, &PairWindow::recalculate);
    }
    const PairChoices kept = ReadPairChoices(m_appDir);
    const auto itemBox = [](int value) {
        auto *item = new QSpinBox;
        item->setRange(0, GroupData::ItemCount);
        item->setSpecialValueText(PairText::FirstMeaningItem);
        item->setValue(value);
        return item;
    };
    m_item = itemBox(kept.pairItem);
    grid->addWidget(new QLabel(PairText::ItemLabel), 2, 0);
    grid->addWidget(m_item, 2, 1);
    m_relationGroup = new QSpinBox;
    m_relationGroup->setRange(0, GroupCount);
    m_relationGroup->setSpecialValueText(PairText::NoRelationGroup);
    m_relationGroup->setValue(kept.relationGroup);
    m_relationGroup->setToolTip(PairText::RelationGroupTip);
    auto *relationGroupLabel = new QLabel(PairText::RelationGroupLabel);
    relationGroupLabel->setToolTip(PairText::RelationGroupTip);
    grid->addWidget(relationGroupLabel, 3, 0);
    grid->addWidget(m_relationGroup, 3, 1);
    m_relationItem = itemBox(kept.relationItem);
    grid->addWidget(new QLabel(PairText::RelationItemLabel), 3, 2);
    grid->addWidget(m_relationItem, 3, 3);
    for (QSpinBox *choice : { m_item, m_relationGroup, m_relationItem }) {
        connect(choice, &QSpinBox::valueChanged, this, &PairWindow::keepChoices);
        connect(choice, &QSpinBox::valueChanged, this, &PairWindow::recalculate);
    }
    return box;
}

void PairWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(PairText::FileMenu);
    QAction *print = file->addAction(PairText::PrintAction, this, &PairWindow::PrintPair);
    print->setShortcut(QKeySequence::Print);
    QAction *save = file->addAction(PairText::SaveToRecordsAction);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &PairWindow::saveToRecordsRequested);
    file->addSeparator();
    QAction *close = file->addAction(PairText::CloseAction, this, &QWidget::close);
    close->setShortcuts({ QKeySequence::Close, QKeySequence(Qt::Key_Escape) });
}

const GroupData &PairWindow::group(int number)
{
    auto it = m_loaded.find(number);
    if (it == m_loaded.end()) {
        it = m_loaded
                 .emplace(number,
                     LoadGroup(WithTrailingSeparator(m_appDir), number, LoadRules::Calculation))
                 .first;
    }
    return it->second;
}

ChartGroups PairWindow::chartGroups()
{
    return { &group(m_groups[0]->value()), &group(m_groups[1]->value()),
        &group(m_groups[2]->value()), &group(m_groups[3]->value()) };
}

void PairWindow::fitRows()
{
    FitRowsToWrappedText(*m_table, MeaningColumn);
}

PairMeanings PairWindow::meanings()
{
    PairMeanings meanings;
    meanings.pairItem = m_item->value();
    if (m_relationGroup->value() != 0)
        meanings.relationGroup = &group(m_relationGroup->value());
    meanings.relationItem = m_relationItem->value();
    return meanings;
}

void PairWindow::keepChoices()
{
    KeepPairChoices(
        m_appDir, { m_item->value(), m_relationGroup->value(), m_relationItem->value() });
}

void PairWindow::reload()
{
    m_loaded.clear();
    m_methods = ReadChartChoices(m_appDir).methods; // as the chart window last kept them
    recalculate();
}

void PairWindow::takePerson(int person, const Person &from)
{
    const auto p = std::size_t(person);
    m_names[p]->setText(from.name);
    m_births[p]->setText(
        from.birthDate.isValid() ? from.birthDate.toString(Qt::ISODate) : QString());
}

void PairWindow::recalculate()
{
    if (!m_table || !m_relationItem)
        return; // still being built
    std::array<ChartInput, 2> inputs;
    for (std::size_t p = 0; p < inputs.size(); ++p) {
        // A text far longer than a name is not spelled or counted.
        const bool tooLong = m_names[p]->text().size() > NameLengthLimit;
        inputs[p].name = tooLong ? QString() : m_names[p]->text();
        m_nameNotes[p]->setText(tooLong ? PairText::NameTooLong.arg(NameLengthLimit) : QString());
        m_nameNotes[p]->setVisible(tooLong);
        inputs[p].birth = ParseChartDate(m_births[p]->text()).date;
        inputs[p].methods = m_methods;
        inputs[p].spell = m_spell;
    }
    m_pair = MakePair(inputs[0], inputs[1], chartGroups());
    showPersons();
}

void PairWindow::showPersons()
{
    m_table->setHorizontalHeaderLabels({ PairText::NumberColumn,
        m_names[0]->text().isEmpty() ? PairText::FirstCaption : m_names[0]->text(),
        m_names[1]->text().isEmpty() ? PairText::SecondCaption : m_names[1]->text(),
        PairText::RelationColumn, PairText::RelationMeaningColumn });
    const PairMeanings chosen = meanings();
    for (std::size_t k = 0; k < PairComparedKinds.size(); ++k) {
        const ChartNumberKind kind = PairComparedKinds[k];
        const int row = int(k);
        m_table->setItem(row, 0, cell(ChartTitleOf(kind)));
        m_table->setItem(row, 1, cell(numberText(ChartNumberOf(m_pair.first, kind))));
        m_table->setItem(row, 2, cell(numberText(ChartNumberOf(m_pair.second, kind))));
        m_table->setItem(row, 3,
            cell(m_pair.relations[k] ? PairRelationCaption(*m_pair.relations[k])
                                     : QStringLiteral("－")));
        QString meaning;
        if (m_pair.relations[k] && chosen.relationGroup) {
            meaning = WithLineFeeds(RelationMeaningOf(*chosen.relationGroup, chosen.relationItem,
                                        kind, *m_pair.relations[k])
                                        .text)
                          .trimmed();
        }
        m_table->setItem(row, MeaningColumn, cell(meaning));
        m_table->item(row, MeaningColumn)->setToolTip(meaning);
    }
    for (int column = 0; column < MeaningColumn;
         ++column) // the meaning column takes the rest and wraps
        m_table->resizeColumnToContents(column);
    fitRows();
    if (!m_pair.pair.number) {
        m_pairLabel->setText(PairText::NoPair);
        m_meaning->clear();
        return;
    }
    m_pairLabel->setText(PairText::PairCaption + QStringLiteral("　")
        + QString::number(*m_pair.pair.number) + QStringLiteral("　（") + WorkingText(m_pair.pair)
        + u'）');
    const GroupData &dateGroup = group(m_groups[3]->value());
    const int item = ShownItem(dateGroup, m_item->value(), *m_pair.pair.number);
    m_meaning->setText(WithLineFeeds(MeaningOf(dateGroup, item, *m_pair.pair.number)).trimmed());
}

QString PairWindow::pairText() const
{
    return m_pairLabel->text();
}

QString PairWindow::meaningText() const
{
    return m_meaning->text();
}

Reading PairWindow::pairSheet()
{
    return MakePairSheet(m_pair, chartGroups(), meanings(), QDate::currentDate());
}

SheetWindow *PairWindow::PrintPair()
{
    auto *window = new SheetWindow(pairSheet(), m_sink, this);
    window->show();
    return window;
}
