/*
 * Drives the page's combos as a cascade. fillTypeScheme offers the types; choosing a type fills
 * the schemes, and for alternating current the towers too. Choosing a scheme writes its key, title
 * and id into the task and the settings page and applies it there. offeredTypes and offeredSchemes
 * mirror the combo items, so a combo index maps directly to a record. Toggling the rectifier
 * option clears all three combos and starts again from the types. The task state, settings page,
 * logger and configuration are all reached through the global links.
 */
#include "input/CschemeSlipTabPage.h"
#include "ui_CschemeSlipTabPage.h"

#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"
#include "input/CCheckAutoSPG.h"
#include "input/CCheckComboSPG.h"
#include "input/CsettingsTabPage.h"
#include "input/InputPagesLink.h"
#include "data/SchemePicture.h"

#include <QCursor>
#include <QSignalBlocker>
#include <QToolTip>

namespace {

// The type names are compared with the shown combo texts, so they must match the TYPE_SCHEME names
// exactly.
const QString directCurrent = QStringLiteral("Постоянный ток");
const QString alternatingCurrent = QStringLiteral("Переменный ток");
const int protectionWireType = 3; // TYPE_SCHEME id of "Трос"

// Direct-current schemes missing from the scheme lists of the ice-melting
// requirements; they are shown on grey and explained by the tool tip.
bool isUnlistedDirectCurrentScheme(const QString &key)
{
    // These are compared against scheme keys (SchemeRec::name), not against the descriptions
    // shown.
    static const QStringList keys = {QStringLiteral("cF_F22"),  QStringLiteral("cF_FZ10"),
                                     QStringLiteral("cF_FZ11"), QStringLiteral("cF_2F22"),
                                     QStringLiteral("cF_2FZ10"), QStringLiteral("cF_2FZ11"),
                                     QStringLiteral("cF_Z10")};
    return keys.contains(key);
}

// With the seeded order the unlisted direct-current schemes are the rows from here on.
const int firstUnlistedDirectCurrentRow = 8;

// Shown by the highlighted slot when a direct-current row at or past firstUnlistedDirectCurrentRow
// is under the pointer.
const QString unlistedSchemesTip = QStringLiteral(
    "СПГ, выделенные серым цветом не включены в перечень СПГ, содержащихся в приложениях №3-№5 к "
    "\"Требованиям по плавке гололеда на проводах и грозозащитных тросах линий электропередачи\", утв. "
    "Приказом Минэнерго России от 19 декабря 2018 г. N 1185.");

} // namespace

CschemeSlipTabPage::CschemeSlipTabPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CschemeSlipTabPage)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CschemeSlipTabPage::~CschemeSlipTabPage()
{
    delete ui;
}

// Reads the global link on every call.
CConfiguration *CschemeSlipTabPage::config()
{
    return g_mainWindowLink->config;
}

void CschemeSlipTabPage::journalInfo(const QString &message) const
{
    // Messages reach the logger only while logging is enabled in the configuration.
    if (config()->logEnabled)
        g_inputPagesLink->logger->info(message);
}

void CschemeSlipTabPage::journalDebug(const QString &message) const
{
    if (config()->logEnabled)
        g_inputPagesLink->logger->debug(message);
}

void CschemeSlipTabPage::showTowerRow(bool shown)
{
    ui->label_4->setVisible(shown);
    ui->OporaComboBox->setVisible(shown);
}

// The combos are cleared with their signals live; their slots receive index -1 and return without
// doing anything.
void CschemeSlipTabPage::clear()
{
    offeredTypes.clear();
    ui->typeschemeComboBox->clear();
    ui->typeschemeComboBox->setCurrentIndex(-1);
    offeredSchemes.clear();
    ui->schemeComboBox->clear();
    ui->schemeComboBox->setCurrentIndex(-1);
    showTowerRow(false);
    ui->sheme_img->clear();
}

void CschemeSlipTabPage::fillTypeScheme()
{
    // Signals are blocked so that filling and resetting the combo never run the type slot.
    const QSignalBlocker blocker(ui->typeschemeComboBox);
    offeredTypes.clear();
    ui->typeschemeComboBox->clear();
    ui->typeschemeComboBox->setCurrentIndex(-1);

    // A protection-wire line is melted by the protection-wire schemes only;
    // rectifier units give direct current only.
    const bool protectionWireLine = g_inputPagesLink->lineWireClass == QLatin1String("4");
    const bool rectifier = ui->UPGCheckBox->isChecked();
    config()->loadSchemes(); // the kinds come ordered by id
    for (const TypeSchemeRec &type : config()->typeSchemes) {
        // Type 3 is kept only for a protection-wire line, and every other type only for other
        // lines.
        if ((type.t_sc_id == protectionWireType) != protectionWireLine)
            continue;
        if (rectifier && type.name == alternatingCurrent)
            continue;
        offeredTypes.append(type);
        ui->typeschemeComboBox->addItem(type.name);
    }
    // While signals were blocked, addItem made the first item current, so the index is put back to
    // no choice.
    ui->typeschemeComboBox->setCurrentIndex(-1);
}

void CschemeSlipTabPage::on_typeschemeComboBox_currentIndexChanged(int index)
{
    // The bounds check covers a combo and list that have fallen out of step.
    if (ui->typeschemeComboBox->currentIndex() == -1 || index >= offeredTypes.size())
        return;
    const QString type = ui->typeschemeComboBox->currentText();
    // If an alternating-current item becomes current while the rectifier option is on, the type
    // falls back to no choice.
    if (ui->UPGCheckBox->isChecked() && type == alternatingCurrent) {
        ui->typeschemeComboBox->setCurrentIndex(-1);
        return;
    }
    ui->sheme_img->clear();
    journalInfo(QStringLiteral("Главная форма: Выбор типа схемы: ") + type);
    // Under alternating current the tower row is shown and the towers are refilled before the
    // schemes.
    if (type == alternatingCurrent) {
        showTowerRow(true);
        fillTowers();
    } else {
        showTowerRow(false);
    }
    // index equals the current index here, so offeredTypes[index] is the chosen type.
    fillSchemes(offeredTypes[index].t_sc_id);
}

void CschemeSlipTabPage::fillTowers()
{
    // The tower slot stays live: the manual item becomes current as it is
    // added, which sets the manual tower and applies the scheme again.
    ui->OporaComboBox->clear();
    // config->opory is refreshed here; the tower slot indexes it by item index minus 1 because the
    // manual item occupies index 0.
    config()->loadOpory();
    ui->OporaComboBox->addItem(QStringLiteral("Ручной выбор параметров опоры"), 0);
    for (const OporaRec &tower : config()->opory)
        ui->OporaComboBox->addItem(tower.name, tower.id);
}

void CschemeSlipTabPage::fillSchemes(int typeId)
{
    // Blocked because addItem would otherwise make the first scheme current and apply it through
    // the scheme slot.
    const QSignalBlocker blocker(ui->schemeComboBox);
    offeredSchemes.clear();
    ui->schemeComboBox->clear();

    // Choosing a type drops a combined pair.
    TaskState &task = g_inputPagesLink->taskState;
    // A scheme_id of -1 marks an empty pair slot.
    task.pairSchemes[0].scheme_id = -1;
    task.pairSchemes[1].scheme_id = -1;

    const bool rectifier = ui->UPGCheckBox->isChecked();
    const bool greyUnlisted = ui->typeschemeComboBox->currentText() == directCurrent;
    config()->loadSchemes(); // ordered by position within the kind
    // Taken by value, so the marks are reset on the copies only and config->schemes stays as
    // loaded.
    for (SchemeRec scheme : config()->schemes) {
        if (scheme.t_sc_id != typeId)
            continue;
        scheme.autoSelected = 0;
        scheme.comboSelected = 0;
        // With the rectifier option on, protection-wire schemes whose description mentions
        // alternating current are left out.
        if (rectifier && scheme.t_sc_id == protectionWireType
            && scheme.description.contains(QStringLiteral("переменный ток")))
            continue;
        offeredSchemes.append(scheme);
        ui->schemeComboBox->addItem(scheme.description);
        // Grey is used only under direct current; count() - 1 is the row just added.
        if (greyUnlisted && isUnlistedDirectCurrentScheme(scheme.name))
            ui->schemeComboBox->setItemData(ui->schemeComboBox->count() - 1, QBrush(QColor(Qt::gray)),
                                            Qt::BackgroundRole);
    }
    // After a refill no scheme is chosen, so the scheme slot's -1 guard applies until the user
    // picks one.
    ui->schemeComboBox->setCurrentIndex(-1);
}

void CschemeSlipTabPage::on_schemeComboBox_currentIndexChanged(int index)
{
    // Guards against the -1 sent when the combo is cleared and against a list shorter than the
    // combo.
    if (ui->schemeComboBox->currentIndex() == -1 || index >= offeredSchemes.size())
        return;
    const SchemeRec &scheme = offeredSchemes[index];
    journalDebug(QStringLiteral("Главная форма: Выбор схемы: ") + scheme.name);
    TaskState &task = g_inputPagesLink->taskState;
    CsettingsTabPage *settings = g_inputPagesLink->settingsPage;
    task.schemeKey = scheme.name;
    settings->schemeTitle = scheme.description;
    settings->schemeId = scheme.scheme_id;
    ui->sheme_img->setPixmap(schemePicture(scheme.img));
    settings->applyScheme(QString(task.schemeKey), 0);
    schemeIndex = ui->schemeComboBox->currentIndex();

    // The automatic and the combined entries start with an empty set or pair.
    const QString type = ui->typeschemeComboBox->currentText();
    // For example, choosing row 1 under "Постоянный ток", or row 0 under "Переменный ток", resets
    // autoSelected and comboSelected on every offered scheme.
    if ((type == directCurrent && schemeIndex <= 1) || (type == alternatingCurrent && schemeIndex == 0)) {
        for (SchemeRec &each : offeredSchemes) {
            each.autoSelected = 0;
            each.comboSelected = 0;
        }
    }
}

void CschemeSlipTabPage::on_schemeComboBox_activated(int)
{
    // The descriptions shown decide, not the keys.
    const QString type = ui->typeschemeComboBox->currentText();
    const QString shown = ui->schemeComboBox->currentText();
    // The automatic window opens only under direct current; the combined window opens under either
    // kind of current.
    if (type == directCurrent && shown == QStringLiteral("Автоматический выбор схемы плавки"))
        g_inputPagesLink->checkAutoSPG->show();
    else if ((type == directCurrent || type == alternatingCurrent) && shown == QStringLiteral("Комбинированная плавка"))
        g_inputPagesLink->comboWindow->show();
}

void CschemeSlipTabPage::on_schemeComboBox_highlighted(int index)
{
    // index is the highlighted row, not the current one. Under direct current, rows 8 and later
    // show the tip at the pointer; any other row hides it.
    if (ui->typeschemeComboBox->currentText() == directCurrent && index >= firstUnlistedDirectCurrentRow)
        QToolTip::showText(QCursor::pos(), unlistedSchemesTip, ui->schemeComboBox);
    else
        QToolTip::hideText();
}

void CschemeSlipTabPage::on_OporaComboBox_currentIndexChanged(int index)
{
    // -1 arrives while the combo is cleared.
    if (index < 0)
        return;
    TaskState &task = g_inputPagesLink->taskState;
    // Item 0 is the manual tower, and item n copies config->opory[n-1]; for example, item 3 copies
    // opory[2].
    if (index == 0) {
        task.tower.id = 0;
        task.tower.ab = 9.0;
        task.tower.bc = 5.39;
        task.tower.ca = 8.6;
    } else if (index - 1 < config()->opory.size()) {
        task.tower = config()->opory[index - 1];
    }
    // The scheme is applied again so the settings page takes up the new tower, including when the
    // index was out of range and the tower was left unchanged.
    g_inputPagesLink->settingsPage->applyScheme(QString(task.schemeKey), 0);
}

void CschemeSlipTabPage::on_UPGCheckBox_stateChanged(int state)
{
    // The slots see -1 and do nothing; the choice starts again from the types.
    for (QComboBox *combo : {ui->typeschemeComboBox, ui->schemeComboBox, ui->OporaComboBox}) {
        combo->setCurrentIndex(-1);
        combo->clear();
    }
    offeredTypes.clear();
    offeredSchemes.clear();
    ui->sheme_img->clear();
    // fillTypeScheme reads the checkbox's new state when it decides which types to offer.
    fillTypeScheme();

    CsettingsTabPage *settings = g_inputPagesLink->settingsPage;
    const bool checked = state != Qt::Unchecked;
    // The rectifier current box is enabled only while the option is checked.
    settings->setFieldEnabled(QStringLiteral("currentUPGTextBox"), checked);
    if (checked)
        showTowerRow(false);
    // Whatever the option's state, the fusion-current box is enabled again if currentSetCheckBox
    // on the settings page is checked.
    if (settings->isChecked(QStringLiteral("currentSetCheckBox")))
        settings->setFieldEnabled(QStringLiteral("currentSetFusionTextBox"), true);
}

void CschemeSlipTabPage::selectScheme(int schemeId)
{
    // Finds the scheme's type in the freshly loaded catalogue; typeId stays -1 if the scheme is
    // not found.
    config()->loadSchemes();
    int typeId = -1;
    for (const SchemeRec &scheme : config()->schemes)
        if (scheme.scheme_id == schemeId) {
            typeId = scheme.t_sc_id;
            break;
        }
    if (typeId == -1)
        return;
    for (int i = 0; i < offeredTypes.size(); ++i)
        if (offeredTypes[i].t_sc_id == typeId) {
            // Choosing the type runs its slot, which refills offeredSchemes for that type, so the
            // next loop searches the new list. If the type is not offered, the old list is
            // searched.
            ui->typeschemeComboBox->setCurrentIndex(i);
            break;
        }
    for (int j = 0; j < offeredSchemes.size(); ++j)
        if (offeredSchemes[j].scheme_id == schemeId) {
            // This runs the scheme slot, which writes the scheme into the task and the settings
            // page.
            ui->schemeComboBox->setCurrentIndex(j);
            break;
        }
}

void CschemeSlipTabPage::setTypeSchemeIndex(int index)
{
    ui->typeschemeComboBox->setCurrentIndex(index);
}

void CschemeSlipTabPage::setSchemeIndex(int index)
{
    ui->schemeComboBox->setCurrentIndex(index);
    // schemeIndex takes the index the combo actually holds, not the argument passed in.
    schemeIndex = ui->schemeComboBox->currentIndex();
}

void CschemeSlipTabPage::setOporaIndex(int index)
{
    ui->OporaComboBox->setCurrentIndex(index);
}

// Only these two combos can be read by name.
QString CschemeSlipTabPage::comboText(const QString &objectName) const
{
    if (objectName == QLatin1String("typeschemeComboBox"))
        return ui->typeschemeComboBox->currentText();
    if (objectName == QLatin1String("schemeComboBox"))
        return ui->schemeComboBox->currentText();
    return QString();
}

bool CschemeSlipTabPage::isUpgChecked(const QString &objectName) const
{
    return objectName == QLatin1String("UPGCheckBox") && ui->UPGCheckBox->isChecked();
}

void CschemeSlipTabPage::setUpgChecked(const QString &objectName, bool checked)
{
    if (objectName == QLatin1String("UPGCheckBox"))
        ui->UPGCheckBox->setChecked(checked);
}
