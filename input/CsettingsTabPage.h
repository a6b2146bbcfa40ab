#pragma once

#include "calc/CalcInputs.h"
#include "calc/EngineResults.h"
#include "input/InputRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

class CConfiguration;
class QLineEdit;
struct SchemeInputs;
namespace Ui {
class CsettingsTabPage;
}

// Page 3 "Параметры": the power-system and line values of both substations,
// the given melting current, the mechanical-load inputs, the segment table
// with the specific reactances, and the records the Calculate commands hand
// to the engine.
class CsettingsTabPage : public QWidget
{
    Q_OBJECT
public:
    explicit CsettingsTabPage(QWidget *parent = nullptr);
    ~CsettingsTabPage() override;

    // Reset for a new calculation: every input "0", both boxes unchecked, the table's cells empty.
    void clear();
    // Enables (filling an empty or "0" field with the range default of code) or disables one field.
    void setDefault(bool enable, QLineEdit *field, const QString &code);
    // Enables the inputs a scheme needs; does nothing in the given-current mode.
    void setInputsShown(const SchemeInputs &inputs);

    // Access by object name; an unknown name reads empty or false and changes nothing.
    void setFieldEnabled(const QString &objectName, bool enabled);
    bool isChecked(const QString &objectName) const;
    void setChecked(const QString &objectName, bool checked);
    QString fieldText(const QString &objectName) const;
    void setFieldText(const QString &objectName, const QString &text);

    // Result of the power-system dialog for end 1 or 2: r and x at the melting bus (ohm), u in kV.
    void applySystemParams(int end, double r, double x, double u);

    // Refills the segment list and table from the chosen line's segments.
    void loadSegments();
    // Writes the task's Xуд value into that row.
    void setXyd(int row);
    // Opens the Xуд dialog for that row with the row's diameter, Xуд and wires per phase.
    void openReactanceDialog(int row);

    // Brings the inputs and the rows' Xуд in line with a scheme; pairIndex picks
    // the scheme of a combined pair that gives the Xуд.
    void applyScheme(const QString &key, int pairIndex);
    // Restores the inputs from the archived task being repeated.
    void loadArchiveTask();

    // Fills entries 0 to count - 1 of segmentData and meltingParams from the
    // task panel's segments and this page. False, writing nothing, when there
    // are more segments than the arrays hold or the two lists differ in length.
    bool buildEngineInputs(const QList<TaskSegment> &segments, int scheme, int scheme2 = -1);

    // --- The Calculate command ---
    // One calculation of the chosen scheme from the three input pages; false
    // when it was refused, made no run or was abandoned by closing the result window.
    bool calcScheme();
    // The automatic choice: every ticked scheme of the scheme page run through
    // the rectifier unit under normal and then worst cooling, each run's
    // records kept in CalcResults. False when refused or abandoned.
    bool calcAuto();
    // Both schemes of the chosen pair: two AC runs, one per scheme, or one DC
    // run of the pair; false when refused or abandoned.
    bool calcCombined();
    // Sets each row's temperature coefficient from the beta table.
    void collectBeta();
    // The iced-wire load of every segment into the task.
    void collectInputs();
    // Replaces the protection-wire texts of a segment row whose stored table is
    // unusable by those of a catalogue wire of a similar steel section (mm²);
    // the next calculation uses them.
    void findTrosWire(const QString &value, int segment);

    QString schemeTitle; // caption of the chosen scheme or combined pair
    int schemeId = -1;
    bool upgRun = false; // the last DC run went through the rectifier unit

    // Engine inputs and result blocks, entry i for segment i.
    SegmentCalcData segmentData[kMaxSegments];
    MeltingParams meltingParams[kMaxSegments];
    AcResults acResults{};
    CycleState cycleState{};
    CycleTotals cycleTotals{};
    // Active, reactive and full power of a rectifier run per time step; the
    // reactive and full power are absent where the unit has no regime.
    QVector<double> powerP;
    RectifierPowerList powerQ;
    RectifierPowerList powerS;

    QList<SegmentRow> segmentRows; // one per row of the segment table
    TrosTables trosTables;         // the protection-wire table of each segment of the last calculation

public slots:
    // Calculate: "Рассчитать", also the main window's "Расчет".
    void on_SolvButton_clicked();
    // Colours the field by the admissible range of name and warns when value lies outside.
    void checkValueInRanges(const QString &name, double value, QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_currentSetCheckBox_stateChanged(int state);
    void on_CalcWightLoadCheckBox_stateChanged(int state);
    void on_CalcTransButton1_clicked();
    void on_CalcTransButton2_clicked();
    void Calc_Button_cellClicked();

private:
    void prepareSegmentTable();
    void showSchemeCaption();
    void setReactanceCell(int row, double value);
    void openSystemDialog(int end, QLineEdit *xSys, QLineEdit *rSys, QLineEdit *uLin);
    void applyPairAdditions();
    void restoreSupplySystem(const QString &text, int &uclass, TransformatorRec &transformer,
                             const char *xrasField, const char *rrasField);
    void journalInfo(const QString &message) const;
    // The task's missing parts as the Calculate command lists them; empty when complete.
    QString missingTaskFields() const;
    // What keeps the task from giving a result, one line each: an enabled
    // input outside its admissible range (while range checking is on), a
    // melting voltage, given current, span or sag at zero, a line without
    // segments and, except in the automatic choice (which brings weather,
    // ice and currents of its own), a segment value outside its range and no
    // ice on any segment. Empty when it can run.
    QString unusableInputs(bool automaticChoice) const;
    // Why value does not fit the range of code, worded as the range check
    // words it; positive asks for a value above zero whatever the ranges say.
    QString valueProblem(const QString &code, double value, bool positive) const;
    // The stored wire types, tower and melting transformers of the task that
    // the run would compute with although it cannot use one of their numbers,
    // one line per number, naming the row and the field.
    QString unusableStoredRows(bool automaticChoice) const;
    // Shows the problems of unusableInputs and unusableStoredRows and gives
    // true when there are any.
    bool refuseUnusableTask(bool automaticChoice);
    // The validation box: "Ошибка в заполнении полей:" and the list; Calculate stays enabled.
    void showFillingErrors(const QString &errors);
    // The warning about melting transformers that are not chosen for the
    // scheme, or a pair of schemes; empty when none is missing. The automatic
    // choice words the second end's warning as it always has.
    QString transformerWarning(int scheme, int scheme2 = -1, bool automaticChoice = false) const;
    // The rectifier's errors of the last run, after the warning, in one box; none without them.
    void showRunErrors(const QString &warning);
    // False, with the refusal shown, when the line has more segments than the
    // arrays hold or the segment table does not list the task's segments.
    bool segmentsFitTheArrays(const QList<TaskSegment> &segments);
    void buildTrosTables();
    QLineEdit *namedField(const QString &objectName) const;
    static CConfiguration *config();

    Ui::CsettingsTabPage *ui;
    QHash<QLineEdit *, QString> m_rangeCodes; // the fifteen typed inputs and their range codes
};
