#pragma once

#include "data/CLogger.h"
#include "input/InputRecords.h"

#include <QList>
#include <QString>
#include <QWidget>

struct ArchivedSegmentValues;
class QXmlStreamWriter;
namespace Ui {
class CNewTask;
}

// Page 1: the substation and line of the task and the table of the line's
// segments with their length, wire type, wires per phase and the ice and
// weather values of the calculation. Length, wires and wire type are written
// straight into LINESEGMENT; the ice and weather values live in the task.
class CNewTask : public QWidget
{
    Q_OBJECT
public:
    explicit CNewTask(QWidget *parent = nullptr);
    ~CNewTask() override;

    int currentRow = -1;          // row the edit, delete and ice commands act on
    QList<TaskSegment> segments;  // one per table row, same order
    QList<SegmentIce> segmentIce; // ice texts carried across one reload; empty at rest

    // Refills the substation list; no substation and no line current.
    void fillSubstations();
    // A new calculation: no line shown, no segments.
    void clear();
    // Shows the chosen line and its substation and loads its segments.
    void refreshReferenceData();
    // Rebuilds the table and the segment list from the chosen line's segments.
    void loadSegments();
    // Chooses the line of the archived task being repeated.
    void selectArchiveTaskLine();
    void updateLengthLabel();
    // Current text of "oneSubstationComboBox" or "lineComboBox"; empty for other names.
    QString comboText(const QString &objectName) const;
    // The table's gui.ini block: column widths and order.
    void saveTableState(QXmlStreamWriter &xml) const;
    // Stores the task as one TASK row naming the report at path ("notsave"
    // when none was written), with a comment unless the settings skip it.
    // False, with the server's message shown, when the row is refused.
    bool saveTaskToArchive(const QString &path);

public slots:
    // Marks the cell when value lies outside the admissible range of name.
    void checkValueInRanges(const QString &name, double value, int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_lineComboBox_currentIndexChanged(int index);
    void on_sublineTableWidget_cellClicked(int row, int column);
    void on_sublineTableWidget_cellChanged(int row, int column);
    void on_button3_clicked();
    void on_button1_clicked();
    void on_button2_clicked();

private:
    void setupTable();
    void updateAddButton();
    void snapshotSegments();
    void openIceDialog(int row);
    void addSegmentRow(int row, TaskSegment segment, const QList<ArchivedSegmentValues> &archived);
    // The l_segment values of the archived task, or of the line's newest one
    // when defaults are not wanted; false without such a task.
    bool readArchivedSegments(QList<ArchivedSegmentValues> &archived) const;
    void wireTypeChanged(int row);
    // The number typed into a cell of a number column (wires per phase: a whole
    // number from 1); false, with the number warning shown, for any other text.
    bool readCellNumber(int column, const QString &typed, double &value, int &wires);
    void journalInfo(const QString &message);
    void mainJournal(const QString &level, const QString &message) const;

    Ui::CNewTask *ui;
    CLogger m_logger{QStringLiteral("Vintaro.NewTask")};
};
