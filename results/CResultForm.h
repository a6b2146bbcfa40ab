#pragma once

#include "calc/CRasPG.h"
#include "calc/IMeltingHost.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

class IResultsHost;
class QCloseEvent;
namespace Ui {
class CResultForm;
}

// The window in which a calculation runs: it drives the engine in the GUI
// thread, shows its course (running time and current, one line per unit that
// finishes, is stopped or runs over time, and an end line), lets the user stop
// the run or close the window, and opens or saves the report of the run.
//
// A by-segment run names each line's segment by its place and name on the
// line, whatever the order the segments melt in; a cycle run names its cycle.
// A current above the wire's admissible current is said on the segment's line.
//
// A command that makes several runs or passes brackets them with
// beginCalculation/endCalculation, so that the report commands stay disabled
// until the last run is over.
class CResultForm : public QWidget, public IMeltingHost
{
    Q_OBJECT
public:
    CResultForm(IResultsHost *host, QWidget *parent = nullptr);
    ~CResultForm() override;

    void clearLog();
    void appendLog(const QString &line);

    // --- IMeltingHost ---
    void onStatus(const QString &status, int unit) override;
    void onProgress(double minutes, double current) override;
    void onMessage(const QString &line) override;
    void pumpEvents() override;
    QString calcKind() const override;

    // --- The runs ---
    // AC and protection-wire melting, all segments at once; fills results.
    // A protection-wire segment i melts with tables[i].
    void runBySegment(const SegmentCalcData *segments, int count, MeltingParams *params, AcResults *results,
                      CalcSettings settings, const TrosTables &tables);
    // DC melting through rectifier units: the cycles, then a second pass at a
    // safe current recording the power into p, q and s, then the rectifier regime.
    void runCycles(const SegmentCalcData *segments, int count, MeltingParams *params, CycleState *state,
                   CycleTotals *totals, CalcSettings settings, QVector<double> &p, RectifierPowerList &q,
                   RectifierPowerList &s);
    // Plain DC melting, cycle by cycle.
    void runDc(const SegmentCalcData *segments, int count, MeltingParams *params, CycleState *state,
               CycleTotals *totals, CalcSettings settings);

    void beginCalculation();
    void endCalculation();
    // True once the user closed the window during the current calculation;
    // a command of several runs then starts no further run.
    bool isAbandoned() const { return m_abandoned; }
    // The segments (from 1) whose melting the user stopped in the last run; of a
    // rectifier run, in its second pass, whose records the caller's state holds.
    const QVector<int> &stoppedSegments() const { return m_stoppedSegments; }

    // Path of the last temporary report ("output/tmp<n>.xlsx"), empty before the first.
    const QString &lastReportPath() const { return m_lastReportPath; }
    // The path a report is written to: a new temporary file when opening, the
    // user's choice ("notsave" when cancelled) when saving.
    QString reportFileName();

    // What the last run left for its report.
    const SegmentCalcData *segments = nullptr;
    int segmentCount = 0;
    MeltingParams *meltingParams = nullptr;
    AcResults *acResults = nullptr;
    CycleState *cycleState = nullptr;
    CycleTotals *cycleTotals = nullptr;
    // P, Q, S of a rectifier run's second pass (W, var, VA); Q and S are absent
    // at the minutes where the unit has no regime.
    struct PowerSeries
    {
        QVector<double> p;
        RectifierPowerList q;
        RectifierPowerList s;
    } powerSeries;

public slots:
    // Open the report of the last calculation; also run after a calculation when CONFIG asks.
    void on_button1_clicked();
    // Save it under a chosen name and archive the calculation.
    void on_button5_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_button2_clicked();
    void on_button3_clicked();

private:
    void showFileError(const QString &error);
    // Hands an existing report to the desktop's default application.
    void openReport(const QString &path);

    enum class Units { Segments, Cycles };

    // A run starts unless the calculation it belongs to was abandoned; while it
    // goes on, its window is drawn at display passes only.
    bool startRun(Units units, int count, const SegmentCalcData *segments);
    void setUnitTexts(const QString &stopText, const QString &listLabel);
    // "Участок 2 «Лесхоз-Северная»" for segment 1, "Цикл 2" for cycle 1.
    QString segmentName(int segment) const;
    QString unitName(int unit) const;
    // The line of a unit that finished, and of one the user stopped, at the given time and current.
    QString finishedLine(int unit, double minutes, double current) const;
    QString stoppedLine(int unit, double minutes, double current) const;
    // What a by-segment line adds when the segment's current exceeds its admissible current.
    QString overCurrentNote(int segment) const;
    void showOverTime();
    void onSegmentMelted(int segment);
    void onRunEnd();
    void onCycleEnd(int cycle);
    // At the end of a pass of a cycle run: the segments its stopped cycles left unmelted
    // are marked and, unless the pass ran at a current kept below the admissible one,
    // each segment whose current exceeds its admissible current gets a line.
    void closeCyclePass();
    // The running time and current as the engine last reported them, written into the fields.
    void showProgress();
    // Fields as last reported and the list scrolled to its last line.
    void showLatest();
    // Lets pending events through; while a run goes on, the window is drawn only
    // when display is set (at the throttle's pace), so that the user's commands
    // reach the engine at once without a redraw each time.
    void passEvents(bool display);
    // Lets a stop or close pressed during the run take effect before its results
    // are kept; false when the run was abandoned.
    bool keepsResults();
    // A run draws its window only at display passes; its end shows the last state.
    void beginRunDisplay();
    void endRunDisplay();
    void abandon();

    Ui::CResultForm *ui;
    IResultsHost *m_host;
    CRasPG m_engine;

    Units m_units = Units::Segments;
    double m_maxTime = 0;
    bool m_overTimeShown = false;
    QString m_lastReportPath;

    // The stop command waits for the engine to end what it stops: the run
    // (by-segment) or the cycle (cycle run), which the engine then names.
    bool m_stopPending = false;
    // By-segment run: the segments whose ice is still melting.
    QVector<bool> m_melting;
    // Cycle run: the cycle in progress (-1 before the first) and the cycles of the pass the user stopped.
    int m_cycle = -1;
    QVector<int> m_stoppedCycles;
    bool m_judgeCurrents = true;
    QVector<int> m_stoppedSegments;
    QStringList m_segmentNames; // of the run's line, as its host gave them at the start

    bool m_inCalculation = false;
    bool m_abandoned = false;

    // Progress is stored on every report and shown at most every 25 ms.
    double m_time = 0;
    double m_current = 0;
    const QString *m_timeStyle = nullptr; // colour of the time field, none until a report sets one
    bool m_progressPending = false;
    bool m_scrollPending = false;   // lines added since the list was last scrolled to its end
    bool m_passDue = true;          // events go through at the next report: a run's start
    bool m_passedAfterRun = false;  // they went through as a run of the calculation ended
    int m_reportsUntilClock = 0;    // reports before the clock is read again
    bool m_runDisplay = false;      // inside a run: the window is drawn at display passes only
    bool m_quietPass = false;       // events go through, the list keeps its layout for the next display
    QElapsedTimer m_sinceDisplay;
    QHash<QString, QSize> m_lineSizes; // size of a line in the list, by its text
};
