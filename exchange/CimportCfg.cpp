/*
 * Lets the user choose one of three configuration formats, pick a file of that kind and read it
 * whole, then hands the parsed data to a preview window. The mode set by the radio buttons picks
 * both the file filter and the reader that readFile calls. Changing the mode clears the path and
 * disables import until a file is chosen again. The names from AC and DC files are also kept in
 * members of this window.
 */
#include "exchange/CimportCfg.h"
#include "ui_CimportCfg.h"

#include "data/FileDialogs.h"
#include "data/RegularFile.h"
#include "exchange/ConfigFileReader.h"
#include "exchange/CpreviewImport.h"

#include <QMessageBox>

namespace {
// The files are read whole; a network of 100 000 segments of the largest
// records (748 bytes) stays below.
const qint64 kLargestConfigFile = 128 * 1024 * 1024;
} // namespace

CimportCfg::CimportCfg(QWidget *parent)
    : QWidget(parent)
    , m_preview(nullptr)
    , ui(new Ui::CimportCfg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // Created once, parented to this window, and reused for every import.
    m_preview = new CpreviewImport(this);
}

CimportCfg::~CimportCfg()
{
    delete ui;
}

void CimportCfg::showEvent(QShowEvent *event)
{
    // Each opening starts in the AC mode, whatever was chosen the last time.
    ui->radioButton->setChecked(true);
    m_mode = AlternatingCurrent;
    ui->importButton->setEnabled(false);
    QWidget::showEvent(event);
}

void CimportCfg::chooseMode(Mode mode)
{
    m_mode = mode;
    ui->pathBox->clear();
    ui->importButton->setEnabled(false);
}

void CimportCfg::on_radioButton_clicked()
{
    chooseMode(AlternatingCurrent);
}

void CimportCfg::on_radioButton_2_clicked()
{
    chooseMode(DirectCurrent);
}

void CimportCfg::on_radioButton_3_clicked()
{
    chooseMode(ProtectionWire);
}

void CimportCfg::on_openFile_clicked()
{
    // DC configurations use the .vnt extension; the other two modes use .dat.
    const QString filter = m_mode == DirectCurrent ? QStringLiteral("Конфигурационные файлы (*.vnt)")
                                                   : QStringLiteral("Конфигурационные файлы (*.dat)");
    const QString path = askOpenFileName(this, QStringLiteral("Открыть"), QString(), filter);
    if (path.isEmpty())
        return;
    ui->pathBox->setText(path);
    ui->importButton->setEnabled(true);
}

void CimportCfg::on_importButton_clicked()
{
    switch (m_mode) {
    case AlternatingCurrent:
        readAcFile();
        break;
    case DirectCurrent:
        readDcFile();
        break;
    case ProtectionWire:
        readTrosFile();
        break;
    }
}

void CimportCfg::on_closeButton_clicked()
{
    hide();
}

void CimportCfg::readAcFile()
{
    readFile(readAcConfig);
}

void CimportCfg::readDcFile()
{
    readFile(readDcConfig);
}

void CimportCfg::readTrosFile()
{
    readFile(readTrosConfig);
}

void CimportCfg::readFile(Reader reader)
{
    QByteArray bytes;
    FileFailure failure;
    // A file larger than kLargestConfigFile is refused before any parsing.
    if (!readRegularFile(ui->pathBox->text(), kLargestConfigFile, bytes, failure)) {
        showFileNotOpened(this, failure);
        return;
    }
    ConfigFileData data;
    QString reason;
    if (!reader(bytes, data, reason)) {
        QMessageBox::warning(this, QStringLiteral("Ошибка файла"), QStringLiteral("Файл поврежден: ") + reason,
                             QMessageBox::Ok);
        return;
    }
    // The lists are copied out before the data is moved to the preview; after the move, data must
    // not be read.
    if (data.type == QLatin1String("AC"))
        m_acNames = data.acNames;
    if (data.type == QLatin1String("DC")) {
        m_entryNames = data.entryNames;
        m_entryNameLists = data.entryNameLists;
        m_linesPerEntry = data.linesPerEntry;
        m_recordsPerBlock = data.recordsPerBlock;
    }
    m_preview->setData(std::move(data));
    m_preview->show();
}
