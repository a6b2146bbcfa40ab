#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

struct ConfigFileData;
class CpreviewImport;
namespace Ui {
class CimportCfg;
}

// The window "Импорт конфигурационного файла": the user picks the kind of an
// older program's configuration file and the file; the import reads it and
// hands its segments to the preview, where they are placed onto lines.
class CimportCfg : public QWidget
{
    Q_OBJECT
public:
    enum Mode { AlternatingCurrent = 1, DirectCurrent = 2, ProtectionWire = 3 };

    explicit CimportCfg(QWidget *parent = nullptr);
    ~CimportCfg() override;

    CpreviewImport *preview() const { return m_preview; }

    // Read the file of the path box as the kind says and show the preview.
    void readAcFile();
    void readDcFile();
    void readTrosFile();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();
    void on_openFile_clicked();
    void on_importButton_clicked();
    void on_closeButton_clicked();

private:
    using Reader = bool (*)(const QByteArray &, ConfigFileData &, QString &);
    void readFile(Reader reader);
    void chooseMode(Mode mode);

    CpreviewImport *m_preview;
    Mode m_mode = AlternatingCurrent;
    // What the last file of each kind left beside its segments.
    QStringList m_acNames;
    QStringList m_entryNames;
    QList<QStringList> m_entryNameLists;
    QList<int> m_linesPerEntry;
    QList<int> m_recordsPerBlock;
    Ui::CimportCfg *ui;
};
