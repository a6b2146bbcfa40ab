#pragma once

#include "data/ReferenceRecords.h"

#include <QList>
#include <QString>
#include <QWidget>

class CConfiguration;
namespace Ui {
class CschemeSlipTabPage;
}

// Page 2 "Схема плавки": the rectifier option, the type of melting scheme,
// the scheme with its picture and, for alternating current, the tower. Every
// choice goes at once into the task and to the settings page.
class CschemeSlipTabPage : public QWidget
{
    Q_OBJECT
public:
    explicit CschemeSlipTabPage(QWidget *parent = nullptr);
    ~CschemeSlipTabPage() override;

    // Reset for a new calculation: no types, no schemes, no tower row, no
    // picture. The rectifier option and the task stay as they are.
    void clear();
    // Refills the types the chosen line and the rectifier option allow, none chosen.
    void fillTypeScheme();
    // Chooses the type and then the scheme of a SCHEME row; an unknown id changes nothing.
    void selectScheme(int schemeId);
    void setTypeSchemeIndex(int index);
    void setSchemeIndex(int index);
    void setOporaIndex(int index);
    // Puts back the rectifier option, scheme, scheme set or pair and tower of
    // the archived task being repeated; asks for the tower of an
    // alternating-current task stored without one and stores the answer
    // where the user may change the task.
    void loadArchiveTask();
    // Marks the offered scheme with this id: for a combined pair as its first
    // (position 0) or second scheme, copied into the task's pair; otherwise as
    // a member of the automatic set.
    void markRestoredScheme(int schemeId, int position, bool combined);
    // Shows the restored combined pair on the settings page: title, rows and inputs.
    void showRestoredPair();
    // Puts back a stored tower: the catalogue's tower with this id, or, for id
    // 0 or a tower the catalogue no longer holds, the manual tower with these
    // distances; the settings page takes it up either way.
    void restoreTower(int towerId, double ab, double bc, double ca);

    // Access by object name; an unknown name reads empty or false and changes nothing.
    QString comboText(const QString &objectName) const;
    bool isUpgChecked(const QString &objectName) const;
    void setUpgChecked(const QString &objectName, bool checked);

    // Item i of the type combo is offeredTypes[i], item j of the scheme combo
    // offeredSchemes[j]; each list is rebuilt together with its combo.
    QList<TypeSchemeRec> offeredTypes;
    QList<SchemeRec> offeredSchemes;
    // The automatic choice and combined melting head the direct-current list;
    // the schemes they can run start at this entry.
    static constexpr int firstDirectCurrentScheme = 2;
    int schemeIndex = -1; // the scheme combo's index after the last choice

private slots:
    void on_typeschemeComboBox_currentIndexChanged(int index);
    void on_schemeComboBox_currentIndexChanged(int index);
    void on_schemeComboBox_highlighted(int index);
    // The user picked a row, also the current one: the automatic and the combined entries open their windows.
    void on_schemeComboBox_activated(int index);
    void on_OporaComboBox_currentIndexChanged(int index);
    void on_UPGCheckBox_stateChanged(int state);

private:
    void restoreSchemeMarks(const QString &schemeList);
    void restoreArchivedTower(int taskId, QString towerText);
    void fillTowers();
    void fillSchemes(int typeId);
    void showTowerRow(bool shown);
    void journalInfo(const QString &message) const;
    void journalDebug(const QString &message) const;
    static CConfiguration *config();

    Ui::CschemeSlipTabPage *ui;
};
