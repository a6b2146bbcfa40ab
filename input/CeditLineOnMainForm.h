#pragma once

#include <QString>
#include <QWidget>

struct SegmentIce;
struct TaskSegment;
namespace Ui {
class CeditLineOnMainForm;
}

// "Редактирование параметров плавки линии": adds a segment to the chosen line
// or changes the task panel's current one. Length, wires per phase and wire
// type go into LINESEGMENT; the ice and weather values go to the task panel
// only, as the segment's ice record.
class CeditLineOnMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit CeditLineOnMainForm(QWidget *parent = nullptr);
    ~CeditLineOnMainForm() override;

    // "add" creates a segment; anything else edits the task panel's current segment.
    QString mode;

    // "textBox6" (wind angle) and "textBox8" (ice-wall thickness); other names do nothing.
    void setFieldText(const QString &name, const QString &text);
    // The texts of "textBox6", "textBox8" and "textBox9"; empty for other names.
    QString fieldText(const QString &name) const;
    // Wire-type id of the chosen wire type; 0 without one.
    int wireTypeId() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_button2_clicked();
    void on_button1_clicked();
    void on_radioButton_weather_norm_clicked();
    void on_radioButton_weather_bad_clicked();
    void on_radioButton_weather_user_clicked();
    void on_pushButton_clicked();
    void on_pushButton_3_clicked();

private:
    bool adding() const;
    // The task panel's segment being edited; null in mode "add" or without one.
    const TaskSegment *editedSegment() const;
    void fillForm();
    // Temperature, wind, angle and the iced length with its share.
    void fillWeather();
    void applyPreset(const QString &temperature, const QString &angle, const QString &share, double windSpeed);
    void setWeatherEditable(bool editable);
    // Makes current the first (or last) wind grade of that mean speed.
    void chooseWindSpeed(double speed, bool lastMatch);
    void linkIcedLength(QObject *typedInto);
    SegmentIce iceRecord(int l_s_id) const;
    // Writes the segment row; false, with the server's message shown, when refused.
    bool insertSegment(double length, int wires, int &l_s_id);
    bool updateSegment(const TaskSegment &segment, double length, int wires);

    Ui::CeditLineOnMainForm *ui;
};
