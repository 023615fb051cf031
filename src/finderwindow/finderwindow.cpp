#include "finderwindow.h"

#include "findertexts.h"

#include "chart/chartchoices.h"
#include "chart/chartdate.h"
#include "finder/finderexport.h"
#include "spelling/namespelling.h"
#include "state/groupdata.h"
#include "state/messagesink.h"
#include "store/filesystem.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "store/lastchoice.h"
#include "widgets/look.h"
#include "widgets/windowplace.h"
#include "wording/datewords.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum class Source { Typed, Dictionary };

QTableWidgetItem *textItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem *numberItem(std::int64_t number)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, qlonglong(number)); // sorts as a number
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

FinderWindow::FinderWindow(const QString &appDir, MessageSink &sink,
    DictionaryLoader loadDictionary, RecordSaver saveToRecord, QWidget *parent)
    : QMainWindow(parent)
    , m_appDir(appDir)
    , m_sink(sink)
    , m_loadDictionary(std::move(loadDictionary))
    , m_saveToRecord(std::move(saveToRecord))
{
    setWindowTitle(FinderText::WindowTitle);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(buildForm());
    m_table = new QTableWidget(0, int(FinderColumnTitles(true).size()));
    m_table->setHorizontalHeaderLabels(FinderColumnTitles(true));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->verticalHeader()->hide();
    // The spelling, the longest text, takes the width to spare; names and numbers keep theirs, so
    // that a number stands beside its title whichever of the date's columns are shown.
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Found names come in the order of their readings (アイ, アイコ, …) until a title is clicked.
    m_table->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    layout->addWidget(m_table, 1);
    m_status = new QLabel;
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    setCentralWidget(central);
    buildMenus();
    PlaceNewWindow(*this, QSize(860, 680));
}

QWidget *FinderWindow::buildForm()
{
    auto *form = new QWidget;
    auto *formLayout = new QFormLayout(form);
    m_family = new QLineEdit;
    m_family->setPlaceholderText(FinderText::FamilyPlaceholder);
    m_style = new QComboBox;
    for (SpellingStyle style : AllSpellingStyles)
        m_style->addItem(SpellingStyleCaption(style));
    // The style the main window spells names in.
    const auto style = SpellingStyleFromKey(ReadSpellingStyleKey(m_appDir));
    m_style->setCurrentIndex(int(std::find(AllSpellingStyles.begin(), AllSpellingStyles.end(),
                                     style.value_or(SpellingStyle::Passport))
        - AllSpellingStyles.begin()));
    auto *familyRow = new QHBoxLayout;
    familyRow->addWidget(m_family, 1);
    familyRow->addWidget(new QLabel(FinderText::StyleLabel));
    familyRow->addWidget(m_style);
    formLayout->addRow(FinderText::FamilyLabel, familyRow);

    m_source = new QComboBox;
    m_source->addItems({ FinderText::TypedSource, FinderText::DictionarySource });
    auto *fileButton = new QPushButton(FinderText::FileButton);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_source, 1);
    sourceRow->addWidget(fileButton);
    formLayout->addRow(FinderText::SourceLabel, sourceRow);

    m_candidates = new QPlainTextEdit;
    m_candidates->setPlaceholderText(FinderText::CandidatesPlaceholder);
    m_candidates->setMaximumHeight(90);
    m_candidates->setTabChangesFocus(true); // candidates are separated by blanks, commas, lines
    formLayout->addRow(m_candidates);

    m_filters = new QWidget;
    auto *filterRow = new QHBoxLayout(m_filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    m_startsWith = new QLineEdit;
    m_minKana = new QSpinBox;
    m_maxKana = new QSpinBox;
    for (QSpinBox *box : { m_minKana, m_maxKana }) {
        box->setRange(0, 20);
        box->setSpecialValueText(FinderText::KanaLengthAny);
    }
    m_kanji = new QLineEdit;
    filterRow->addWidget(new QLabel(FinderText::StartsWithLabel));
    filterRow->addWidget(m_startsWith);
    filterRow->addWidget(new QLabel(FinderText::KanaLengthLabel));
    filterRow->addWidget(m_minKana);
    filterRow->addWidget(new QLabel(QStringLiteral("〜")));
    filterRow->addWidget(m_maxKana);
    filterRow->addWidget(new QLabel(FinderText::KanjiLabel));
    filterRow->addWidget(m_kanji);
    m_filters->setVisible(false);
    formLayout->addRow(m_filters);

    m_birth = new QLineEdit;
    m_birth->setPlaceholderText(FinderText::BirthPlaceholder);
    formLayout->addRow(FinderText::BirthLabel, m_birth);

    auto *conditions = new QGroupBox(FinderText::ConditionsTitle);
    auto *grid = new QGridLayout(conditions);
    // The chart's groups, as the chart window last kept them (1, 2, 3 and 1 at first).
    const ChartChoices chart = ReadChartChoices(m_appDir);
    const std::array<int, FinderNameNumberCount + 1> defaults { chart.destinyGroup, chart.soulGroup,
        chart.personalityGroup, chart.dateGroup };
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        m_groups[i] = new QSpinBox;
        m_groups[i]->setRange(1, GroupCount);
        m_groups[i]->setValue(defaults[i]);
    }
    for (FinderNumber n : AllFinderNumbers) {
        const auto i = std::size_t(n);
        m_conditions[i] = new QLineEdit;
        grid->addWidget(new QLabel(FinderNumberCaption(n)), int(i), 0);
        grid->addWidget(m_conditions[i], int(i), 1);
        if (n == FinderNumber::Maturity)
            continue; // the life path's group counts both
        grid->addWidget(new QLabel(FinderText::GroupLabel), int(i), 2);
        grid->addWidget(groupBox(n), int(i), 3);
    }
    auto *findButton = new QPushButton(FinderText::FindButton);
    findButton->setDefault(true);
    grid->addWidget(findButton, FinderNumberCount - 1, 4);
    formLayout->addRow(conditions);

    connect(m_source, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool dictionary = index == int(Source::Dictionary);
        m_candidates->setVisible(!dictionary);
        m_filters->setVisible(dictionary);
    });
    connect(fileButton, &QPushButton::clicked, this, [this] {
        const QString path
            = QFileDialog::getOpenFileName(this, DialogTitle(FinderText::FileButton));
        if (!path.isEmpty())
            readCandidatesFile(path);
    });
    connect(findButton, &QPushButton::clicked, this, &FinderWindow::find);
    for (QLineEdit *box : m_conditions)
        connect(box, &QLineEdit::returnPressed, this, &FinderWindow::find);
    connect(m_family, &QLineEdit::returnPressed, this, &FinderWindow::find);
    return form;
}

void FinderWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(FinderText::FileMenu);
    QAction *exportCsv = file->addAction(FinderText::ExportEntry, this, [this] {
        const QString path
            = QFileDialog::getSaveFileName(this, DialogTitle(FinderText::ExportEntry),
                QStringLiteral("名付け候補.csv"), FinderText::CsvFilter);
        if (!path.isEmpty())
            exportCsvTo(path);
    });
    exportCsv->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *save = file->addAction(FinderText::SaveEntry, this, &FinderWindow::saveChosen);
    save->setShortcut(QKeySequence::Save);
    file->addSeparator();
    QAction *close = file->addAction(FinderText::CloseEntry, this, &QWidget::close);
    close->setShortcut(QKeySequence::Close);

    QMenu *edit = menuBar()->addMenu(FinderText::EditMenu);
    QAction *search = edit->addAction(FinderText::FindButton, this, &FinderWindow::find);
    search->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) });
    QAction *copy = edit->addAction(FinderText::CopyEntry, this, &FinderWindow::copyRows);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies the table's rows when the table has the focus; a text box keeps its own.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_table->addAction(copy);
}

const NameDictionary *FinderWindow::dictionary(QString &problem)
{
    if (!m_dictionaryRead) {
        m_dictionaryRead = true;
        m_dictionary = m_loadDictionary(m_dictionaryPath);
    }
    if (!m_dictionary)
        problem = FinderText::NoDictionary.arg(m_dictionaryPath);
    return m_dictionary.get();
}

bool FinderWindow::find()
{
    FinderConditions conditions;
    for (FinderNumber n : AllFinderNumbers) {
        const QString text = m_conditions.at(std::size_t(n))->text();
        const auto numbers = ParseNumberSet(text);
        if (!numbers) {
            setStatus(FinderText::BadNumbers.arg(FinderNumberCaption(n), text));
            return false;
        }
        conditions.at(std::size_t(n)) = *numbers;
    }
    const ParsedDate birth = ParseChartDate(m_birth->text());
    if (birth.fault != DateFault::None) {
        setStatus(DateProblemText(birth));
        return false;
    }
    for (FinderNumber n : { FinderNumber::LifePath, FinderNumber::Maturity }) {
        if (!birth.date && !conditions.at(std::size_t(n)).empty()) {
            setStatus(FinderText::NeedsBirth.arg(FinderNumberCaption(n)));
            return false;
        }
    }
    std::array<GroupData, FinderNameNumberCount> groups;
    std::array<int, FinderNameNumberCount + 1> groupNumbers {};
    const QString folder = WithTrailingSeparator(m_appDir);
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        groupNumbers[i] = m_groups[i]->value();
    for (std::size_t i = 0; i < groups.size(); ++i)
        groups[i] = LoadGroup(folder, groupNumbers[i], LoadRules::Calculation);
    std::optional<FinderBirth> finderBirth;
    if (birth.date) {
        finderBirth = FinderBirth { *birth.date,
            LoadGroup(folder, groupNumbers[FinderNameNumberCount], LoadRules::Calculation),
            ReadChartChoices(m_appDir).methods.lifePath };
    }
    // Nothing longer than a name is spelled: a pasted text cannot make the search run away.
    if (m_family->text().trimmed().size() > NameLengthLimit) {
        setStatus(FinderText::FamilyTooLong.arg(NameLengthLimit));
        return false;
    }
    const bool fromDictionary = m_source->currentIndex() == int(Source::Dictionary);
    QList<FinderCandidate> candidates;
    if (!fromDictionary)
        candidates = CandidatesFromText(m_candidates->toPlainText());
    const auto overlong = std::find_if(candidates.cbegin(), candidates.cend(),
        [](const FinderCandidate &c) { return c.written.size() > NameLengthLimit; });
    if (overlong != candidates.cend()) {
        setStatus(
            FinderText::CandidateTooLong.arg(overlong->written.left(10)).arg(NameLengthLimit));
        return false;
    }
    QString dictionaryProblem;
    const bool kanji = HoldsKanji(m_family->text())
        || std::any_of(candidates.cbegin(), candidates.cend(),
            [](const FinderCandidate &c) { return HoldsKanji(c.written); });
    const NameDictionary *names
        = fromDictionary || kanji ? dictionary(dictionaryProblem) : m_dictionary.get();
    if (fromDictionary) {
        if (!names) {
            setStatus(dictionaryProblem);
            return false;
        }
        const ReadingFilter filter { m_startsWith->text().trimmed(), m_minKana->value(),
            m_maxKana->value(), m_kanji->text().trimmed() };
        candidates = GivenNameCandidates(*names, filter);
    }
    if (candidates.isEmpty()) {
        setStatus(FinderText::NoCandidates);
        return false;
    }
    const NameFinder finder(
        groups, AllSpellingStyles.at(std::size_t(m_style->currentIndex())), names, finderBirth);
    const FinderResult result = finder.find(m_family->text(), candidates, conditions);
    if (result.problem != FinderProblem::None) {
        const QString &text = result.problem == FinderProblem::FamilyNotAName
            ? FinderText::FamilyNotAName
            : FinderText::FamilyUnread;
        setStatus(text.arg(result.problemPart) + u'\n' + dictionaryProblem);
        return false;
    }
    m_rows = result.rows;
    m_searchedFamily = m_family->text().trimmed();
    m_searchedFamilySpelling = result.familySpelling;
    m_searchedStyle = AllSpellingStyles.at(std::size_t(m_style->currentIndex()));
    m_searchedGroups = groupNumbers;
    m_searchedBirth = birth.date.value_or(QDate());
    showRows();
    QStringList lines { FinderText::Found.arg(m_rows.size()).arg(result.spellingsCounted) };
    if (!result.unread.isEmpty())
        lines.append(FinderText::Unread.arg(result.unread.join(QStringLiteral("、"))));
    if (!result.notNames.isEmpty())
        lines.append(FinderText::NotNames.arg(result.notNames.join(QStringLiteral("、"))));
    if (!dictionaryProblem.isEmpty())
        lines.append(dictionaryProblem);
    setStatus(lines.join(u'\n'));
    return true;
}

void FinderWindow::showRows()
{
    m_table->setSortingEnabled(false);
    m_table->clearContents();
    m_table->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const FinderRow &row = m_rows[r];
        QTableWidgetItem *written = textItem(row.written);
        written->setData(Qt::UserRole, r);
        m_table->setItem(r, 0, written);
        m_table->setItem(r, 1, textItem(row.reading));
        m_table->setItem(r, 2, textItem(row.fullName));
        for (int n = 0; n < FinderNumberCount; ++n)
            m_table->setItem(r, 3 + n, numberItem(row.numbers[std::size_t(n)]));
    }
    m_table->setSortingEnabled(true);
    for (FinderNumber n : { FinderNumber::LifePath, FinderNumber::Maturity })
        m_table->setColumnHidden(3 + int(n), !m_searchedBirth.isValid());
    m_table->resizeColumnsToContents();
}

QList<FinderRow> FinderWindow::chosenRows() const
{
    QList<FinderRow> rows;
    const bool any = m_table->selectionModel()->hasSelection();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (any && !m_table->selectionModel()->isRowSelected(r, QModelIndex()))
            continue;
        const int index = m_table->item(r, 0)->data(Qt::UserRole).toInt();
        rows.append(m_rows.at(index));
    }
    return rows;
}

void FinderWindow::copyRows()
{
    QApplication::clipboard()->setText(FinderRowsText(chosenRows(), m_searchedBirth.isValid()));
}

bool FinderWindow::exportCsvTo(const QString &path)
{
    const QList<FinderRow> rows = chosenRows();
    QSaveFile file(path);
    // The names a client weighs are theirs alone: the file is the user's only.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(FinderRowsCsv(rows, m_searchedBirth.isValid())) < 0 || !file.commit()) {
        m_sink.ShowMessage(FinderText::CannotWrite.arg(path, file.errorString()), MessageTitle);
        return false;
    }
    setStatus(FinderText::Written.arg(rows.size()).arg(path));
    return true;
}

bool FinderWindow::saveChosen()
{
    if (!m_table->selectionModel()->hasSelection()) {
        setStatus(FinderText::NothingChosen);
        return false;
    }
    const QList<FinderRow> rows = chosenRows();
    StoredReading reading;
    reading.kind = FinderReadingKind;
    reading.summary = FinderReadingSummary(m_searchedFamily, rows, m_searchedBirth.isValid());
    reading.content
        = FinderReadingContent(m_searchedFamily, m_searchedGroups, m_searchedBirth, rows);
    m_saveToRecord(m_searchedFamily, m_searchedFamilySpelling, m_searchedStyle, reading);
    return true;
}

bool FinderWindow::readCandidatesFile(const QString &path)
{
    QString message;
    const QList<FinderCandidate> candidates = CandidatesFromFile(path, message);
    if (!message.isEmpty()) {
        setStatus(message);
        return false;
    }
    QStringList names;
    for (const FinderCandidate &candidate : candidates)
        names.append(candidate.written);
    m_candidates->setPlainText(names.join(u'\n'));
    m_source->setCurrentIndex(int(Source::Typed));
    return true;
}

QSpinBox *FinderWindow::groupBox(FinderNumber n) const
{
    return m_groups.at(std::min(std::size_t(n), std::size_t(FinderNameNumberCount)));
}

QString FinderWindow::status() const
{
    return m_status->text();
}

void FinderWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}
