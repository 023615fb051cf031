// Building MAIN_P: every pane, overlay and control at its documented place, size, font and colour.
#include "adder.h"
#include "artwork/artwork.h"
#include "commandkeys.h"
#include "inputaids.h"
#include "mainwindow.h"

#include "chartaccess.h"
#include "chooserkeys.h"
#include "sheetaccess.h"
#include "texts.h"
#include "widgets/bevel.h"
#include "widgets/clicklabel.h"
#include "widgets/labels.h"
#include "widgets/linecontrol.h"
#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"
#include "windowpacer.h"

#include "engine/ruling.h"
#include "settings/settingspanel.h"

#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace VbColors;

constexpr int PaneHeightTwips = 2295;
constexpr int StripHeightTwips = 1500;
constexpr int OverlayWidthTwips = 10275;
constexpr int OverlayHeightTwips = 6165;

Pane *MakePane(QWidget *parent, const QRect &twips, quint32 backColor)
{
    auto *pane = new Pane(parent);
    pane->setBackColor(VbColor(backColor));
    PlaceTwips(*pane, twips);
    return pane;
}

TextBox *MakeBox(QWidget *parent, const QRect &twips, const QFont &font, bool scrollBar)
{
    auto *box = new TextBox(parent);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(*box, twips);
    return box;
}

void ColourBox(TextBox *box, quint32 back, const QColor &text)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, VbColor(back));
    palette.setColor(QPalette::Text, text);
    box->setPalette(palette);
}

// The scroll bar of a dark box in dark greys, so that it does not glare beside the text.
void DarkenScrollBar(TextBox *box)
{
    QPalette palette = box->verticalScrollBar()->palette();
    palette.setColor(QPalette::Window, QColor(0x2c, 0x2c, 0x2c));
    palette.setColor(QPalette::Button, QColor(0x5a, 0x5a, 0x5a));
    palette.setColor(QPalette::Light, QColor(0x70, 0x70, 0x70));
    palette.setColor(QPalette::Midlight, QColor(0x60, 0x60, 0x60));
    palette.setColor(QPalette::Mid, QColor(0x38, 0x38, 0x38));
    palette.setColor(QPalette::Dark, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::ButtonText, QColor(0xb0, 0xb0, 0xb0));
    box->verticalScrollBar()->setPalette(palette);
}

} // namespace

void MainWindow::buildWindow()
{
    SetExactWindowTitle(*this, ScreenText::WindowCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetBackColor(*this, VbColor(Black));
    setFont(JapaneseFont(FacePMincho, 12));
    resize(Px(ClientWidthTwips), Px(ClientHeightTwips));

    // Created back to front: a later sibling lies in front of an earlier one.
    buildInputPane();
    buildOutputPane();
    buildControlStrip();
    buildChooser();
    buildEnlargedView();
    m_pacer = new WindowPacer(m_state, *m_text3, this);
    connectHandlers();
    m_sheetAccess = new SheetAccess(m_state, m_sink, *this, *m_text2, *m_picture7);
    m_chartAccess = new ChartAccess(m_state, m_sink, *this, *m_sheetAccess);
    m_commandKeys = new CommandKeys(*this, { m_text1, m_text2, m_text3 });
    m_chooserKeys = new ChooserKeys(*this, *m_picture5, m_label8);
}

void MainWindow::buildInputPane()
{
    m_picture1 = MakePane(this, QRect(0, 0, ClientWidthTwips, PaneHeightTwips), Black);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_text1 = MakeBox(m_picture1, QRect(90, 150, 10005, 2025), JapaneseFont(FaceGothic, 12), true);
    m_text1->setObjectName(QStringLiteral("Text1"));
    ColourBox(m_text1, DarkGrey, VbColor(Orange));
    DarkenScrollBar(m_text1);
}

void MainWindow::buildControlStrip()
{
    m_picture3
        = MakePane(this, QRect(0, PaneHeightTwips, ClientWidthTwips, StripHeightTwips), LightGrey);
    m_picture3->setObjectName(QStringLiteral("Picture3"));

    m_text3 = MakeBox(
        m_picture3, QRect(4800, 540, 555, 360), JapaneseFont(FaceMincho, 18, true), false);
    m_text3->setObjectName(QStringLiteral("Text3"));
    // The number needs the whole height of the small box.
    m_text3->document()->setDocumentMargin(0);
    ColourBox(m_text3, Yellow, QPalette().color(QPalette::WindowText));

    buildCommandLabels();
    buildHistoryAndReport();
}

void MainWindow::buildCommandLabels()
{
    const QFont font = JapaneseFont(FacePMincho, 9.75);
    for (int k = 0; k < int(m_label7.size()); ++k) {
        const bool command = ItemOfLabel(k) == 0;
        const int column = command ? k : ItemOfLabel(k) - 1;
        const QRect place(120 + 1440 * column, command ? 120 : 1110, 1275, 225);
        m_label7[k] = MakeLabel<ClickLabel>(m_picture3, place, font, Yellow, Qt::AlignCenter,
            command ? ScreenText::CommandCaptions.at(k) : QString());
        m_label7[k]->setObjectName(QStringLiteral("Label7_%1").arg(k));
    }
    for (int j = 0; j < GroupData::ItemCount; ++j) {
        m_line1[j]
            = new LineControl(120 + 1440 * j, 1380 + 1440 * j, 1440, 3, VbColor(Red), m_picture3);
        m_line1[j]->hide();
    }
}

void MainWindow::buildHistoryAndReport()
{
    const QFont historyFont = JapaneseFont(FacePMincho, 12, true);
    for (int k = 0; k < RunState::HistoryCount; ++k)
        m_label9[k] = MakeLabel<ClickLabel>(m_picture3, QRect(4080 - 720 * k, 600, 555, 225),
            historyFont, LightBlue, Qt::AlignCenter);
    m_label9[RunState::HistoryCount] = MakeLabel<ClickLabel>(m_picture3, QRect(480, 600, 555, 225),
        JapaneseFont(FacePMincho, 9.75, true), Red, Qt::AlignCenter, ScreenText::HistoryClear);

    const QFont reportFont = JapaneseFont(FacePMincho, 9.75);
    for (int k = 0; k < int(m_label10.size()); ++k) {
        const QRect place(k < 3 ? 5520 : 7590, 420 + 210 * (k % 3), 0, 0);
        m_label10[k] = MakeLabel<ClickLabel>(m_picture3, place, reportFont, LightBlue,
            Qt::AlignLeft | Qt::AlignVCenter, ReportTitles().at(k));
        // Sized to their titles once the strip is first uncovered (uncoverPanes).
    }
}

void MainWindow::buildOutputPane()
{
    m_picture2 = MakePane(this,
        QRect(0, PaneHeightTwips + StripHeightTwips, ClientWidthTwips, PaneHeightTwips), Black);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_text2 = MakeBox(m_picture2, QRect(90, 150, 10005, 2025), JapaneseFont(FaceGothic, 12), true);
    m_text2->setObjectName(QStringLiteral("Text2"));
    ColourBox(m_text2, DarkGrey, VbColor(Orange));
    DarkenScrollBar(m_text2);
    m_label6 = MakeLabel<ClickLabel>(m_picture2, QRect(4440, 0, 1275, 135),
        JapaneseFont(FaceGothic, 8.25), Green, Qt::AlignCenter, ScreenText::EnlargeTab);
}

SettingsPanel *MainWindow::Picture4()
{
    if (!m_picture4)
        buildSettingsPanel();
    return m_picture4;
}

void MainWindow::buildSettingsPanel()
{
    m_picture4 = new SettingsPanel(m_state, m_sink, this);
    m_picture4->setObjectName(QStringLiteral("Picture4"));
    PlaceTwips(*m_picture4, QRect(0, 0, OverlayWidthTwips, OverlayHeightTwips));
    m_picture4->hide();
    // In front of the panes, behind the chooser and the enlarged view.
    m_picture4->stackUnder(m_picture5);
    connect(m_picture4, &SettingsPanel::groupSaved, this, &MainWindow::groupSaved);
    connect(m_picture4, &SettingsPanel::closed, this, &MainWindow::focusInput);
    m_picture4->Command3(0)->setToolTip(ScreenText::EndSettingsToolTip);
}

void MainWindow::buildChooser()
{
    m_picture5 = MakePane(this, QRect(0, 0, OverlayWidthTwips, OverlayHeightTwips), Black);
    // Painted at every paint rather than kept: the chooser's star is the largest picture, and
    // quick to draw.
    m_picture5->setPicturePainter(Artwork::BlueStarSize, &Artwork::PaintBlueStarOnBlack);
    m_picture5->setObjectName(QStringLiteral("Picture5"));
    // Its first closing uncovers the panes (uncoverPanes).
    m_picture5->installEventFilter(this);
    const QFont font = JapaneseFont(FacePMincho, 9.75);
    for (int k = 0; k < GroupCount; ++k) {
        const int column = k % 5;
        const int row = k / 5;
        m_label8[k] = MakeLabel<ClickLabel>(m_picture5,
            QRect(330 + 2010 * column, 2280 + 330 * row, 1665, 225), font, Green, Qt::AlignCenter);
        // A number label takes its clicks itself: they neither choose nor close.
        m_label4[k] = MakeLabel<ClickLabel>(m_picture5,
            QRect(30 + 2010 * column, 2310 + 330 * row, 285, 195), font, Yellow, Qt::AlignCenter,
            QString::number(k + 1));
    }
}

void MainWindow::buildEnlargedView()
{
    m_picture7 = MakePane(this, QRect(0, 0, 10215, OverlayHeightTwips), Grey);
    m_picture7->setObjectName(QStringLiteral("Picture7"));
    // Label11 lies in front of Label12, so it is made last.
    m_label12 = MakeLabel<ClickLabel>(
        m_picture7, QRect(0, 0, 0, 0), JapaneseFont(FaceMincho, 24, true), Red, Qt::AlignCenter);
    m_label11 = MakeLabel<ClickLabel>(
        m_picture7, QRect(0, 0, 0, 0), JapaneseFont(FacePGothic, 9), Yellow, Qt::AlignCenter);
    m_label11->setWordWrap(false);
    m_picture7->hide();
}

void MainWindow::connectHandlers()
{
    for (int k = 0; k < int(m_label7.size()); ++k)
        connect(m_label7[k], &ClickLabel::clicked, this, [this, k] { Label7_Click(k); });
    for (int k = 0; k < int(m_label9.size()); ++k)
        connect(m_label9[k], &ClickLabel::clicked, this, [this, k] { Label9_Click(k); });
    for (ClickLabel *label : m_label10)
        connect(label, &ClickLabel::clicked, this, &MainWindow::Picture3_Click);
    for (int k = 0; k < GroupCount; ++k)
        connect(m_label8[k], &ClickLabel::clicked, this, [this, k] { Label8_Click(k); });
    connect(m_label6, &ClickLabel::clicked, this, &MainWindow::Label6_Click);
    connect(m_label11, &ClickLabel::clicked, this, &MainWindow::Picture7_Click);
    connect(m_label12, &ClickLabel::clicked, this, &MainWindow::Picture7_Click);
    connect(m_picture3, &Pane::clicked, this, &MainWindow::Picture3_Click);
    connect(m_picture5, &Pane::clicked, this, &MainWindow::Picture5_Click);
    connect(m_picture7, &Pane::clicked, this, &MainWindow::Picture7_Click);
    connect(m_pacer, &WindowPacer::characterPaced, this, &MainWindow::characterPaced);
    ConnectPressFeedback(frameSet());
}
