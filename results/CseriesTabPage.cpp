/*
 * A Qt page that runs the wire-heating series for one chosen wire type, plots the curves and
 * exports them as a workbook. Opening the page reloads the wire types into m_wireTypes. Calculate
 * checks the chosen wire, builds the engine parameters from it and from the fields, then runs two
 * series: one stepping wind speed and one stepping air temperature. These runs fill m_windData and
 * m_temperatureData, which the data-set buttons show and the export writes. The export and
 * data-set buttons are enabled only after a calculation passes the wire check.
 */
#include "results/CseriesTabPage.h"
#include "ui_CseriesTabPage.h"

#include "calc/CWireSeriesCalc.h"
#include "calc/UnusableValues.h"
#include "data/CConfiguration.h"
#include "data/FileDialogs.h"
#include "data/MainWindowLink.h"
#include "data/UserNumber.h"
#include "results/CSourceData.h"
#include "results/RunSettings.h"
#include "results/SeriesPlot.h"
#include "results/SeriesWorkbook.h"

#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <qcustomplot.h>

namespace {

// Each run has four weather steps, and each step gets one curve and one legend.
constexpr int kWeatherSteps = 4;
// The wind and air-temperature modes are passed to buildSeriesTable to choose which weather value
// steps.
constexpr int kWindMode = 0;
constexpr int kAirTemperatureMode = 1;
// Passed to the engine as tmax, the length of the observed heating.
constexpr double kObservationMinutes = 60;

const QString timeLabel = QStringLiteral("Время, мин");
const QString currentLabel = QStringLiteral("Ток, %");
const QString reachTimeLabel = QStringLiteral("Время достижения Тмд, мин");

CConfiguration *configuration()
{
    return g_mainWindowLink->config;
}

// Turns a decimal comma typed by the user into a point for the legends.
QString withPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// The four curves of the weather steps, with their legends.
QVector<PlotCurve> weatherCurves(const QStringList &legends)
{
    // The step colours in order, so step 0 is red and step 3 black.
    const QColor colours[kWeatherSteps] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    QVector<PlotCurve> curves;
    for (int step = 0; step < kWeatherSteps; ++step)
        curves.append({SeriesCurves::currentPercent(step), SeriesCurves::reachTime(step), colours[step],
                       legends.value(step)});
    return curves;
}

QImage plotPicture(QCustomPlot *plot)
{
    // Renders the plot at 1500 by 400 pixels at scale 1 for the workbook picture.
    return plot->toPixmap(1500, 400, 1.0).toImage();
}

} // namespace

CseriesTabPage::CseriesTabPage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CseriesTabPage)
{
    ui->setupUi(this);
    for (QCustomPlot *plot : {ui->zedGraphControl1, ui->zedGraphControl2, ui->zedGraphControl3,
                              ui->zedGraphControl4, ui->zedGraphControl5})
        setUpSeriesPlot(plot);
    // Accepts a typed number with an optional leading minus and a comma or point as decimal mark,
    // including partial input while typing.
    const QRegularExpression number(QStringLiteral("^((\\d*|-)(\\d*)(\\.|,)(\\d*))|(\\d*)"));
    for (QLineEdit *field : {ui->textBox1, ui->textBox2, ui->textBox3, ui->textBox4, ui->textBox5, ui->textBox6,
                             ui->textBox7, ui->textBox8})
        field->setValidator(new QRegularExpressionValidator(number, field));
}

CseriesTabPage::~CseriesTabPage()
{
    delete ui;
}

void CseriesTabPage::showEvent(QShowEvent *event)
{
    // Refilled each time the page is shown, so wire types edited elsewhere appear here.
    fillWireTypes();
    QWidget::showEvent(event);
}

void CseriesTabPage::fillWireTypes()
{
    CConfiguration *config = configuration();
    config->loadTypeWires();
    // Other forms refill the shared cache with other wire types, so the page
    // keeps the list its combo box shows.
    m_wireTypes = config->typeWires;
    ui->comboBox1->clear();
    for (const TypeWireRec &wire : qAsConst(m_wireTypes))
        ui->comboBox1->addItem(wire.name);
}

QMap<QString, double> CseriesTabPage::engineParameters() const
{
    QMap<QString, double> parameters;
    const int index = ui->comboBox1->currentIndex();
    // Returns an empty map when nothing is chosen.
    if (index < 0 || index >= m_wireTypes.size())
        return parameters;
    const TypeWireRec &wire = m_wireTypes[index];
    const auto typed = [](const QLineEdit *field) { return parseUserNumber(field->text()); };
    // The wire's own data goes in under the keys the engine reads; the rest comes from the fields,
    // parsed with parseUserNumber.
    parameters.insert(QStringLiteral("mAl"), wire.mAl);
    parameters.insert(QStringLiteral("mSt"), wire.mst);
    parameters.insert(QStringLiteral("sAl"), wire.SAl);
    parameters.insert(QStringLiteral("sSt"), wire.Sst);
    parameters.insert(QStringLiteral("dPr"), wire.dpr);
    parameters.insert(QStringLiteral("r20"), wire.r20);
    parameters.insert(QStringLiteral("Lpr"), typed(ui->textBox6));
    parameters.insert(QStringLiteral("Tv"), typed(ui->textBox1));
    parameters.insert(QStringLiteral("v"), typed(ui->textBox2));
    parameters.insert(QStringLiteral("AngV"), typed(ui->textBox3));
    parameters.insert(QStringLiteral("dI"), typed(ui->textBox4));
    parameters.insert(QStringLiteral("dP1"), typed(ui->textBox5));
    parameters.insert(QStringLiteral("dP2"), typed(ui->textBox8));
    parameters.insert(QStringLiteral("tmax"), kObservationMinutes);
    parameters.insert(QStringLiteral("Mt"), parseUserNumber(ui->spinBox->text()));
    parameters.insert(QStringLiteral("sigmn"), typed(ui->textBox7));

    CConfiguration *config = configuration();
    config->loadBetaTable();
    // "b" is set only when the beta table has a row whose id matches the wire's b; without one the
    // key is left out, and with several matches the last one wins.
    for (const BetaRec &row : qAsConst(config->betaTable))
        if (row.id == wire.b)
            parameters.insert(QStringLiteral("b"), parseUserNumber(row.val));
    return parameters;
}

void CseriesTabPage::calculate()
{
    const int index = ui->comboBox1->currentIndex();
    // Nothing is chosen while the combo box is empty, so the click does nothing.
    if (index < 0 || index >= m_wireTypes.size())
        return;
    // The curves heat the whole wire, as the melting of phase wires does.
    const TypeWireRec &wire = m_wireTypes[index];
    // A wire with unusable values stops the run with a message naming the wire, and no button
    // state or plot changes.
    const QVector<UnusableValue> unusable = unusableWireValues(wire, false);
    if (!unusable.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Ошибка в заполнении полей:\n")
                                  + unusableValuesOfRow(QStringLiteral("Тип провода «%1»").arg(wire.name), unusable));
        return;
    }
    // From here on the data sets and the export hold results, so their buttons are enabled.
    ui->button6->setEnabled(true);
    ui->button7->setEnabled(true);
    ui->button5->setEnabled(true);

    const QMap<QString, double> parameters = engineParameters();
    const CalcSettings settings = runSettingsFrom(*configuration());
    // Each run advances its weather, so each gets an engine of its own.
    QStringList windNames;
    SeriesCurves windCurves;
    // Fills windNames and windCurves and writes its table into m_windData.
    CWireSeriesCalc(parameters, settings).buildSeriesTable(kWeatherSteps, windNames, windCurves, kWindMode, m_windData);
    QStringList temperatureNames;
    SeriesCurves temperatureCurves;
    // The same wire in air-temperature mode; its table goes to m_temperatureData, and its names
    // are not drawn.
    CWireSeriesCalc(parameters, settings)
        .buildSeriesTable(kWeatherSteps, temperatureNames, temperatureCurves, kAirTemperatureMode, m_temperatureData);

    // Both runs are done before anything is drawn, and the plots repaint
    // together on the next pass of the event loop.
    drawWindRun(windNames, windCurves);
    drawTemperatureRun(temperatureCurves);
}

void CseriesTabPage::drawWindRun(const QStringList &names, const SeriesCurves &curves)
{
    const QColor darkRed(128, 0, 0);
    drawSeriesPlot(ui->zedGraphControl3, timeLabel, QStringLiteral("Стрела провеса, м"), curves,
                   {{SeriesCurves::sagTime(0), SeriesCurves::sag(0), Qt::red, names.value(0)},
                    {SeriesCurves::sagTime(1), SeriesCurves::sag(1), Qt::green, names.value(1)},
                    {SeriesCurves::sagTime(2), SeriesCurves::sag(2), Qt::black, names.value(2)},
                    {SeriesCurves::sagTime(3), SeriesCurves::sag(3), Qt::blue, names.value(3)}});

    const QString limitLegend =
        QStringLiteral("Тмд=") + QString::number(configuration()->maxInTime, 'g', 6) + QStringLiteral(" °C");
    drawSeriesPlot(ui->zedGraphControl1, timeLabel, QStringLiteral("Температура провода, °С"), curves,
                   {{SeriesCurves::kAllStepsTime, SeriesCurves::kAllStepsLimit, Qt::black, limitLegend},
                    {SeriesCurves::temperatureTime(0), SeriesCurves::temperature(0), Qt::red, names.value(0)},
                    {SeriesCurves::temperatureTime(1), SeriesCurves::temperature(1), darkRed, names.value(1)},
                    {SeriesCurves::temperatureTime(2), SeriesCurves::temperature(2), Qt::green, names.value(2)},
                    {SeriesCurves::temperatureTime(3), SeriesCurves::temperature(3), Qt::blue, names.value(3)}});

    const QStringList windLegends =
        weatherLegends(QStringLiteral("v="), ui->textBox2->text(), ui->textBox8->text(), QStringLiteral(" м/c"));
    // The single-curve plot shows only the first wind step.
    drawSeriesPlot(ui->zedGraphControl2, currentLabel, reachTimeLabel, curves, weatherCurves(windLegends).mid(0, 1));
    drawSeriesPlot(ui->zedGraphControl5, currentLabel, reachTimeLabel, curves, weatherCurves(windLegends));
}

void CseriesTabPage::drawTemperatureRun(const SeriesCurves &curves)
{
    const QStringList legends =
        weatherLegends(QStringLiteral("Tв="), ui->textBox1->text(), ui->textBox5->text(), QStringLiteral(" °С"));
    drawSeriesPlot(ui->zedGraphControl4, currentLabel, reachTimeLabel, curves, weatherCurves(legends));
}

QStringList CseriesTabPage::weatherLegends(const QString &prefix, const QString &firstText, const QString &stepText,
                                           const QString &suffix) const
{
    // The first legend keeps the typed text; the later ones add k steps to it. Example: "2,5" with
    // step 1.5 gives v=2.5, v=4, v=5.5 and v=7 м/c.
    const double first = parseUserNumber(firstText);
    const double step = parseUserNumber(stepText);
    QStringList legends{prefix + withPoint(firstText) + suffix};
    for (int k = 1; k < kWeatherSteps; ++k)
        legends.append(prefix + QString::number(first + k * step, 'g', 6) + suffix);
    return legends;
}

void CseriesTabPage::on_button4_clicked()
{
    calculate();
}

void CseriesTabPage::on_button5_clicked()
{
    exportWorkbook();
}

void CseriesTabPage::on_button6_clicked()
{
    // button6 shows the air-temperature series table and button7 the wind one.
    showDataSet(&m_temperatureData);
}

void CseriesTabPage::on_button7_clicked()
{
    showDataSet(&m_windData);
}

void CseriesTabPage::showDataSet(const QList<QStringList> *dataSet)
{
    // A pointer to the member list is handed over, so the list must stay in the page.
    m_dataSetWindow->setDataSet(dataSet);
    m_dataSetWindow->show();
}

void CseriesTabPage::exportWorkbook()
{
    const QString path = askSaveFileName(this, QStringLiteral("Сохранить разчеты"), QString(),
                                         QStringLiteral("*.xlsx"), QStringLiteral("xlsx"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // The pictures are rendered from the plots as they are now shown, each with the name it gets
    // in the workbook.
    const QVector<SeriesPicture> pictures = {
        {QStringLiteral("Температура провода"), plotPicture(ui->zedGraphControl1)},
        {QStringLiteral("Стрела провеса"), plotPicture(ui->zedGraphControl3)},
        {QStringLiteral("Одна кривая"), plotPicture(ui->zedGraphControl2)},
        {QStringLiteral("Кривые по температуре провода"), plotPicture(ui->zedGraphControl4)},
        {QStringLiteral("Кривые по скорости ветра"), plotPicture(ui->zedGraphControl5)},
    };
    QString error;
    // The error text already names the path and the reason; it is shown as it is.
    if (!writeSeriesWorkbook(path, m_temperatureData, m_windData, pictures, error))
        QMessageBox::critical(this, QStringLiteral("Ошибка файла"), error, QMessageBox::Ok);
}
