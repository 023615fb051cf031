#pragma once

#include "commands.h"

#include "state/runstate.h"
#include "widgets/bevel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class ChooserKeys;
class ClickLabel;
class CommandKeys;
class InputAids;
class LineControl;
class MessageSink;
class Pane;
class SettingsPanel;
class ChartAccess;
class SheetAccess;
class TextBox;
class WindowPacer;
struct Report;
struct RunState;

// The main window MAIN_P: the input pane Picture1, the control strip Picture3, the output pane
// Picture2, and the overlays Picture4 (settings), Picture5 (group chooser) and Picture7
// (enlarged view). Its pacer (WindowPacer) paces the engine's translation with Timer1 and handles
// the events that come meanwhile, so any command can run nested inside a calculation.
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
    void Form_Load();

    // The panes and overlays.
    Pane *Picture1() const { return m_picture1; }
    Pane *Picture2() const { return m_picture2; }
    Pane *Picture3() const { return m_picture3; }
    // The settings panel is made when it is first needed (the Settings command): it is hidden
    // until then, and making its two hundred controls would only slow the start.
    SettingsPanel *Picture4();
    Pane *Picture5() const { return m_picture5; }
    Pane *Picture7() const { return m_picture7; }
    // The controls.
    TextBox *Text1() const { return m_text1; }
    TextBox *Text2() const { return m_text2; }
    TextBox *Text3() const { return m_text3; }
    ClickLabel *Label4(int k) const { return m_label4.at(k); }
    ClickLabel *Label6() const { return m_label6; }
    ClickLabel *Label7(int k) const { return m_label7.at(k); }
    ClickLabel *Label8(int k) const { return m_label8.at(k); }
    ClickLabel *Label9(int k) const { return m_label9.at(k); }
    ClickLabel *Label10(int k) const { return m_label10.at(k); }
    ClickLabel *Label11() const { return m_label11; }
    ClickLabel *Label12() const { return m_label12; }
    LineControl *Line1(int j) const { return m_line1.at(j); }
    WindowPacer &pacer() const { return *m_pacer; }
    // The reading sheet's entries and the result it is made of.
    SheetAccess *sheetAccess() const { return m_sheetAccess; }
    // The chart window's key and entries; the window itself is made when first opened.
    ChartAccess *chartAccess() const { return m_chartAccess; }
    // The chooser's keys and the group they hold ready.
    ChooserKeys &chooserKeys() const { return *m_chooserKeys; }

    // Event handlers, named as the controls and events they answer.
    void Label7_Click(int k);
    void Label8_Click(int k);
    void Label9_Click(int k);
    void Label6_Click();
    void Picture3_Click();
    void Picture5_Click();
    void Picture7_Click();

    // Whether an overlay (the enlarged view, the chooser or the settings panel) covers the
    // control strip, so that its labels cannot be clicked.
    bool stripCovered() const;
    // Escape: closes the overlay in front as a click on it would (the settings panel as its
    // "設定終了" does); nothing when none is shown.
    void closeFrontOverlay();

    // The commands behind Label7(0)..Label7(13).
    void ExitProgram();
    void OpenSettings();
    void ToggleInputSize();
    void Calculate();
    void ClearBoxes();
    void DirectTranslation();
    void CopyOutput();
    void ChooseItem(int k);

Q_SIGNALS:
    // The character shown in Text3, before its pause begins.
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
    void Form_Paint();

    enum class AddToHistory { No, Yes };
    // The shared steps of Calculate and Direct translation: empty the boxes, reset the report,
    // calculate Text1, then write the result, the history entry (Calculate only) and the report.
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
    // The item labels' names, each with its key in the tooltip.
    void showItemName(int item, const QString &name);
    // The group and item the last run chose: the group ready in the chooser, the item shown
    // after the first Calculate.
    void offerLastChoice();
    void resetReportLabels();
    void showReport(const Report &report);
    void shiftHistory();
    void showMeaning(int item);
    void focusInput();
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

    Pane *m_picture1 = nullptr;
    Pane *m_picture2 = nullptr;
    Pane *m_picture3 = nullptr;
    SettingsPanel *m_picture4 = nullptr;
    Pane *m_picture5 = nullptr;
    Pane *m_picture7 = nullptr;
    TextBox *m_text1 = nullptr;
    InputAids *m_inputAids = nullptr; // the keyboard and the adder on Picture1, made when needed
    TextBox *m_text2 = nullptr;
    TextBox *m_text3 = nullptr;
    std::array<ClickLabel *, GroupCount> m_label4 {};
    ClickLabel *m_label6 = nullptr;
    std::array<ClickLabel *, CommandLabelCount> m_label7 {};
    std::array<ClickLabel *, GroupCount> m_label8 {};
    std::array<ClickLabel *, RunState::HistoryCount + 1> m_label9 {};
    std::array<ClickLabel *, 6> m_label10 {};
    ClickLabel *m_label11 = nullptr;
    ClickLabel *m_label12 = nullptr;
    std::array<LineControl *, GroupData::ItemCount> m_line1 {};
    SheetAccess *m_sheetAccess = nullptr;
    ChartAccess *m_chartAccess = nullptr;
    CommandKeys *m_commandKeys = nullptr;
    ChooserKeys *m_chooserKeys = nullptr;
    bool m_groupChosen = false; // a group has been chosen in the chooser (CalcGroup is loaded)
    QPointer<QWidget> m_focusUnderOverlay; // the control that had the focus before an overlay
};
