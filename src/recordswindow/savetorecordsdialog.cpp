#include "savetorecordsdialog.h"

#include "recordstexts.h"
#include "recordswindow.h"

#include "chart/chartdate.h"
#include "records/recordsdatabase.h"
#include "records/searchtext.h"
#include "wording/datewords.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString &fieldLabel(SaveField field)
{
    switch (field) {
    case SaveField::Name:
        return RecordsText::NameLabel;
    case SaveField::CurrentName:
        return RecordsText::CurrentNameLabel;
    case SaveField::Reading:
        return RecordsText::ReadingLabel;
    case SaveField::Birth:
        break;
    }
    return RecordsText::BirthLabel;
}

} // namespace

SaveToRecordsDialog::SaveToRecordsDialog(
    RecordsDatabase &records, const QString &typedName, QWidget *parent)
    : QDialog(parent)
    , m_records(records)
{
    setWindowTitle(RecordsText::SaveTitle);
    // A typed name may be megabytes long: the boxes take one character beyond the limit, which
    // is enough to say that it is too long, and lay out no more.
    const QString typed = typedName.left(PersonNameLimit + 1).trimmed();
    m_search = new QLineEdit(typed);
    m_search->setPlaceholderText(RecordsText::SearchPlaceholder);
    m_search->setMaxLength(int(PersonNameLimit) + 1);
    m_targets = new QListWidget;
    m_newPerson = new QWidget;
    auto *form = new QFormLayout(m_newPerson);
    form->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < SaveFieldCount; ++k) {
        m_boxes[k] = new QLineEdit;
        m_boxes[k]->setMaxLength(int(PersonNameLimit) + 1);
        m_problems[k] = new QLabel;
        m_problems[k]->setWordWrap(true);
        m_problems[k]->setStyleSheet(QStringLiteral("color: #b00020"));
        m_problems[k]->hide();
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(2);
        cellLayout->addWidget(m_boxes[k]);
        cellLayout->addWidget(m_problems[k]);
        form->addRow(fieldLabel(SaveField(k)), cell);
    }
    nameBox()->setText(typed);
    birthBox()->setPlaceholderText(QStringLiteral("1980-05-03、昭和55年5月3日、S55.5.3"));

    auto *buttons = new QDialogButtonBox;
    m_save = buttons->addButton(RecordsText::SaveButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(RecordsText::CancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &SaveToRecordsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(RecordsText::FoundTitle));
    layout->addWidget(m_search);
    layout->addWidget(m_targets, 1);
    layout->addWidget(m_newPerson);
    layout->addWidget(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &SaveToRecordsDialog::findPersons);
    connect(m_targets, &QListWidget::currentRowChanged, this, [this](int row) {
        m_newPerson->setEnabled(row <= 0);
        showProblems(false);
    });
    for (QLineEdit *box : m_boxes) {
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            // The box edited forgets what was said about it at the save; the others keep it.
            const int field = int(std::find(m_boxes.begin(), m_boxes.end(), box) - m_boxes.begin());
            const QString problem = problemOf(SaveField(field), false);
            m_problems[field]->setText(problem);
            m_problems[field]->setVisible(!problem.isEmpty());
            bool saveable = true;
            for (int k = 0; k < SaveFieldCount; ++k)
                saveable = saveable && problemOf(SaveField(k), false).isEmpty();
            m_save->setEnabled(saveable);
        });
    }
    findPersons();
    showProblems(false);
    resize(480, 480);
}

void SaveToRecordsDialog::findPersons()
{
    m_targets->clear();
    m_targets->addItem(RecordsText::SaveToNew);
    const QString text = m_search->text().trimmed();
    if (!text.isEmpty()) {
        for (const Person &person : m_records.search(text, PersonOrder::ByReading, 100)) {
            auto *item = new QListWidgetItem(
                RecordsText::SaveToFound.arg(
                    person.currentName.isEmpty() ? person.name : person.currentName,
                    person.birthDate.isValid() ? person.birthDate.toString(Qt::ISODate)
                                               : person.reading),
                m_targets);
            item->setData(Qt::UserRole, person.id);
        }
    }
    // A person whose name is exactly the typed one is the likely choice.
    const QList<Person> exact = m_records.findByName(text);
    int chosen = 0;
    for (int row = 1; exact.size() == 1 && row < m_targets->count(); ++row) {
        if (m_targets->item(row)->data(Qt::UserRole).toLongLong() == exact.front().id)
            chosen = row;
    }
    m_targets->setCurrentRow(chosen);
}

std::variant<qint64, Person, QString> SaveToRecordsDialog::choice() const
{
    const int row = m_targets->currentRow();
    if (row > 0)
        return m_targets->item(row)->data(Qt::UserRole).toLongLong();
    const auto boxes = PersonFromBoxes(nameBox()->text(), readingBox()->text(),
        currentNameBox()->text(), QString(), birthBox()->text());
    if (const QString *problem = std::get_if<QString>(&boxes))
        return *problem;
    return std::get<Person>(boxes);
}

void SaveToRecordsDialog::accept()
{
    if (!showProblems(true)) {
        for (int k = 0; k < SaveFieldCount; ++k) {
            if (!m_problems[k]->isHidden()) {
                m_boxes[k]->setFocus();
                break;
            }
        }
        return;
    }
    QDialog::accept();
}

QString SaveToRecordsDialog::problemOf(SaveField field, bool asSaved) const
{
    if (m_targets->currentRow() > 0)
        return QString(); // a person chosen: the boxes are not used
    const QString text = box(field)->text().trimmed();
    if (field != SaveField::Birth && text.size() > PersonNameLimit)
        return RecordsText::TooLong.arg(fieldLabel(field)).arg(PersonNameLimit);
    if (!asSaved)
        return QString();
    switch (field) {
    case SaveField::Name:
        return text.isEmpty() ? RecordsText::EmptyName : QString();
    case SaveField::Reading:
        return text.isEmpty() || IsKanaReading(text) ? QString()
                                                     : RecordsText::BadReading.arg(text);
    case SaveField::Birth:
        // The chart's reader names what is wrong: no date at all, or a day that does not exist.
        return DateProblemText(ParseChartDate(text));
    case SaveField::CurrentName:
        break;
    }
    return QString();
}

bool SaveToRecordsDialog::showProblems(bool asSaved)
{
    bool none = true;
    bool saveable = true;
    for (int k = 0; k < SaveFieldCount; ++k) {
        const QString problem = problemOf(SaveField(k), asSaved);
        m_problems[k]->setText(problem);
        m_problems[k]->setVisible(!problem.isEmpty());
        none = none && problem.isEmpty();
        saveable = saveable && problemOf(SaveField(k), false).isEmpty();
    }
    m_save->setEnabled(saveable);
    return none;
}
