/*
 * Asks for a missing tower: fillOporaCombo reloads the tower catalogue into the list, and each
 * choice is written straight into the shared task state before the task's scheme is applied again
 * with it. OK, Escape and the close button all leave the window open until an item is current.
 */
#include "input/CLoadArchiveTask_AddData.h"
#include "ui_CLoadArchiveTask_AddData.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputPagesLink.h"

#include <QCloseEvent>
#include <QSignalBlocker>

CLoadArchiveTask_AddData::CLoadArchiveTask_AddData(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CLoadArchiveTask_AddData)
{
    ui->setupUi(this);
}

CLoadArchiveTask_AddData::~CLoadArchiveTask_AddData()
{
    delete ui;
}

void CLoadArchiveTask_AddData::fillOporaCombo()
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadOpory();
    // The blocker spans the whole fill, so neither clear() nor the first addItem runs the choice
    // slot and writes a tower.
    const QSignalBlocker blocker(ui->OporaComboBox);
    ui->OporaComboBox->clear();
    // Item k from 1 on stands for the cached tower k - 1.
    ui->OporaComboBox->addItem(QStringLiteral("Ручной выбор параметров опоры"), 0);
    for (const OporaRec &tower : config->opory)
        ui->OporaComboBox->addItem(tower.name, tower.id);
    ui->OporaComboBox->setCurrentIndex(-1);
}

void CLoadArchiveTask_AddData::on_OporaComboBox_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    TaskState &task = g_inputPagesLink->taskState;
    CsettingsTabPage *settings = g_inputPagesLink->settingsPage;
    const QList<OporaRec> &towers = g_mainWindowLink->config->opory;
    if (index == 0) {
        // Id 0 with fixed distances stands for the manual tower.
        task.tower.id = 0;
        task.tower.ab = 9.0;
        task.tower.bc = 5.39;
        task.tower.ca = 8.6;
        g_inputPagesLink->schemePage->setOporaIndex(0);
        // The manual distances are typed in the Xуд dialog, as for the first segment row.
        if (!settings->segmentRows.isEmpty())
            settings->openReactanceDialog(0);
    } else if (index - 1 < towers.size()) {
        task.tower = towers.at(index - 1);
    }
    settings->applyScheme(QString(task.schemeKey), 0);
}

bool CLoadArchiveTask_AddData::towerChosen() const
{
    return ui->OporaComboBox->currentIndex() >= 0;
}

void CLoadArchiveTask_AddData::on_OkButton_clicked()
{
    if (towerChosen())
        hide();
}

void CLoadArchiveTask_AddData::reject()
{
    if (towerChosen())
        QDialog::reject();
}

void CLoadArchiveTask_AddData::closeEvent(QCloseEvent *event)
{
    if (towerChosen())
        QDialog::closeEvent(event);
    else
        event->ignore();
}
