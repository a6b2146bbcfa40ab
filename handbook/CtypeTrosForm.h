#pragma once

#include "data/ReferenceRecords.h"

#include <QWidget>

class CaddTypeTros;
class QXmlStreamWriter;
namespace Ui {
class CtypeTrosForm;
}

// The lightning-protection wire types (brands of wire class 4), catalogue and
// user types together, and below them the current/reactance/resistance table
// of the chosen type. A user type's resistances and reactances are edited in
// place; each change writes its whole column back at once.
class CtypeTrosForm : public QWidget
{
    Q_OBJECT
public:
    explicit CtypeTrosForm(QWidget *parent = nullptr);
    ~CtypeTrosForm() override;

    // Reloads the types and rebuilds the list; no row is current afterwards.
    void fillTable();
    // Shows the table of the current list row (the first when none is).
    void fillIrxTable();

    // The column widths and the window size, written into gui.ini at exit.
    void saveGuiSettings(QXmlStreamWriter &xml) const;

    // Straight-line look-ups of the calculation input (see TrosInterpolation).
    double interpolate(double x1, double y1, double x2, double y2, double x) const;
    double interpolateByMode(double x1, double x2, double x, double y1, double y2, int mode) const;

    // The index in the configuration's protection-wire types of the chosen
    // type, -1 when none is chosen.
    int selectedRow = -1;

public slots:
    // Chooses the type of the row; row -1 chooses none and empties the table.
    void on_tableWidget_cellClicked(int row, int column);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_tableWidget_2_cellChanged(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    void loadGuiSettings();
    // The stored texts of one column of the shown table into its cells.
    void showStoredColumn(int column);
    void enableChoice(bool enabled);

    Ui::CtypeTrosForm *ui;
    CaddTypeTros *m_dialog = nullptr;
    // The table row the lower table shows (the first when a type has several).
    TrosWireRec m_shownTable;
    bool m_tableShown = false;
};
