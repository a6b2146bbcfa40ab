#pragma once

#include "data/ReferenceRecords.h"

#include <QDialog>

namespace Ui {
class CAddTypeTros_AddData;
}

// Asks for the reactance at 200 A of a protection wire that has no
// current/reactance/resistance table, computes the table from the steel-wire
// curves and stores it. Accepted only once the table has been stored.
// What a user without the right to add rows is told instead of the dialog.
QString missingTrosTableMessage(const QString &wireName);

class CAddTypeTros_AddData : public QDialog
{
    Q_OBJECT
public:
    explicit CAddTypeTros_AddData(QWidget *parent = nullptr);
    ~CAddTypeTros_AddData() override;

    // Looks the wire type up (user types carry their id plus 1000) and shows
    // its name; the number of rows found, 0 or less when there is none.
    int loadWireInfo(int t_w_id);
    QString wireName() const { return m_wire.name; }

private slots:
    void on_OkButton_clicked();

private:
    bool storeTable(const double currents[10], const double x[10], const double r[10],
                    QString &error);

    Ui::CAddTypeTros_AddData *ui;
    TypeWireRec m_wire;
};
