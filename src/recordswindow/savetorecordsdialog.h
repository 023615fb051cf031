#pragma once

#include "records/person.h"

#include <QDialog>

#include <array>
#include <variant>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RecordsDatabase;

// The new person's boxes in the save dialog, in the order they are shown.
enum class SaveField { Name, CurrentName, Reading, Birth };
inline constexpr int SaveFieldCount = 4;

// Where "カルテに保存" puts a reading: a new person (name, current name, reading, birth date, the
// name typed for the calculation filled in) or a person already in the records, found by name as
// one types.
//
// A box that cannot be saved says why in a line under it, and the dialog stays open with every
// text as typed: only a text too long is said as one types (a half-typed date or reading is no
// mistake yet); the rest when the save is asked for.
class SaveToRecordsDialog : public QDialog {
    Q_OBJECT
public:
    SaveToRecordsDialog(
        RecordsDatabase &records, const QString &typedName, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QListWidget *targetList() const { return m_targets; }
    QLineEdit *box(SaveField field) const { return m_boxes[int(field)]; }
    QLineEdit *nameBox() const { return box(SaveField::Name); }
    QLineEdit *currentNameBox() const { return box(SaveField::CurrentName); }
    QLineEdit *readingBox() const { return box(SaveField::Reading); }
    QLineEdit *birthBox() const { return box(SaveField::Birth); }
    // The line under a box that says what is wrong with it (hidden when nothing is).
    QLabel *problemLabel(SaveField field) const { return m_problems[int(field)]; }
    QPushButton *saveButton() const { return m_save; }

    // The person chosen (their id), or the new person the boxes describe, or what is wrong with
    // the boxes.
    std::variant<qint64, Person, QString> choice() const;

    // Closes the dialog as saved only when a person is chosen or the new person's boxes can be
    // saved; else each box that cannot says why under it, and the first takes the focus.
    void accept() override;

private:
    void findPersons();
    QString problemOf(SaveField field, bool asSaved) const;
    // Says each box's problem under it; true when there is none.
    bool showProblems(bool asSaved);

    RecordsDatabase &m_records;
    QLineEdit *m_search = nullptr;
    QListWidget *m_targets = nullptr;
    std::array<QLineEdit *, SaveFieldCount> m_boxes {};
    std::array<QLabel *, SaveFieldCount> m_problems {};
    QWidget *m_newPerson = nullptr;
    QPushButton *m_save = nullptr;
};
