#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace Ui {
class CSourceData;
}

// The window "Исходные данные ": one series data set of the curves page as a
// read-only table, its first row as the column titles.
class CSourceData : public QWidget
{
    Q_OBJECT
public:
    explicit CSourceData(QWidget *parent = nullptr);
    ~CSourceData() override;

    // The data set shown from the next show on; it must outlive the window's use of it.
    void setDataSet(const QList<QStringList> *dataSet) { m_dataSet = dataSet; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_2_clicked();

private:
    void fillTable();

    Ui::CSourceData *ui;
    const QList<QStringList> *m_dataSet = nullptr;
};
