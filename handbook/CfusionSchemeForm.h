#pragma once

#include "handbook/RefBookJournal.h"

#include <QWidget>

class QTreeWidgetItem;
namespace Ui {
class CfusionSchemeForm;
}

// Browses the melting schemes by type: a tree of the scheme types with their
// schemes, and the code, description and picture of the scheme clicked.
// It only reads.
class CfusionSchemeForm : public QWidget
{
    Q_OBJECT
public:
    explicit CfusionSchemeForm(QWidget *parent = nullptr);
    ~CfusionSchemeForm() override;

    // The types and their schemes as the scheme caches hold them now.
    void fillTree();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_treeWidget_itemClicked(QTreeWidgetItem *item, int column);
    void on_closeButton_clicked();

private:
    Ui::CfusionSchemeForm *ui;
    RefBookJournal m_journal;
};
