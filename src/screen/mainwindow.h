#pragma once

#include "commands.h"

#include "state/runstate.h"
#include "widgets/bevel.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class ChooserKeys;
class ClickLabel;
class CommandActions;
class InputAids;
class LineControl;
class MessageSink;
class Pane;
class SettingsPanel;
class FinderAccess;
class PairAccess;
class ChartAccess;
class RecordsAccess;
class SheetAccess;
class SpellingAccess;
class TextBox;
class WindowPacer;
struct Report;
struct RunState;

// The main window: the input pane (inputPane) above, the control strip (controlStrip) with the
// commands, items, history and report in the middle, the output pane (outputPane) below, and the
// overlays: the settings panel, the group chooser and the enlarged view. Its pacer (WindowPacer)
// paces the engine's translation with pacingTimer and handles the events that come meanwhile, so
// any command can run nested inside a calculation.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidthTwips = 10200;
    static constexpr int ClientHeightTwips = 6090;
    // Calculate and Direct translation started inside one another's pauses, at most: every level
    // takes stack, so a click beyond this does nothing, and no run of clicks can overflow it.
    static constexpr int MaxCalculationDepth = 100;

    // appDir: the application folder; empty means the folder of the executable.
    MainWindow(RunState &state, MessageSink &sink, const QString &appDir = QString(),
        QWidget *parent = nullptr);
    ~MainWindow() override;

    // The window load, once: folders and group names, size and place, start values, shown.
    void load();

    // The panes and overlays.
    Pane *inputPane() const { return m_inputPane; }
    Pane *outputPane() const { return m_outputPane; }
    Pane *controlStrip() const { return m_controlStrip; }
    // The settings panel is made when it is first needed (the Settings command): it is hidden
    // until then, and making its two hundred controls would only slow the start.
    SettingsPanel *settingsPanel();
    Pane *chooser() const { return m_chooser; }
    Pane *enlargedView() const { return m_enlargedView; }
    // The controls.
    TextBox *inputBox() const { return m_inputBox; }
    TextBox *outputBox() const { return m_outputBox; }
    TextBox *resultBox() const { return m_resultBox; }
    ClickLabel *groupNumberLabel(int k) const { return m_groupNumberLabel.at(k); }
    ClickLabel *enlargeTab() const { return m_enlargeTab; }
    ClickLabel *commandLabel(Command command) const { return m_commandLabel.at(int(command)); }
    // The label of item 1..7 in the lower row of the control strip.
    ClickLabel *itemLabel(int item) const { return m_itemLabel.at(item - 1); }
    ClickLabel *groupLabel(int k) const { return m_groupLabel.at(k); }
    ClickLabel *historyLabel(int k) const { return m_historyLabel.at(k); }
    ClickLabel *reportLabel(int k) const { return m_reportLabel.at(k); }
    ClickLabel *enlargedText() const { return m_enlargedText; }
    ClickLabel *enlargedNumber() const { return m_enlargedNumber; }
    LineControl *itemMarker(int j) const { return m_itemMarker.at(j); }
    // The commands and items as actions: a click on a label and a key trigger them.
    CommandActions &commandActions() const { return *m_commandActions; }
    WindowPacer &pacer() const { return *m_pacer; }
    // The reading sheet's entries and the result it is made of.
    SheetAccess *sheetAccess() const { return m_sheetAccess; }
    // The chart window's key and entries; the window itself is made when first opened.
    ChartAccess *chartAccess() const { return m_chartAccess; }
    // The client records' entries, keys and database.
    RecordsAccess *recordsAccess() const { return m_recordsAccess; }
    FinderAccess *finderAccess() const { return m_finderAccess; }
    PairAccess *pairAccess() const { return m_pairAccess; }
    // The chooser's keys and the group they hold ready.
    ChooserKeys &chooserKeys() const { return *m_chooserKeys; }
    // The spelling of names typed in kana, kanji or full-width letters: made on first use.
    SpellingAccess &spelling();
    // The key that lists the spellings of the input box's text (Ctrl+R).
    static QKeySequence SpellingKey();

    // What a click on a label or pane runs (the command and item labels trigger their actions).
    void groupLabelClicked(int k);
    void historyLabelClicked(int k);
    void openEnlargedView();
    void controlStripClicked();
    void chooserClicked();
    void enlargedViewClicked();

    // Whether an overlay (the enlarged view, the chooser or the settings panel) covers the
    // control strip, so that its labels cannot be clicked.
    bool stripCovered() const;
    // Escape: closes the overlay in front as a click on it would (the settings panel as its
    // "設定終了" does); nothing when none is shown.
    void closeFrontOverlay();

    // What the commands and items run (CommandActions).
    void ExitProgram();
    void OpenSettings();
    void ToggleInputSize();
    void Calculate();
    void ClearBoxes();
    void DirectTranslation();
    void CopyOutput();
    // Item 1..7: its meaning for the number in the result box, its marker; kept for the next start.
    void ChooseItem(int item);
    // The focus to the input box, unless the program is ending.
    void focusInput();

Q_SIGNALS:
    // The character shown in resultBox, before its pause begins.
    void characterPaced(const QString &character);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Tab and Shift+Tab move the focus only among the controls that can be seen: never into a
    // box that an overlay or the tall input box covers.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The frames: the first drawing at the end of the load, and every repaint.
    void DrawFirstFrames();
    void paintFrames();

    enum class AddToHistory { No, Yes };
    // The shared steps of Calculate and Direct translation: empty the boxes, reset the report,
    // calculate inputBox, then write the result, the history entry (Calculate only) and the report.
    // False when the program is ending, or at once when MaxCalculationDepth calculations run.
    bool runCalculation(AddToHistory history);

    // Building the window, pane by pane.
    void buildWindow();
    void buildInputPane();
    void buildControlStrip();
    void buildCommandLabels();
    void buildHistoryAndReport();
    void buildOutputPane();
    void buildChooser();
    void buildEnlargedView();
    void buildSettingsPanel();
    void connectHandlers();
    // The framed controls with their panes, and every pane that is drawn on.
    FrameSet frameSet() const;
    std::array<Pane *, 6> panes() const;

    // The steps of the load.
    void findAppDir();
    void prepareGroups();
    void labelChooser();
    void fixSizeAndCentre();
    void placeOverlays();
    void setStartValues();

    void uncoverPanes();
    InputAids &inputAids();

    // Helpers of the commands.
    void endProgram();
    // Makes group k + 1 the calculation group: its copy, the item labels, the caption and the
    // reading sheet's group name (the name the chooser shows).
    void loadCalculationGroup(int k);
    // After a Save in the settings panel: the chooser's label, and the calculation group's copy
    // and caption when the saved group is the calculation group.
    void groupSaved(int group, const QString &name);
    // The group and item the last run chose: the group ready in the chooser, the item shown
    // after the first Calculate.
    void offerLastChoice();
    void resetReportLabels();
    void showReport(const Report &report);
    void shiftHistory();
    void showMeaning(int item);
    // The chooser and the enlarged view take the focus while they cover the boxes, so that
    // nothing typed meanwhile goes into a box that cannot be seen; closing one gives the focus
    // back to the control that had it.
    void showOverlay(Pane *overlay);
    void hideOverlay(Pane *overlay);
    bool takesTabFocus(QWidget *control) const;

    RunState &m_state;
    MessageSink &m_sink;
    QString m_appDir;
    bool m_loaded = false;
    bool m_panesUncovered = false;
    int m_calculationDepth = 0; // calculations running, nested ones included
    WindowPacer *m_pacer = nullptr;

    Pane *m_inputPane = nullptr;
    Pane *m_outputPane = nullptr;
    Pane *m_controlStrip = nullptr;
    SettingsPanel *m_settingsPanel = nullptr;
    Pane *m_chooser = nullptr;
    Pane *m_enlargedView = nullptr;
    TextBox *m_inputBox = nullptr;
    InputAids *m_inputAids = nullptr; // the keyboard and the adder on inputPane, made when needed
    TextBox *m_outputBox = nullptr;
    TextBox *m_resultBox = nullptr;
    std::array<ClickLabel *, GroupCount> m_groupNumberLabel {};
    ClickLabel *m_enlargeTab = nullptr;
    std::array<ClickLabel *, CommandCount> m_commandLabel {};
    std::array<ClickLabel *, GroupData::ItemCount> m_itemLabel {};
    // Both rows of the strip, commands then items, for their frames.
    std::array<ClickLabel *, CommandCount + GroupData::ItemCount> m_stripLabel {};
    std::array<ClickLabel *, GroupCount> m_groupLabel {};
    std::array<ClickLabel *, RunState::HistoryCount + 1> m_historyLabel {};
    std::array<ClickLabel *, 6> m_reportLabel {};
    ClickLabel *m_enlargedText = nullptr;
    ClickLabel *m_enlargedNumber = nullptr;
    std::array<LineControl *, GroupData::ItemCount> m_itemMarker {};
    SheetAccess *m_sheetAccess = nullptr;
    ChartAccess *m_chartAccess = nullptr;
    RecordsAccess *m_recordsAccess = nullptr;
    FinderAccess *m_finderAccess = nullptr;
    PairAccess *m_pairAccess = nullptr;
    CommandActions *m_commandActions = nullptr;
    ChooserKeys *m_chooserKeys = nullptr;
    SpellingAccess *m_spelling = nullptr;
    bool m_groupChosen = false; // a group has been chosen in the chooser (CalcGroup is loaded)
    QPointer<QWidget> m_focusUnderOverlay; // the control that had the focus before an overlay
};
