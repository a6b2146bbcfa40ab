#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/WireTypeFields.h"

#include <QList>

class VectIRX;
namespace Ui {
class CaddTypeTros;
}

// Adds a user protection-wire type to TYPEWIRES_USER with its
// current/reactance/resistance table in TROSWIRE_USER, or changes both. The
// table is computed from the steel cross-section, the resistance at 20 °C and
// the reactance at 200 A with the steel-wire reference tables.
class CaddTypeTros : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddTypeTros(QWidget *parent = nullptr);
    ~CaddTypeTros() override;

    // The type Edit opens, its id carrying the user shift.
    TypeWireRec record;
    // mk_w_id of each brand item and beta row id of each coefficient item.
    QList<int> markIds;
    QList<double> betaIds;

protected:
    void showForAdd() override;
    void showForEdit() override;
    QVector<UnusableValue> unusableValues() const override;
    void journalTypedValues() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    bool writeRecord(bool adding) override;
    void refreshBook() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_comboBox_classwire_currentIndexChanged(int index);

private:
    // The table for the typed values: the first reference set for steel wires
    // named "С…" or "C…", the second for every other name.
    VectIRX computedTable() const;
    // I, X and R of the computed table into m_tableLists; false when it cannot be computed.
    bool computeTableLists(QString &error);
    // Changes the type row and replaces its table in one transaction; changed
    // is 0 when the type row is gone.
    bool updateTypeAndTable(QString &error, int &changed);

    Ui::CaddTypeTros *ui;
    WireTypeFields m_fields;
    QStringList m_tableLists; // of the save under way
};
