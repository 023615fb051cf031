#include "savetorecordsdialog.h"

#include "recordstexts.h"
#include "recordswindow.h"

#include "records/recordsdatabase.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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
    m_targets = new QListWidget;
    m_name = new QLineEdit(typed);
    m_reading = new QLineEdit;
    for (QLineEdit *box : { m_search, m_name, m_reading })
        box->setMaxLength(int(PersonNameLimit) + 1);
    m_problem = new QLabel;
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_birth = new QLineEdit;
    m_birth->setPlaceholderText(QStringLiteral("1980-05-03"));
    m_newPerson = new QWidget;
    auto *form = new QFormLayout(m_newPerson);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(RecordsText::NameLabel, m_name);
    form->addRow(RecordsText::ReadingLabel, m_reading);
    form->addRow(RecordsText::BirthLabel, m_birth);

    auto *buttons = new QDialogButtonBox;
    m_save = buttons->addButton(RecordsText::SaveButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(RecordsText::CancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(RecordsText::FoundTitle));
    layout->addWidget(m_search);
    layout->addWidget(m_targets, 1);
    layout->addWidget(m_newPerson);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &SaveToRecordsDialog::findPersons);
    connect(m_targets, &QListWidget::currentRowChanged, this, [this](int row) {
        m_newPerson->setEnabled(row <= 0);
        checkBoxes();
    });
    for (QLineEdit *box : { m_name, m_reading })
        connect(box, &QLineEdit::textChanged, this, &SaveToRecordsDialog::checkBoxes);
    findPersons();
    checkBoxes();
    resize(480, 420);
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
    const auto boxes
        = PersonFromBoxes(m_name->text(), m_reading->text(), QString(), QString(), m_birth->text());
    if (const QString *problem = std::get_if<QString>(&boxes))
        return *problem;
    return std::get<Person>(boxes);
}

void SaveToRecordsDialog::checkBoxes()
{
    // Only a length is said as one types: a half-typed date or reading is no mistake yet.
    const bool newPerson = m_targets->currentRow() <= 0;
    QString problem;
    if (newPerson && m_name->text().trimmed().size() > PersonNameLimit)
        problem = RecordsText::TooLong.arg(RecordsText::NameLabel).arg(PersonNameLimit);
    else if (newPerson && m_reading->text().trimmed().size() > PersonNameLimit)
        problem = RecordsText::TooLong.arg(RecordsText::ReadingLabel).arg(PersonNameLimit);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_save->setEnabled(problem.isEmpty());
}
