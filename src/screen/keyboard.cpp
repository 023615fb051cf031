#include "keyboard.h"

#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

struct KeyboardButton {
    const char *caption;
    int left;
    int top;
    int width;
    int height;
};

// Indexed in the keyboard's own order: "A".."Z" 0..25, "1".."9" 26..34, "0" 35, then the four
// keys. The letters stand in three QWERTY rows, the digits in a block at the right.
constexpr std::array<KeyboardButton, Keyboard::ButtonCount> Layout { {
    { "A", 2940, 1230, 405, 270 },
    { "B", 4920, 1530, 405, 270 },
    { "C", 4020, 1530, 405, 270 },
    { "D", 3840, 1230, 405, 270 },
    { "E", 3600, 930, 405, 270 },
    { "F", 4290, 1230, 405, 270 },
    { "G", 4740, 1230, 405, 270 },
    { "H", 5190, 1230, 405, 270 },
    { "I", 5850, 930, 405, 270 },
    { "J", 5640, 1230, 405, 270 },
    { "K", 6090, 1230, 405, 270 },
    { "L", 6540, 1230, 405, 270 },
    { "M", 5820, 1530, 405, 270 },
    { "N", 5370, 1530, 405, 270 },
    { "O", 6300, 930, 405, 270 },
    { "P", 6750, 930, 405, 270 },
    { "Q", 2700, 930, 405, 270 },
    { "R", 4050, 930, 405, 270 },
    { "S", 3390, 1230, 405, 270 },
    { "T", 4500, 930, 405, 270 },
    { "U", 5400, 930, 405, 270 },
    { "V", 4470, 1530, 405, 270 },
    { "W", 3150, 930, 405, 270 },
    { "X", 3570, 1530, 405, 270 },
    { "Y", 4950, 930, 405, 270 },
    { "Z", 3120, 1530, 405, 270 },
    { "1", 8160, 1530, 405, 270 },
    { "2", 8610, 1530, 405, 270 },
    { "3", 9060, 1530, 405, 270 },
    { "4", 8160, 1230, 405, 270 },
    { "5", 8610, 1230, 405, 270 },
    { "6", 9060, 1230, 405, 270 },
    { "7", 8160, 930, 405, 270 },
    { "8", 8610, 930, 405, 270 },
    { "9", 9060, 930, 405, 270 },
    { "0", 8610, 1830, 405, 270 },
    { "SPACE", 3330, 1830, 2685, 270 },
    { "ENTER", 7200, 1230, 855, 705 },
    { "BS", 7200, 930, 405, 255 },
    { "DEL", 7650, 930, 405, 255 },
} };

struct KeyStroke {
    Qt::Key key;
    const char *text;
};

// Buttons 36..39: what the physical key would deliver.
constexpr std::array<KeyStroke, 4> KeyStrokes { {
    { Qt::Key_Space, " " },
    { Qt::Key_Return, "\r" },
    { Qt::Key_Backspace, "\b" },
    { Qt::Key_Delete, "\x7f" },
} };

// Posted, not sent: the key is handled after the click returns, as a key typed on the keyboard.
void postKeyStroke(QWidget &target, const KeyStroke &stroke)
{
    const QString text = QString::fromLatin1(stroke.text);
    QCoreApplication::postEvent(
        &target, new QKeyEvent(QEvent::KeyPress, stroke.key, Qt::NoModifier, text));
    QCoreApplication::postEvent(
        &target, new QKeyEvent(QEvent::KeyRelease, stroke.key, Qt::NoModifier, text));
}

} // namespace

Keyboard::Keyboard(Pane &inputPane, TextBox &inputBox)
    : QObject(&inputPane)
    , m_inputBox(inputBox)
{
    const QFont font = JapaneseFont(FaceGothic, 9.75);
    for (int i = 0; i < ButtonCount; ++i) {
        const KeyboardButton &place = Layout[std::size_t(i)];
        auto *button = new QPushButton(QString::fromLatin1(place.caption), &inputPane);
        button->setObjectName(QStringLiteral("keyButton%1").arg(i));
        button->setFont(font);
        // A press hands the focus to the input box: the keys take none of their own, and Tab
        // does not stop at forty of them.
        button->setFocusPolicy(Qt::NoFocus);
        PlaceTwips(*button, QRect(place.left, place.top, place.width, place.height));
        connect(button, &QPushButton::clicked, this, [this, i] { keyClicked(i); });
        m_keyButton[std::size_t(i)] = button;
    }
    // The input box lies in front: while it is tall it hides the keyboard.
    m_inputBox.raise();
}

void Keyboard::keyClicked(int index)
{
    if (index < 0 || index >= ButtonCount)
        return;
    m_inputBox.setFocus();
    if (index < FirstKeyStroke)
        m_inputBox.insertAtCaret(QString::fromLatin1(Layout[std::size_t(index)].caption));
    else
        postKeyStroke(m_inputBox, KeyStrokes[std::size_t(index - FirstKeyStroke)]);
}
