// Building the main window: every pane, overlay and control at its place (in twips), size, font
// and colour.
#include "adder.h"
#include "artwork/artwork.h"
#include "commandactions.h"
#include "inputaids.h"
#include "mainwindow.h"

#include "chartaccess.h"
#include "chooserkeys.h"
#include "finderaccess.h"
#include "pairaccess.h"
#include "recordsaccess.h"
#include "sheetaccess.h"
#include "spellingaccess.h"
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
#include <QShortcut>

namespace {

using namespace ScreenColors;

constexpr int PaneHeightTwips = 2295;
constexpr int StripHeightTwips = 1500;
constexpr int OverlayWidthTwips = 10275;
constexpr int OverlayHeightTwips = 6165;

Pane *MakePane(QWidget *parent, const QRect &twips, quint32 backColor)
{
    auto *pane = new Pane(parent);
    pane->setBackColor(ColorFromBgr(backColor));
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
    palette.setColor(QPalette::Base, ColorFromBgr(back));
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
    SetBackColor(*this, ColorFromBgr(Black));
    setFont(JapaneseFont(FacePMincho, 12));
    resize(Px(ClientWidthTwips), Px(ClientHeightTwips));

    // Created back to front: a later sibling lies in front of an earlier one.
    buildInputPane();
    buildOutputPane();
    buildControlStrip();
    buildChooser();
    buildEnlargedView();
    m_pacer = new WindowPacer(m_state, *m_resultBox, this);
    connectHandlers();
    m_sheetAccess = new SheetAccess(m_state, m_sink, *this, *m_outputBox, *m_enlargedView);
    m_finderAccess = new FinderAccess(
        m_state, m_sink, *this, *m_sheetAccess, [this] { return m_recordsAccess; });
    m_recordsAccess = new RecordsAccess(m_state, m_sink, *this, *m_sheetAccess, m_appDir);
    m_recordsAccess->setNameReader({ [this](const QString &typed, const QString &counted) {
                                        return spelling().countedReading(typed, counted);
                                    },
        [this] { return spelling().style(); } });
    m_chartAccess = new ChartAccess(m_state, m_sink, *this, *m_sheetAccess, *m_recordsAccess,
        [this](const QString &typed) { return spelling().countedSpelling(typed); });
    m_pairAccess = new PairAccess(m_state, m_sink, *this, *m_sheetAccess, *m_recordsAccess,
        [this](const QString &typed) { return spelling().countedSpelling(typed); });
    m_commandActions = new CommandActions(*this, { m_inputBox, m_outputBox, m_resultBox });
    for (int k = 0; k < CommandCount; ++k)
        m_commandActions->attachCommand(Command(k), *m_commandLabel.at(k));
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        m_commandActions->attachItem(item, *itemLabel(item));
    m_chooserKeys = new ChooserKeys(*this, *m_chooser, m_groupLabel);
}

void MainWindow::buildInputPane()
{
    m_inputPane = MakePane(this, QRect(0, 0, ClientWidthTwips, PaneHeightTwips), Black);
    m_inputPane->setObjectName(QStringLiteral("inputPane"));
    m_inputBox
        = MakeBox(m_inputPane, QRect(90, 150, 10005, 2025), JapaneseFont(FaceGothic, 12), true);
    m_inputBox->setObjectName(QStringLiteral("inputBox"));
    ColourBox(m_inputBox, DarkGrey, ColorFromBgr(Orange));
    DarkenScrollBar(m_inputBox);
}

void MainWindow::buildControlStrip()
{
    m_controlStrip
        = MakePane(this, QRect(0, PaneHeightTwips, ClientWidthTwips, StripHeightTwips), LightGrey);
    m_controlStrip->setObjectName(QStringLiteral("controlStrip"));

    m_resultBox = MakeBox(
        m_controlStrip, QRect(4800, 540, 555, 360), JapaneseFont(FaceMincho, 18, true), false);
    m_resultBox->setObjectName(QStringLiteral("resultBox"));
    // The number needs the whole height of the small box.
    m_resultBox->document()->setDocumentMargin(0);
    ColourBox(m_resultBox, Yellow, QPalette().color(QPalette::WindowText));

    buildCommandLabels();
    buildHistoryAndReport();
}

void MainWindow::buildCommandLabels()
{
    const QFont font = JapaneseFont(FacePMincho, 9.75);
    // The captions come with the actions (CommandActions).
    const auto label = [&](int column, int top) {
        return MakeLabel<ClickLabel>(m_controlStrip, QRect(120 + 1440 * column, top, 1275, 225),
            font, Yellow, Qt::AlignCenter);
    };
    const std::array<QString, CommandCount> names = { QStringLiteral("exitLabel"),
        QStringLiteral("settingsLabel"), QStringLiteral("inputSwitchLabel"),
        QStringLiteral("calculateLabel"), QStringLiteral("clearLabel"),
        QStringLiteral("directTranslationLabel"), QStringLiteral("copyLabel") };
    for (int k = 0; k < CommandCount; ++k) {
        m_commandLabel[k] = label(k, 120);
        m_commandLabel[k]->setObjectName(names.at(k));
        m_stripLabel[k] = m_commandLabel[k];
    }
    for (int j = 0; j < GroupData::ItemCount; ++j) {
        m_itemLabel[j] = label(j, 1110);
        m_itemLabel[j]->setObjectName(QStringLiteral("itemLabel%1").arg(j + 1));
        m_stripLabel[CommandCount + j] = m_itemLabel[j];
    }
    for (int j = 0; j < GroupData::ItemCount; ++j) {
        m_itemMarker[j] = new LineControl(
            120 + 1440 * j, 1380 + 1440 * j, 1440, 3, ColorFromBgr(Red), m_controlStrip);
        m_itemMarker[j]->hide();
    }
}

void MainWindow::buildHistoryAndReport()
{
    const QFont historyFont = JapaneseFont(FacePMincho, 12, true);
    for (int k = 0; k < RunState::HistoryCount; ++k)
        m_historyLabel[k] = MakeLabel<ClickLabel>(m_controlStrip,
            QRect(4080 - 720 * k, 600, 555, 225), historyFont, LightBlue, Qt::AlignCenter);
    m_historyLabel[RunState::HistoryCount]
        = MakeLabel<ClickLabel>(m_controlStrip, QRect(480, 600, 555, 225),
            JapaneseFont(FacePMincho, 9.75, true), Red, Qt::AlignCenter, ScreenText::HistoryClear);

    const QFont reportFont = JapaneseFont(FacePMincho, 9.75);
    for (int k = 0; k < int(m_reportLabel.size()); ++k) {
        const QRect place(k < 3 ? 5520 : 7590, 420 + 210 * (k % 3), 0, 0);
        m_reportLabel[k] = MakeLabel<ClickLabel>(m_controlStrip, place, reportFont, LightBlue,
            Qt::AlignLeft | Qt::AlignVCenter, ReportTitles().at(k));
        // Sized to their titles once the strip is first uncovered (uncoverPanes).
    }
}

void MainWindow::buildOutputPane()
{
    m_outputPane = MakePane(this,
        QRect(0, PaneHeightTwips + StripHeightTwips, ClientWidthTwips, PaneHeightTwips), Black);
    m_outputPane->setObjectName(QStringLiteral("outputPane"));
    m_outputBox
        = MakeBox(m_outputPane, QRect(90, 150, 10005, 2025), JapaneseFont(FaceGothic, 12), true);
    m_outputBox->setObjectName(QStringLiteral("outputBox"));
    ColourBox(m_outputBox, DarkGrey, ColorFromBgr(Orange));
    DarkenScrollBar(m_outputBox);
    m_enlargeTab = MakeLabel<ClickLabel>(m_outputPane, QRect(4440, 0, 1275, 135),
        JapaneseFont(FaceGothic, 8.25), Green, Qt::AlignCenter, ScreenText::EnlargeTab);
}

SettingsPanel *MainWindow::settingsPanel()
{
    if (!m_settingsPanel)
        buildSettingsPanel();
    return m_settingsPanel;
}

void MainWindow::buildSettingsPanel()
{
    m_settingsPanel = new SettingsPanel(m_state, m_sink, this);
    m_settingsPanel->setObjectName(QStringLiteral("settingsPanel"));
    PlaceTwips(*m_settingsPanel, QRect(0, 0, OverlayWidthTwips, OverlayHeightTwips));
    m_settingsPanel->hide();
    // In front of the panes, behind the chooser and the enlarged view.
    m_settingsPanel->stackUnder(m_chooser);
    connect(m_settingsPanel, &SettingsPanel::groupSaved, this, &MainWindow::groupSaved);
    connect(m_settingsPanel, &SettingsPanel::closed, this, &MainWindow::focusInput);
    m_settingsPanel->footerButton(SettingsPanel::EndButton)
        ->setToolTip(ScreenText::EndSettingsToolTip);
}

void MainWindow::buildChooser()
{
    m_chooser = MakePane(this, QRect(0, 0, OverlayWidthTwips, OverlayHeightTwips), Black);
    // Painted at every paint rather than kept: the chooser's star is the largest picture, and
    // quick to draw.
    m_chooser->setPicturePainter(Artwork::BlueStarSize, &Artwork::PaintBlueStarOnBlack);
    m_chooser->setObjectName(QStringLiteral("chooser"));
    // Its first closing uncovers the panes (uncoverPanes).
    m_chooser->installEventFilter(this);
    const QFont font = JapaneseFont(FacePMincho, 9.75);
    for (int k = 0; k < GroupCount; ++k) {
        const int column = k % 5;
        const int row = k / 5;
        m_groupLabel[k] = MakeLabel<ClickLabel>(m_chooser,
            QRect(330 + 2010 * column, 2280 + 330 * row, 1665, 225), font, Green, Qt::AlignCenter);
        // A number label takes its clicks itself: they neither choose nor close.
        m_groupNumberLabel[k] = MakeLabel<ClickLabel>(m_chooser,
            QRect(30 + 2010 * column, 2310 + 330 * row, 285, 195), font, Yellow, Qt::AlignCenter,
            QString::number(k + 1));
    }
}

void MainWindow::buildEnlargedView()
{
    m_enlargedView = MakePane(this, QRect(0, 0, 10215, OverlayHeightTwips), Grey);
    m_enlargedView->setObjectName(QStringLiteral("enlargedView"));
    // enlargedText lies in front of enlargedNumber, so it is made last.
    m_enlargedNumber = MakeLabel<ClickLabel>(m_enlargedView, QRect(0, 0, 0, 0),
        JapaneseFont(FaceMincho, 24, true), Red, Qt::AlignCenter);
    m_enlargedText = MakeLabel<ClickLabel>(
        m_enlargedView, QRect(0, 0, 0, 0), JapaneseFont(FacePGothic, 9), Yellow, Qt::AlignCenter);
    m_enlargedText->setWordWrap(false);
    m_enlargedView->hide();
}

void MainWindow::connectHandlers()
{
    for (int k = 0; k < int(m_historyLabel.size()); ++k)
        connect(
            m_historyLabel[k], &ClickLabel::clicked, this, [this, k] { historyLabelClicked(k); });
    for (ClickLabel *label : m_reportLabel)
        connect(label, &ClickLabel::clicked, this, &MainWindow::controlStripClicked);
    for (int k = 0; k < GroupCount; ++k)
        connect(m_groupLabel[k], &ClickLabel::clicked, this, [this, k] { groupLabelClicked(k); });
    connect(m_enlargeTab, &ClickLabel::clicked, this, &MainWindow::openEnlargedView);
    connect(m_enlargedText, &ClickLabel::clicked, this, &MainWindow::enlargedViewClicked);
    connect(m_enlargedNumber, &ClickLabel::clicked, this, &MainWindow::enlargedViewClicked);
    connect(m_controlStrip, &Pane::clicked, this, &MainWindow::controlStripClicked);
    connect(m_chooser, &Pane::clicked, this, &MainWindow::chooserClicked);
    connect(m_enlargedView, &Pane::clicked, this, &MainWindow::enlargedViewClicked);
    connect(m_pacer, &WindowPacer::characterPaced, this, &MainWindow::characterPaced);
    // The input box's context menu and Ctrl+R list the spellings of a name typed in Japanese.
    m_inputBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_inputBox, &QWidget::customContextMenuRequested, this,
        [this](QPoint at) { spelling().showContextMenu(at); });
    auto *spellingKey = new QShortcut(SpellingKey(), this);
    connect(spellingKey, &QShortcut::activated, this, [this] {
        if (!stripCovered() && m_inputBox->isVisible())
            spelling().showKeyMenu();
    });
    ConnectPressFeedback(frameSet());
}
