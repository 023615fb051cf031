#include "mainwindow.h"

#include "adder.h"
#include "artwork/artwork.h"
#include "chooserkeys.h"
#include "commandactions.h"
#include "commands.h"
#include "inputaids.h"
#include "sheetaccess.h"
#include "spellingaccess.h"
#include "widgets/bevel.h"
#include "widgets/clicklabel.h"
#include "widgets/labels.h"
#include "widgets/linecontrol.h"
#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"
#include "windowpacer.h"
#include "windowsize.h"

#include "engine/ruling.h"
#include "settings/settingspanel.h"
#include "spelling/kana.h"
#include "state/boxtext.h"
#include "state/numbertext.h"
#include "state/runstate.h"
#include "store/groupfiles.h"
#include "store/grouplocation.h"
#include "store/grouprecords.h"
#include "store/lastchoice.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QWindow>

#include <cmath>

namespace {

constexpr int HistoryClearIndex = RunState::HistoryCount;
constexpr int EnlargedNumberPoints = 64;
// The number in the enlarged view stands this far right of the centre.
constexpr int NumberOffsetTwips = 50;

int TwipsOf(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Left or top that centres an extent in a container, both in twips.
int CentredTwips(int containerTwips, int extentTwips)
{
    return int(std::lround(containerTwips / 2.0 - extentTwips / 2.0));
}

} // namespace

MainWindow::MainWindow(RunState &state, MessageSink &sink, const QString &appDir, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_sink(sink)
    , m_appDir(appDir)
{
    buildWindow();
}

MainWindow::~MainWindow() = default;

// ---- The window load ----------------------------------------------------------------------

void MainWindow::load()
{
    findAppDir();
    prepareGroups();
    labelChooser();
    fixSizeAndCentre();
    PlaceTwips(*m_inputBox, QRect(90, 150, 10005, 2025));
    placeOverlays();
    m_enlargedView->setPicturePainter(m_chooser->pictureSize(), m_chooser->picturePainter());
    setStartValues();
    offerLastChoice();
    // The chooser covers the panes at start: they show when it is first closed (uncoverPanes).
    for (Pane *pane : { m_inputPane, m_outputPane, m_controlStrip })
        pane->hide();
    // The chooser covers the window at start: it has the focus until it closes.
    m_chooser->setFocus(Qt::OtherFocusReason);
    // Every expose of the window, the first one included, is seen (see eventFilter).
    create();
    windowHandle()->installEventFilter(this);
    show();
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    m_loaded = true;
    DrawFirstFrames();
}

// ---- The frames ---------------------------------------------------------------------------

FrameSet MainWindow::frameSet() const
{
    return { m_inputPane, m_outputPane, m_controlStrip, m_chooser, m_inputBox, m_outputBox,
        m_resultBox, m_stripLabel, m_historyLabel, m_groupLabel };
}

std::array<Pane *, 6> MainWindow::panes() const
{
    // The settings panel has no lines drawn on it.
    return { m_inputPane, m_outputPane, m_controlStrip, m_chooser,
        m_inputAids ? &m_inputAids->adderPane() : nullptr, m_enlargedView };
}

void MainWindow::DrawFirstFrames()
{
    ::DrawFirstFrames(frameSet(), panes());
}

void MainWindow::paintFrames()
{
    RepaintFrames(frameSet(), panes());
}

void MainWindow::findAppDir()
{
    m_state.AppDir = m_appDir.isEmpty() ? GetAppDir() : WithTrailingSeparator(m_appDir);
}

void MainWindow::prepareGroups()
{
    m_state.GroupNames = PrepareGroupFolders(m_state.AppDir);
}

void MainWindow::labelChooser()
{
    for (int n = 1; n <= GroupCount; ++n)
        ShowName(*m_groupLabel[n - 1], m_state.groupName(n));
}

void MainWindow::fixSizeAndCentre()
{
    // The client area is fixed; the window manager's frame lies outside it.
    HoldWindowSize(*this, QSize(Px(ClientWidthTwips), Px(ClientHeightTwips)));
    CentreOnScreen(*this);
}

void MainWindow::placeOverlays()
{
    // The settings panel takes its place at (0, 0) when it is made.
    for (QWidget *overlay : { static_cast<QWidget *>(m_settingsPanel),
             static_cast<QWidget *>(m_chooser), static_cast<QWidget *>(m_enlargedView) }) {
        if (!overlay)
            continue;
        const QRect twips = TwipsGeometry(*overlay);
        PlaceTwips(*overlay, QRect(0, 0, twips.width(), twips.height()));
    }
}

void MainWindow::setStartValues()
{
    m_state.AdderTotal = 0;
    m_state.AdderFresh = 0;
    m_state.EditIndex = 1;
    m_state.EditItem = 0;
    m_state.NewLine = QStringLiteral("\r\n");
}

// ---- Window events ------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The settings panel's unsaved edits are not dropped without asking.
    if (m_settingsPanel && m_settingsPanel->isVisible() && !m_state.Ending
        && !m_settingsPanel->settleUnsavedEdits()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void MainWindow::offerLastChoice()
{
    const LastChoice last = ReadLastChoice(m_state.AppDir);
    m_chooserKeys->setReadyGroup(last.group);
    if (last.item != 0) {
        // Shown after the first Calculate, as if it had been clicked.
        m_state.ShownItem = last.item;
        m_itemMarker.at(last.item - 1)->show();
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Dragging the border has no lasting effect; a minimised window keeps its size for restoring,
    // and a maximised one is put back to normal first (windowsize.h).
    const QSize fixed(Px(ClientWidthTwips), Px(ClientHeightTwips));
    if (m_loaded && !PlatformSizesWindow(*this) && size() != fixed)
        resize(fixed);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        // After the widgets have repainted.
        QMetaObject::invokeMethod(
            this,
            [this] {
                paintFrames();
                // The icon is for the desktop's title bars and task bars, not for the window's
                // first frame: drawing it at all its sizes and handing them to the window
                // system waits until that frame is on the screen.
                if (windowIcon().isNull())
                    setWindowIcon(Artwork::WindowIcon());
            },
            Qt::QueuedConnection);
    }
    if (watched == m_chooser && event->type() == QEvent::Hide && !m_panesUncovered)
        uncoverPanes();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::uncoverPanes()
{
    // The chooser covers the three panes from the start until it is first closed: they show
    // then, with the strip's band and the report labels sized to their titles, so that the first
    // sight of the window costs neither the time nor the memory of what it does not show (the
    // text boxes' fonts and layouts among them). The input box takes the focus, as the first box
    // of the window would have taken it at start.
    m_panesUncovered = true;
    m_controlStrip->setPictureSource(&Artwork::StoneBand);
    resetReportLabels();
    for (Pane *pane : { m_inputPane, m_outputPane, m_controlStrip })
        pane->show();
    if (!focusWidget())
        m_inputBox->setFocus(Qt::OtherFocusReason);
}

void MainWindow::endProgram()
{
    // Every wait and every per-character loop stops when it sees Ending; exit() ends every
    // event loop that runs, nested ones included.
    m_state.Ending = true;
    m_pacer->stop();
    hide();
    QCoreApplication::exit(0);
}

// ---- The control strip ----------------------------------------------------------------------

void MainWindow::focusInput()
{
    if (!m_state.Ending)
        m_inputBox->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ExitProgram()
{
    close();
}

void MainWindow::OpenSettings()
{
    settingsPanel()->show();
    m_settingsPanel->OpenSettingsOnCalcGroup();
}

InputAids &MainWindow::inputAids()
{
    // The keyboard and the adder lie behind the tall input box until the first Input switch:
    // they are made then, behind inputBox, and like every pane after the load the adder's pane
    // draws transiently.
    if (!m_inputAids) {
        m_inputAids = new InputAids(m_state, *m_inputPane, *m_inputBox);
        m_inputBox->raise();
        // The adder's display follows the input box for Tab, as it lies below it.
        QWidget::setTabOrder(m_inputBox, &m_inputAids->adder().adderDisplay());
        m_commandActions->watchBox(m_inputAids->adder().adderDisplay());
        if (m_loaded)
            m_inputAids->adderPane().setAutoRedraw(false);
    }
    return *m_inputAids;
}

void MainWindow::ToggleInputSize()
{
    inputAids().ToggleInputSize();
}

void MainWindow::Calculate()
{
    if (!runCalculation(AddToHistory::Yes))
        return;
    if (m_state.ShownItem != 0)
        showMeaning(m_state.ShownItem);
}

bool MainWindow::runCalculation(AddToHistory history)
{
    if (m_calculationDepth >= MaxCalculationDepth)
        return false;
    ++m_calculationDepth;
    const auto leave = qScopeGuard([this] { --m_calculationDepth; });
    // A name typed in kana, kanji or full-width letters is first spelled in the box: what
    // counts is what the box shows.
    if (NeedsSpelling(m_inputBox->storedText()))
        spelling().spellInputBox();
    m_outputBox->setStoredText(QString());
    m_resultBox->setStoredText(QString());
    resetReportLabels();
    // A command run inside the pauses may change any box or reload CalcData: nothing read
    // before this call is used after it (the name, kept for the reading sheet, is the text
    // calculated, with the name as typed when it was spelled).
    const QString name = m_inputBox->storedText();
    const QString typedName = m_spelling ? m_spelling->typedNameOf(name) : name;
    // The group is passed as the state's own copy, which a reload inside a pause replaces.
    const std::optional<QString> translation = Translate(m_state.CalcData, *m_pacer, name);
    if (m_state.Ending)
        return false;
    m_sheetAccess->nameCalculated(name);
    std::int64_t result = 0;
    if (translation) {
        m_state.TranslatedText = *translation;
        result = RulingOfTranslation(m_state.CalcData, *m_pacer, *translation);
        if (m_state.Ending)
            return false;
    }
    if (result != 0) {
        m_resultBox->setStoredText(QString::number(result));
        if (history == AddToHistory::Yes)
            shiftHistory();
        // The translation as the state holds it now: a calculation run inside the reduction's
        // event processing may have replaced it.
        const Report report = MakeReport(m_state.CalcData, *m_pacer, m_state.TranslatedText);
        if (m_state.Ending)
            return false;
        // This report is the one shown last, so the state holds its counts, also where a
        // calculation run inside the event processing wrote its own meanwhile.
        m_state.ValidCount = report.validCount;
        m_state.EvenCount = report.evenCount;
        m_state.OddCount = report.oddCount;
        showReport(report);
        m_sheetAccess->resultShown({ typedName, result, report, name });
    } else {
        m_sheetAccess->forgetResult();
    }
    return true;
}

SpellingAccess &MainWindow::spelling()
{
    if (!m_spelling)
        m_spelling = new SpellingAccess(*m_inputBox, m_state);
    return *m_spelling;
}

QKeySequence MainWindow::SpellingKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_R);
}

void MainWindow::ClearBoxes()
{
    m_inputBox->setStoredText(QString());
    m_outputBox->setStoredText(QString());
    m_resultBox->setStoredText(QString());
    resetReportLabels();
    m_state.TranslatedText.clear();
    m_sheetAccess->forgetResult();
}

void MainWindow::DirectTranslation()
{
    if (!runCalculation(AddToHistory::No))
        return;
    m_outputBox->setStoredText(m_state.TranslatedText);
    m_state.TranslatedText.clear();
}

void MainWindow::CopyOutput()
{
    // Plain text in the platform's own line ends: Qt writes CR LF on Windows, LF elsewhere.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(ToBoxText(m_outputBox->storedText()));
}

void MainWindow::ChooseItem(int item)
{
    m_state.ShownItem = item;
    KeepLastItem(m_state.AppDir, item);
    showMeaning(item);
    for (LineControl *marker : m_itemMarker)
        marker->hide();
    m_itemMarker.at(item - 1)->show();
}

void MainWindow::showMeaning(int item)
{
    // The result box may hold anything the user typed: "7.5" reads 8, "1e9" and "150" have no
    // meaning, and a number that fits no integer at all is no error either.
    const double number = RoundHalfEven(NumberOfText(m_resultBox->storedText()));
    if (!(number >= 1))
        return;
    if (number <= GroupData::MeaningCount)
        m_outputBox->setStoredText(m_state.CalcData.meaning(item, int(number)));
    else
        m_outputBox->setStoredText(QString());
}

void MainWindow::resetReportLabels()
{
    for (int k = 0; k < int(m_reportLabel.size()); ++k) {
        m_reportLabel[k]->setText(ReportTitles().at(k));
        m_reportLabel[k]->adjustSize();
    }
}

void MainWindow::showReport(const Report &report)
{
    const std::array<QString, 6> captions = report.captions();
    for (int k = 0; k < int(m_reportLabel.size()); ++k) {
        m_reportLabel[k]->setText(captions.at(k));
        m_reportLabel[k]->adjustSize();
    }
}

void MainWindow::shiftHistory()
{
    for (int k = RunState::HistoryCount - 1; k >= 1; --k)
        m_historyLabel[k]->setText(m_historyLabel[k - 1]->text());
    m_historyLabel[0]->setText(m_resultBox->storedText());
}

void MainWindow::historyLabelClicked(int k)
{
    if (k == HistoryClearIndex) {
        for (int i = 0; i < HistoryClearIndex; ++i)
            m_historyLabel[i]->clear();
        return;
    }
    m_inputBox->insertAtCaret(m_historyLabel.at(k)->text());
    m_inputBox->setFocus(Qt::OtherFocusReason);
}

void MainWindow::controlStripClicked()
{
    showOverlay(m_chooser);
}

// ---- The enlarged view ----------------------------------------------------------------------

void MainWindow::openEnlargedView()
{
    const QRect view = TwipsGeometry(*m_enlargedView);

    m_enlargedText->setText(ToBoxText(m_outputBox->storedText()));
    m_enlargedText->adjustSize();
    m_enlargedText->move(Px(CentredTwips(view.width(), TwipsOf(m_enlargedText->width()))),
        Px(CentredTwips(view.height(), TwipsOf(m_enlargedText->height()))));

    // 24 point until the view is first opened, 64 from then on.
    m_enlargedNumber->setFont(JapaneseFont(FaceMincho, EnlargedNumberPoints, true));
    m_enlargedNumber->setText(ToBoxText(m_resultBox->storedText()));
    m_enlargedNumber->adjustSize();
    m_enlargedNumber->move(
        Px(CentredTwips(view.width(), TwipsOf(m_enlargedNumber->width())) + NumberOffsetTwips),
        Px(CentredTwips(view.height(), TwipsOf(m_enlargedNumber->height()))));

    showOverlay(m_enlargedView);
}

void MainWindow::enlargedViewClicked()
{
    hideOverlay(m_enlargedView);
    m_enlargedText->clear();
    m_enlargedNumber->clear();
}

// ---- The group chooser ----------------------------------------------------------------------

void MainWindow::groupLabelClicked(int k)
{
    loadCalculationGroup(k);
    m_groupChosen = true;
    m_chooserKeys->setReadyGroup(k + 1);
    KeepLastGroup(m_state.AppDir, k + 1);
    m_outputBox->setStoredText(QString());
    hideOverlay(m_chooser);
}

void MainWindow::loadCalculationGroup(int k)
{
    m_state.CalcGroup = k + 1;
    m_state.CalcData
        = LoadGroup(m_state.AppDir, m_state.CalcGroup, LoadRules::Calculation, m_state.CalcData);
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        m_commandActions->setItemName(item, m_state.CalcData.itemName(item));
    // The name as the chooser shows it (a Save renames the label), not the loaded record's.
    SetExactWindowTitle(*this, m_state.TitleText + m_groupLabel.at(k)->text());
    m_sheetAccess->groupChosen(m_groupLabel.at(k)->text());
}

void MainWindow::groupSaved(int group, const QString &name)
{
    if (group < 1 || group > GroupCount)
        return;
    ShowName(*m_groupLabel[group - 1], name);
    // The calculation follows what was saved, as if the group had been chosen again (the shown
    // meaning stays until the next Calculate or item).
    if (m_groupChosen && group == m_state.CalcGroup)
        loadCalculationGroup(group - 1);
}

void MainWindow::chooserClicked()
{
    hideOverlay(m_chooser);
}

// ---- Overlays and the focus -----------------------------------------------------------------

bool MainWindow::stripCovered() const
{
    return m_enlargedView->isVisible() || m_chooser->isVisible()
        || (m_settingsPanel && m_settingsPanel->isVisible());
}

void MainWindow::closeFrontOverlay()
{
    if (m_enlargedView->isVisible())
        enlargedViewClicked();
    else if (m_chooser->isVisible())
        chooserClicked();
    else if (m_settingsPanel && m_settingsPanel->isVisible())
        m_settingsPanel->footerButtonClicked(SettingsPanel::EndButton);
}

void MainWindow::showOverlay(Pane *overlay)
{
    QWidget *had = focusWidget();
    if (had && had != overlay && !overlay->isAncestorOf(had))
        m_focusUnderOverlay = had;
    overlay->show();
    overlay->setFocus(Qt::OtherFocusReason);
}

void MainWindow::hideOverlay(Pane *overlay)
{
    QWidget *had = focusWidget();
    const bool hadFocus = had && (had == overlay || overlay->isAncestorOf(had));
    overlay->hide();
    if (!hadFocus || m_state.Ending)
        return;
    if (m_focusUnderOverlay && takesTabFocus(m_focusUnderOverlay))
        m_focusUnderOverlay->setFocus(Qt::OtherFocusReason);
    else
        focusInput();
}

bool MainWindow::takesTabFocus(QWidget *control) const
{
    if (control->window() != this || !control->isVisible() || !control->isEnabled()
        || control->focusProxy() || !(control->focusPolicy() & Qt::TabFocus))
        return false;
    // What the window shows at the control's centre must be the control (or a part of it, such
    // as a text box's viewport), not an overlay or a box in front of it.
    const QWidget *shown = childAt(control->mapTo(this, control->rect().center()));
    return shown == control || control->isAncestorOf(shown);
}

bool MainWindow::focusNextPrevChild(bool next)
{
    QWidget *from = focusWidget() ? focusWidget() : this;
    QWidget *candidate = from;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (takesTabFocus(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != from);
    return true;
}
