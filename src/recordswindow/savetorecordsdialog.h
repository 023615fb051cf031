#pragma once

#include "records/person.h"

#include <QDialog>

#include <variant>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RecordsDatabase;

// Where "カルテに保存" puts a reading: a new person (name, reading, birth date, the name typed
// for the calculation filled in) or a person already in the records, found by name as one types.
class SaveToRecordsDialog : public QDialog {
    Q_OBJECT
public:
    SaveToRecordsDialog(
        RecordsDatabase &records, const QString &typedName, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QListWidget *targetList() const { return m_targets; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *readingBox() const { return m_reading; }
    QLineEdit *birthBox() const { return m_birth; }
    // What is wrong with the new person's boxes, said in the dialog as one types (empty when
    // nothing is); the save button waits until it is put right.
    QLabel *problemLabel() const { return m_problem; }
    QPushButton *saveButton() const { return m_save; }

    // The person chosen (their id), or the new person the boxes describe, or what is wrong with
    // the boxes.
    std::variant<qint64, Person, QString> choice() const;

private:
    void findPersons();
    void checkBoxes();

    RecordsDatabase &m_records;
    QLineEdit *m_search = nullptr;
    QListWidget *m_targets = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_reading = nullptr;
    QLineEdit *m_birth = nullptr;
    QWidget *m_newPerson = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_save = nullptr;
};
