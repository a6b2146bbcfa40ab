#pragma once

#include <QWidget>

class CExchangeProgress;
class QTreeWidgetItem;
namespace Ui {
class CExportFromDb;
}

// The window "Экспорт": the user checks electric networks, substations and
// lines in a tree and writes them, with everything they refer to and on
// request the archived tasks of the chosen lines, into a network export file.
// The tree is rebuilt from the reference caches every time the window is shown.
// The export shows its progress; closing the window meanwhile asks, and a
// stopped export leaves the old file.
class CExportFromDb : public QWidget
{
    Q_OBJECT
public:
    explicit CExportFromDb(QWidget *parent = nullptr);
    ~CExportFromDb() override;

    // Reloads networks, substations and lines and rebuilds the tree, all unchecked.
    void buildTree();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_2_clicked();
    void on_substationLineTreeWidget_itemChanged(QTreeWidgetItem *item, int column);
    void on_pushButton_clicked();

private:
    Ui::CExportFromDb *ui;
    CExchangeProgress *m_progress;
};
