#pragma once

#include <QWidget>

#include <array>
#include <optional>

// 誕生数の表 in a window: the sheet library's painter at the screen's pixel ratio, in the
// palette's colours; empty without a birth date.
class BirthGridView : public QWidget {
    Q_OBJECT
public:
    explicit BirthGridView(QWidget *parent = nullptr);

    void setCounts(const std::optional<std::array<int, 9>> &dateCounts,
        const std::optional<std::array<int, 9>> &nameCounts);
    const std::optional<std::array<int, 9>> &dateCounts() const { return m_date; }
    QSize sizeHint() const override { return { 180, 180 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<std::array<int, 9>> m_date, m_name;
};
