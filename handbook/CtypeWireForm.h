#pragma once

#include "handbook/CRefBookListBase.h"

class CaddTypeWireForm;
class QXmlStreamWriter;
namespace Ui {
class CtypeWireForm;
}

// The wire types of phase conductors: the delivered catalogue (TYPEWIRES,
// read-only, shaded) and the user's own (TYPEWIRES_USER). Protection wires
// share the tables but are listed in their own book, so their rows are hidden.
class CtypeWireForm : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CtypeWireForm(QWidget *parent = nullptr);
    ~CtypeWireForm() override;

    // The column widths and the window size, written into gui.ini at exit.
    void saveGuiSettings(QXmlStreamWriter &xml) const;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    // Widths and size kept in gui.ini from the last run, where it has them.
    void loadGuiSettings();

    Ui::CtypeWireForm *ui;
    CaddTypeWireForm *m_dialog = nullptr;
};
