// The screen-state file: the calculation screen carried from one run of the
// program to the next.
#include "app/MainWindow.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/RegularFile.h"
#include "data/SaveFileCommit.h"
#include "input/CNewTask.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace {

QString sessionStateFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString sessionStatePath()
{
    return sessionStateFolder() + QStringLiteral("/temporary.xml");
}

// Far more than the state of a line of a thousand segments.
const qint64 kLargestSessionState = 64 * 1024 * 1024;

// The settings-page fields kept in "Data" under their own names, in file order.
const char *const kSystemFields[] = {"xSys1TextBox", "Xras1TextBox", "Rras1TextBox", "xSys2TextBox",
                                     "Xras2TextBox", "Rras2TextBox", "rSys1TextBox", "rSys2TextBox",
                                     "rZaz1TextBox", "rZaz2TextBox", "rUdTextBox",   "uLin1TextBox",
                                     "uLin2TextBox", "xReak1TextBox", "xReak2TextBox"};

// The same fields in the order the restore writes them back.
const char *const kRestoredFields[] = {"xSys1TextBox", "xSys2TextBox", "Xras1TextBox", "Xras2TextBox",
                                       "Rras1TextBox", "Rras2TextBox", "rSys1TextBox", "rSys2TextBox",
                                       "rZaz1TextBox", "rZaz2TextBox", "rUdTextBox",   "uLin1TextBox",
                                       "uLin2TextBox", "xReak1TextBox", "xReak2TextBox"};

bool isCombinedKey(const QString &key)
{
    return key == QLatin1String("cCombo_DC") || key == QLatin1String("cCombo_AC");
}

// Text of the first element of that name at any depth below parent; empty when there is none.
QString firstText(const QDomElement &parent, const QString &name)
{
    return parent.elementsByTagName(name).item(0).toElement().text();
}

// A whole number of the file; anything else is 0, so no text of the file reaches a statement.
int fileInt(const QString &text)
{
    return text.trimmed().toInt();
}

double fileNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

void MainWindow::saveSessionState()
{
    QDir().mkpath(sessionStateFolder());
    // Written aside and then swapped in, so a failed write keeps the previous state.
    QSaveFile file(sessionStatePath());
    if (!openSaveFile(file))
        return;
    const auto field = [this](const QString &name) {
        return settingsPage->fieldText(name).replace(QLatin1Char(','), QLatin1Char('.'));
    };
    const auto flag = [](bool checked) { return checked ? QStringLiteral("1") : QStringLiteral("0"); };
    const QList<TaskSegment> &segments = taskPanel->segments;

    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("NewDataSet"));
    for (const TaskSegment &segment : segments) {
        xml.writeStartElement(QStringLiteral("l_segment"));
        xml.writeTextElement(QStringLiteral("t_w_id"), QString::number(segment.t_w_id));
        xml.writeTextElement(QStringLiteral("l_s_id"), QString::number(segment.l_s_id));
        xml.writeTextElement(QStringLiteral("v"), numberText(segment.Vv));
        xml.writeTextElement(QStringLiteral("Ang"), numberText(segment.Ang));
        xml.writeTextElement(QStringLiteral("Lgu"), numberText(segment.Lgu));
        xml.writeTextElement(QStringLiteral("bg"), numberText(segment.bg));
        xml.writeTextElement(QStringLiteral("gamma"), numberText(segment.gamma));
        xml.writeTextElement(QStringLiteral("Tv"), numberText(segment.T));
        xml.writeEndElement();
    }
    const QList<SegmentRow> &rows = settingsPage->segmentRows;
    for (int i = 0; i < rows.size(); ++i) {
        xml.writeStartElement(QStringLiteral("Xyd"));
        // A row without a task segment has no wire type to name; the reader ignores it.
        xml.writeTextElement(QStringLiteral("t_w_id"), QString::number(i < segments.size() ? segments.at(i).t_w_id : 0));
        xml.writeTextElement(QStringLiteral("Xud"), numberText(rows.at(i).xUd));
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("Data"));
    xml.writeTextElement(QStringLiteral("NameScheme"), taskState.schemeKey);
    xml.writeTextElement(QStringLiteral("SelectedLineId"), QString::number(segments.isEmpty() ? 0 : segments.first().l_id));
    xml.writeTextElement(QStringLiteral("currentUPGTextBox"), field(QStringLiteral("currentUPGTextBox")));
    xml.writeTextElement(QStringLiteral("UPGCheckBox"), flag(schemePage->isUpgChecked(QStringLiteral("UPGCheckBox"))));
    for (const char *name : kSystemFields)
        xml.writeTextElement(QLatin1String(name), field(QLatin1String(name)));
    xml.writeTextElement(QStringLiteral("currentSetFusionTextBox"), field(QStringLiteral("currentSetFusionTextBox")));
    xml.writeTextElement(QStringLiteral("TYPE_Opory"), QString::number(taskState.tower.id));
    xml.writeTextElement(QStringLiteral("Opora_AB"), numberText(taskState.tower.ab));
    xml.writeTextElement(QStringLiteral("Opora_BC"), numberText(taskState.tower.bc));
    xml.writeTextElement(QStringLiteral("Opora_CA"), numberText(taskState.tower.ca));
    xml.writeTextElement(QStringLiteral("CalcWightLoadCheckBox"),
                         flag(settingsPage->isChecked(QStringLiteral("CalcWightLoadCheckBox"))));
    xml.writeTextElement(QStringLiteral("L_proleta"), field(QStringLiteral("L_TextBox")));
    xml.writeTextElement(QStringLiteral("S_provesa"), field(QStringLiteral("S_TextBox")));
    xml.writeTextElement(QStringLiteral("Uclass1"), QString::number(taskState.uclass1));
    xml.writeTextElement(QStringLiteral("Trans1_id"), QString::number(taskState.tr1.id));
    xml.writeTextElement(QStringLiteral("Uclass2"), QString::number(taskState.uclass2));
    xml.writeTextElement(QStringLiteral("Trans2_id"), QString::number(taskState.tr2.id));
    xml.writeEndElement();

    const QString &key = taskState.schemeKey;
    if (key == QLatin1String("cAuto_DC") || isCombinedKey(key)) {
        // The automatic set, or the first of a pair, carries the first mark; the second of a pair the other.
        const auto writeMarked = [&xml](const QList<SchemeRec> &schemes, int SchemeRec::*mark) {
            for (const SchemeRec &scheme : schemes) {
                if (scheme.*mark != 1)
                    continue;
                xml.writeStartElement(QStringLiteral("Scheme"));
                xml.writeTextElement(QStringLiteral("SchemeId"), QString::number(scheme.scheme_id));
                xml.writeTextElement(QStringLiteral("TypeSchemeId"), QString::number(scheme.t_sc_id));
                xml.writeEndElement();
            }
        };
        writeMarked(schemePage->offeredSchemes, &SchemeRec::autoSelected);
        if (isCombinedKey(key))
            writeMarked(schemePage->offeredSchemes, &SchemeRec::comboSelected);
    } else {
        xml.writeStartElement(QStringLiteral("Scheme"));
        xml.writeTextElement(QStringLiteral("SchemeId"), QString::number(settingsPage->schemeId));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        file.cancelWriting();
    commitSaveFile(file);
}

bool MainWindow::restoreSessionState()
{
    // What is no state file of a fitting size (a pipe, a device) is as no file.
    QByteArray bytes;
    FileFailure failure;
    if (!readRegularFile(sessionStatePath(), kLargestSessionState, bytes, failure))
        return false;
    QDomDocument document;
    // A garbled file restores nothing; the pages keep the new calculation.
    if (!document.setContent(bytes))
        return true;
    const QDomElement root = document.documentElement();
    const QDomElement data = root.elementsByTagName(QStringLiteral("Data")).item(0).toElement();
    const auto text = [&data](const QString &name) { return firstText(data, name); };
    const auto number = [&text](const QString &name) { return fileNumber(text(name)); };

    const int lineId = fileInt(text(QStringLiteral("SelectedLineId")));
    // All program users of one desktop account share the file; a line outside
    // the user's network is not the user's to see.
    int substationId = 0;
    PGresult *result = nullptr;
    const bool lineFound = g_dbConnection.execQueryParams(
                               QStringLiteral("SELECT l.sbs_id, s.bs_id FROM LINE l "
                                              "JOIN SUBSTATION s ON s.sbs_id = l.sbs_id WHERE l.l_id=$1"),
                               {lineId}, result)
                           > 0;
    if (lineFound)
        substationId = cellInt(result, 0, 0);
    const int network = lineFound ? cellInt(result, 0, 1) : 0;
    g_dbConnection.clearResult(result);
    if (g_userStationId != 0 && (!lineFound || network != g_userStationId))
        return false;

    const QString key = text(QStringLiteral("NameScheme"));
    taskState.schemeKey = key;
    taskState.uclass1 = fileInt(text(QStringLiteral("Uclass1")));
    taskState.uclass2 = fileInt(text(QStringLiteral("Uclass2")));
    // A transformer the catalogue no longer holds is none.
    config->loadTransformators();
    taskState.tr1 = cachedTransformer(config->transformators, fileInt(text(QStringLiteral("Trans1_id"))));
    taskState.tr2 = cachedTransformer(config->transformators, fileInt(text(QStringLiteral("Trans2_id"))));

    schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), fileInt(text(QStringLiteral("UPGCheckBox"))) != 0);
    const double givenCurrent = number(QStringLiteral("currentSetFusionTextBox"));
    settingsPage->setChecked(QStringLiteral("currentSetCheckBox"), givenCurrent > 0);
    settingsPage->setFieldText(QStringLiteral("currentSetFusionTextBox"),
                               givenCurrent > 0 ? numberText(givenCurrent) : QStringLiteral("0"));

    if (lineFound)
        setChosenSubstationId(substationId);
    setChosenLineId(lineId);

    taskPanel->segmentIce.clear();
    const QDomNodeList segments = root.elementsByTagName(QStringLiteral("l_segment"));
    for (int i = 0; i < segments.size(); ++i) {
        const QDomElement segment = segments.item(i).toElement();
        SegmentIce ice;
        ice.edited = 1;
        ice.l_s_id = static_cast<int>(fileNumber(firstText(segment, QStringLiteral("l_s_id"))));
        ice.T = firstText(segment, QStringLiteral("Tv"));
        ice.Vv = firstText(segment, QStringLiteral("v"));
        ice.Ang = firstText(segment, QStringLiteral("Ang"));
        ice.Lgu = firstText(segment, QStringLiteral("Lgu"));
        ice.bg = firstText(segment, QStringLiteral("bg"));
        ice.gamma = firstText(segment, QStringLiteral("gamma"));
        taskPanel->segmentIce.append(ice);
    }
    taskPanel->refreshReferenceData();

    restoreSessionSchemes(root, key);
    // A tower deleted since the file was written falls back to the file's distances.
    schemePage->restoreTower(fileInt(text(QStringLiteral("TYPE_Opory"))), number(QStringLiteral("Opora_AB")),
                             number(QStringLiteral("Opora_BC")), number(QStringLiteral("Opora_CA")));

    for (const char *name : kRestoredFields)
        settingsPage->setFieldText(QLatin1String(name), numberText(number(QLatin1String(name))));
    settingsPage->setFieldText(QStringLiteral("currentUPGTextBox"), numberText(number(QStringLiteral("currentUPGTextBox"))));
    settingsPage->setChecked(QStringLiteral("CalcWightLoadCheckBox"),
                             fileInt(text(QStringLiteral("CalcWightLoadCheckBox"))) != 0);
    settingsPage->setFieldText(QStringLiteral("L_TextBox"), numberText(number(QStringLiteral("L_proleta"))));
    settingsPage->setFieldText(QStringLiteral("S_TextBox"), numberText(number(QStringLiteral("S_provesa"))));

    const QDomNodeList reactances = root.elementsByTagName(QStringLiteral("Xyd"));
    for (int k = 0; k < reactances.size(); ++k) {
        taskState.xydValue = fileNumber(firstText(reactances.item(k).toElement(), QStringLiteral("Xud")));
        settingsPage->setXyd(k);
    }
    taskPanel->updateLengthLabel();
    return true;
}

void MainWindow::restoreSessionSchemes(const QDomElement &root, const QString &key)
{
    const bool automatic = key == QLatin1String("cAuto_DC");
    const bool combined = isCombinedKey(key);
    const QDomNodeList schemes = root.elementsByTagName(QStringLiteral("Scheme"));
    for (int k = 0; k < schemes.size(); ++k) {
        const QDomElement scheme = schemes.item(k).toElement();
        const int schemeId = fileInt(firstText(scheme, QStringLiteral("SchemeId")));
        if (k == 0) {
            const int typeId = fileInt(firstText(scheme, QStringLiteral("TypeSchemeId")));
            for (int i = 0; i < schemePage->offeredTypes.size(); ++i)
                if (schemePage->offeredTypes.at(i).t_sc_id == typeId) {
                    schemePage->setTypeSchemeIndex(i);
                    break;
                }
            // The automatic entry is the first direct-current row, the combined ones
            // the second direct-current and the first alternating-current row.
            if (automatic)
                schemePage->setSchemeIndex(0);
            else if (combined)
                schemePage->setSchemeIndex(
                    schemePage->comboText(QStringLiteral("typeschemeComboBox")) == QStringLiteral("Постоянный ток") ? 1
                                                                                                               : 0);
        }
        if (automatic || combined) {
            schemePage->markRestoredScheme(schemeId, k, combined);
            if (combined)
                schemePage->showRestoredPair();
        } else {
            schemePage->selectScheme(schemeId);
        }
    }
}

void MainWindow::clearSessionState()
{
    const QString path = sessionStatePath();
    // Only a state file goes: a pipe or a device put under its name stays.
    WriteTarget target;
    QString reason;
    if (!findWriteTarget(path, target, reason) || !target.exists || QFile::remove(path))
        return;
    // A file that cannot be deleted is at least left empty.
    emptyRegularFile(path);
}
