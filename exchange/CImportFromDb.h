#pragma once

#include "exchange/ExchangeDocument.h"

#include <QWidget>

class QTreeWidgetItem;
namespace Ui {
class CImportFromDb;
}

// The window "Импорт": loads a network export file, offers its electric
// networks, substations and lines in a check tree, and imports the checked
// ones with the reference data they need and, on request, the archived tasks
// of the checked lines. The loaded document is kept until another file is
// loaded, so the same choice can be imported again.
class CImportFromDb : public QWidget
{
    Q_OBJECT
public:
    explicit CImportFromDb(QWidget *parent = nullptr);
    ~CImportFromDb() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_3_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_substationLineTreeWidget_itemChanged(QTreeWidgetItem *item, int column);

private:
    void buildTree();

    ExchangeDocument m_document;
    Ui::CImportFromDb *ui;
};
