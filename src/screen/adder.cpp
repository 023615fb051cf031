#include "adder.h"

#include "state/numbertext.h"
#include "state/runstate.h"
#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

const QString OverflowText = QStringLiteral("OVF ERROR");

struct AdderButton {
    bool command; // adderButton when true, digitButton otherwise
    int index;
    const char *caption; // UTF-8
    int left;
    int top;
    int width;
};

constexpr int ButtonHeight = 225;

constexpr std::array<AdderButton, Adder::DigitCount + Adder::CommandCount> Layout { {
    { true, 0, "\u25B2", 60, 60, 1035 },
    { false, 7, "7", 1170, 60, 255 },
    { false, 8, "8", 1440, 60, 255 },
    { false, 9, "9", 1710, 60, 255 },
    { false, 4, "4", 1170, 300, 255 },
    { false, 5, "5", 1440, 300, 255 },
    { false, 6, "6", 1710, 300, 255 },
    { false, 1, "1", 1170, 540, 255 },
    { false, 2, "2", 1440, 540, 255 },
    { false, 3, "3", 1710, 540, 255 },
    { true, 2, "ENTER", 60, 780, 1035 },
    { true, 1, "+", 1170, 780, 255 },
    { false, 0, "0", 1440, 780, 255 },
    { true, 3, "C", 1710, 780, 255 },
} };

} // namespace

Adder::Adder(RunState &state, Pane &inputPane, TextBox &inputBox)
    : QObject(&inputPane)
    , m_state(state)
    , m_inputBox(inputBox)
{
    m_adderPane = new Pane(&inputPane);
    m_adderPane->setObjectName(QStringLiteral("adderPane"));
    m_adderPane->setBackColor(ColorFromBgr(ScreenColors::Grey));
    // Unlike the other panes, the adder pane never keeps what is drawn on it.
    m_adderPane->setAutoRedraw(false);
    PlaceTwips(*m_adderPane, QRect(360, 990, 2055, 1095));

    m_adderDisplay = new QLineEdit(m_adderPane);
    m_adderDisplay->setObjectName(QStringLiteral("adderDisplay"));
    m_adderDisplay->setFrame(false);
    m_adderDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_adderDisplay->setFont(JapaneseFont(FaceGothic, 9.75));
    QPalette palette = m_adderDisplay->palette();
    palette.setColor(QPalette::Base, ColorFromBgr(ScreenColors::PaleYellow));
    palette.setColor(QPalette::Text, Qt::black);
    m_adderDisplay->setPalette(palette);
    PlaceTwips(*m_adderDisplay, QRect(60, 420, 1005, 195));

    buildButtons();
    // The input box lies in front: while it is tall it hides the adder.
    m_inputBox.raise();
}

void Adder::buildButtons()
{
    const QFont font = JapaneseFont(FaceGothic, 9.75);
    for (const AdderButton &place : Layout) {
        auto *button = new QPushButton(QString::fromUtf8(place.caption), m_adderPane);
        button->setFont(font);
        // A press hands the focus to a box (or leaves it where it was, after a failure): the
        // buttons take none of their own.
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(QStringLiteral("%1%2")
                                  .arg(place.command ? u"adderButton" : u"digitButton")
                                  .arg(place.index));
        // "▲" is a little lower than the rest of its row.
        const int height = place.command && place.index == CopyCommand ? 210 : ButtonHeight;
        PlaceTwips(*button, QRect(place.left, place.top, place.width, height));
        const int index = place.index;
        if (place.command) {
            m_adderButton[std::size_t(index)] = button;
            connect(
                button, &QPushButton::clicked, this, [this, index] { adderCommandClicked(index); });
        } else {
            m_digitButton[std::size_t(index)] = button;
            connect(button, &QPushButton::clicked, this, [this, index] { digitClicked(index); });
        }
    }
}

void Adder::digitClicked(int digit)
{
    if (digit < 0 || digit >= DigitCount)
        return;
    if (m_state.AdderFresh == 1) {
        m_adderDisplay->clear();
        m_state.AdderFresh = 0;
    }
    m_adderDisplay->setFocus();
    m_adderDisplay->insert(m_digitButton[std::size_t(digit)]->text());
}

void Adder::adderCommandClicked(int index)
{
    bool ok = true;
    switch (index) {
    case CopyCommand:
        m_inputBox.insertAtCaret(m_adderDisplay->text());
        break;
    case PlusCommand:
        ok = plus();
        break;
    case EnterCommand:
        ok = enter();
        break;
    case ClearCommand:
        clear();
        break;
    default:
        return;
    }
    if (!ok) {
        showOverflow();
        return;
    }
    m_adderDisplay->setFocus();
}

// The number the display shows; nothing when it is beyond double precision ("1e400"), which
// counts as an overflow like a total beyond 32 bits.
std::optional<double> Adder::displayNumber() const
{
    const double number = NumberOfText(m_adderDisplay->text());
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// The old text goes and the new one is typed in its place, so the caret stands after it.
void Adder::replaceDisplay(const QString &text)
{
    m_adderDisplay->selectAll();
    m_adderDisplay->insert(text);
}

bool Adder::plus()
{
    const std::optional<double> shown = displayNumber();
    if (!shown)
        return false;
    std::optional<std::int32_t> total;
    if (m_state.AdderTotal != 0) {
        // The display shows the sum as it is; the total keeps it rounded to 32 bits.
        replaceDisplay(PlainNumberText(double(m_state.AdderTotal) + *shown));
        const std::optional<double> sum = displayNumber();
        if (sum)
            total = ToInt32(*sum);
    } else {
        total = ToInt32(*shown);
    }
    if (!total)
        return false;
    m_state.AdderTotal = *total;
    m_state.AdderFresh = 1;
    return true;
}

bool Adder::enter()
{
    const std::optional<double> shown = displayNumber();
    if (!shown)
        return false;
    replaceDisplay(PlainNumberText(double(m_state.AdderTotal) + *shown));
    m_state.AdderTotal = 0;
    return true;
}

void Adder::clear()
{
    m_adderDisplay->clear();
    m_state.AdderTotal = 0;
    m_state.AdderFresh = 0;
}

// The failed click ends here: the focus stays where it is. The error text is left selected, so
// that the next digit replaces it instead of being appended to it.
void Adder::showOverflow()
{
    m_adderDisplay->setText(OverflowText);
    m_adderDisplay->selectAll();
    m_state.AdderTotal = 0;
    m_state.AdderFresh = 0;
}
