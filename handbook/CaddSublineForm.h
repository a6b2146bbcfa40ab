#pragma once

#include "handbook/CNetworkEditBase.h"

class QLineEdit;

namespace Ui {
class CaddSublineForm;
}

// Adds a segment to the line chosen in the tree, or changes the chosen segment:
// its name, length, wires per phase and wire type.
class CaddSublineForm : public CNetworkEditBase
{
    Q_OBJECT
public:
    explicit CaddSublineForm(QWidget *parent = nullptr);
    ~CaddSublineForm() override;

    // Warns and colours the field red when value lies outside the admissible
    // range of code, else colours it black; nothing while range checking is
    // off or the code has no range. It never stops a save.
    void checkValueInRanges(const QString &code, double value, QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showForAdd() override;
    void showForEdit() override;
    void journalTypedValues() override;
    NameCheck nameCheck() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // The segment chosen in the tree as stored: empty name and zeros when it has no row.
    struct StoredSegment
    {
        QString name;
        double length = 0.0;
        int wires = 0;
        int wireTypeId = 0;
    };
    StoredSegment readChosenSegment() const;
    // Reloads the wire types; the chosen segment's type is current (else the first).
    void fillWireTypes(int wireTypeId);
    QVector<QVariant> segmentValues() const;

    Ui::CaddSublineForm *ui;
};
