#include "results/CResultForm.h"
#include "ui_CResultForm.h"

#include "calc/CRasUPG.h"
#include "calc/MeltingStatus.h"
#include "results/CalcResults.h"
#include "results/IResultsHost.h"
#include "results/RectifierRunCurrent.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QScopeGuard>

#include <cmath>

namespace {
// Fields and window are refreshed at most this often while the engine runs.
constexpr qint64 kRefreshMs = 25;
// The engine reports every step; the clock is read at every so many reports only.
constexpr int kReportsPerClockReading = 64;
// Sizes of list lines kept for lines that come again.
constexpr int kKeptLineSizes = 256;

const QString kRedTime = QStringLiteral("color: rgb(255, 0, 0);");
const QString kBlackTime = QStringLiteral("color: rgb(0, 0, 0);");

// The fields' texts: whole minutes, halves upwards (-2.5 shows -2), and amperes with two decimals.
QString minutesText(double minutes)
{
    return QString::number(std::floor(minutes + 0.5), 'f', 0);
}

QString amperesText(double current)
{
    return QString::number(current, 'f', 2);
}

// The cycle runs work without the supply resistances.
void zeroSupplyResistances(MeltingParams *params, int count)
{
    for (int j = 0; j < count && j < kMaxSegments; ++j) {
        params[j].rSys1 = 0;
        params[j].rSys2 = 0;
    }
}
} // namespace

CResultForm::CResultForm(IResultsHost *host, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CResultForm)
    , m_host(host)
    , m_unitCaption(QStringLiteral("Участок"))
{
    ui->setupUi(this);
    ui->listWidget->installEventFilter(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    m_engine.setHost(this);
}

CResultForm::~CResultForm()
{
    delete ui;
}

void CResultForm::clearLog()
{
    m_unitCount = 0;
    ui->listWidget->clear();
}

void CResultForm::appendLog(const QString &line)
{
    // While a run goes on, the fields follow at the next display.
    if (!m_runDisplay)
        showProgress();
    QListWidget *list = ui->listWidget;
    list->addItem(line);
    // The list lays out all its lines again after each new one; with every line's
    // size kept in its item, that no longer measures each text anew. Most lines
    // (the end line, an empty rectifier message) come again and again.
    const int row = list->count() - 1;
    auto known = m_lineSizes.constFind(line);
    if (known == m_lineSizes.cend()) {
        if (m_lineSizes.size() >= kKeptLineSizes)
            m_lineSizes.clear();
        known = m_lineSizes.insert(line, list->sizeHintForIndex(list->model()->index(row, 0)));
    }
    list->item(row)->setSizeHint(*known);
    m_scrollPending = true;
}

QString CResultForm::calcKind() const
{
    return m_host->calcKind();
}

QString CResultForm::unitLine() const
{
    // The fields' texts as the last report makes them.
    const QString time = m_progressPending ? minutesText(m_time) : ui->textBox1->text();
    const QString current = m_progressPending ? amperesText(m_current) : ui->textBox2->text();
    return QStringLiteral("(%1 %2) Время плавки, минут: %3; Ток  плавки, ампер: %4")
        .arg(m_unitCaption, QString::number(m_unitCount + 1), time, current);
}

void CResultForm::onStatus(const QString &status)
{
    // "START" comes with every step of a rectifier run's second pass, as the
    // engine's one text, so its address tells it apart at once.
    if (&status == &kStatusStart || status == kStatusStart) {
        if (!ui->button2->isEnabled() || !ui->button3->isEnabled() || ui->button1->isEnabled()
            || ui->button5->isEnabled()) {
            ui->button2->setEnabled(true);
            ui->button3->setEnabled(true);
            ui->button1->setEnabled(false);
            ui->button5->setEnabled(false);
        }
    } else if (status == kStatusSuccess) {
        appendLog(unitLine());
        ++m_unitCount;
    } else if (status == kStatusEnd) {
        // Inside a command of several runs the reports wait for its end.
        if (!m_inCalculation) {
            ui->button1->setEnabled(true);
            ui->button5->setEnabled(true);
        }
        ui->button2->setEnabled(false);
        appendLog(QStringLiteral("---------- Расчет линии окончен ----------"));
    } else {
        showProgress();
        if (m_runDisplay)
            setUpdatesEnabled(true);
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Произошла непредвиденная ошибка"));
        if (m_runDisplay)
            setUpdatesEnabled(false);
    }
}

void CResultForm::onProgress(double minutes, double current)
{
    m_time = minutes;
    m_current = current;
    m_progressPending = true;
    if (minutes > m_maxTime && !m_overTimeShown) {
        m_overTimeShown = true;
        m_timeStyle = kRedTime;
        appendLog(QStringLiteral("(%1 %2) Время плавки более %3 минут")
                      .arg(m_unitCaption, QString::number(m_unitCount + 1),
                           QString::number(std::trunc(m_maxTime), 'f', 0)));
    }
    if (m_maxTime > minutes) {
        m_timeStyle = kBlackTime;
        m_overTimeShown = false;
    }
}

void CResultForm::onMessage(const QString &line)
{
    appendLog(line);
}

void CResultForm::pumpEvents()
{
    if (m_passDue) {
        m_passDue = false;
        passEvents(false);
        return;
    }
    if (--m_reportsUntilClock > 0)
        return;
    m_reportsUntilClock = kReportsPerClockReading;
    if (m_sinceDisplay.isValid() && m_sinceDisplay.elapsed() < kRefreshMs)
        return;
    passEvents(true);
}

void CResultForm::passEvents(bool display)
{
    if (display) {
        showLatest();
        if (m_runDisplay)
            setUpdatesEnabled(true);
    }
    m_quietPass = m_runDisplay && !display;
    QCoreApplication::processEvents();
    m_quietPass = false;
    if (display) {
        if (m_runDisplay)
            setUpdatesEnabled(false);
        m_sinceDisplay.start();
    }
}

bool CResultForm::keepsResults()
{
    passEvents(false);
    return !m_abandoned;
}

void CResultForm::showLatest()
{
    showProgress();
    if (m_scrollPending) {
        ui->listWidget->scrollToBottom();
        m_scrollPending = false;
    }
}

void CResultForm::beginRunDisplay()
{
    m_runDisplay = true;
    setUpdatesEnabled(false);
    m_passDue = true;
    m_reportsUntilClock = 0;
}

void CResultForm::endRunDisplay()
{
    m_runDisplay = false;
    setUpdatesEnabled(true);
    // The last lines and values are shown once events go through again; when the
    // next run of a calculation has started by then, its displays show them.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_runDisplay)
                showLatest();
        },
        Qt::QueuedConnection);
}

void CResultForm::showProgress()
{
    if (m_progressPending) {
        ui->textBox1->setText(minutesText(m_time));
        ui->textBox2->setText(amperesText(m_current));
        m_progressPending = false;
    }
    if (!m_timeStyle.isEmpty() && ui->textBox1->styleSheet() != m_timeStyle)
        ui->textBox1->setStyleSheet(m_timeStyle);
}

void CResultForm::on_button2_clicked()
{
    m_engine.stop();
    m_host->markUnit(m_unitCount + 1);
    appendLog(unitLine());
    ++m_unitCount;
}

void CResultForm::on_button3_clicked()
{
    abandon();
}

bool CResultForm::eventFilter(QObject *watched, QEvent *event)
{
    // The list's timers lay out its lines; that waits for the next display.
    if (m_quietPass && watched == ui->listWidget && event->type() == QEvent::Timer)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CResultForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_lineSizes.clear();
    QWidget::changeEvent(event);
}

void CResultForm::closeEvent(QCloseEvent *event)
{
    abandon();
    event->accept();
}

void CResultForm::abandon()
{
    m_engine.stopCycle();
    m_abandoned = true;
    hide();
    if (!m_lastReportPath.isEmpty())
        QFile::remove(m_lastReportPath);
}

void CResultForm::beginCalculation()
{
    m_inCalculation = true;
    m_abandoned = false;
}

void CResultForm::endCalculation()
{
    m_inCalculation = false;
    if (!m_abandoned) {
        ui->button1->setEnabled(true);
        ui->button5->setEnabled(true);
    }
}

bool CResultForm::startRun()
{
    if (m_inCalculation && m_abandoned)
        return false;
    if (!m_inCalculation)
        m_abandoned = false;
    beginRunDisplay();
    return true;
}

void CResultForm::setUnitTexts(const QString &caption, const QString &stopText, const QString &listLabel)
{
    m_unitCaption = caption;
    ui->button2->setText(stopText);
    ui->label3->setText(listLabel);
}

void CResultForm::runBySegment(const SegmentCalcData *segments, int count, MeltingParams *params,
                               AcResults *results, CalcSettings settings, const TrosTables &tables)
{
    if (!startRun())
        return;
    const auto runEnd = qScopeGuard([this] { endRunDisplay(); });
    setUnitTexts(QStringLiteral("Участок"), QStringLiteral("Прервать\nрасчет"), QStringLiteral("По участкам:"));
    m_host->clearUnitMarks();
    segmentCount = count;
    meltingParams = params;
    m_maxTime = settings.maxTime;
    this->segments = segments;
    acResults = results;

    MeltingRows temperatures, wireCurrents;
    m_engine.runMeltingBySegment(segments, count, params, *results, settings, tables, temperatures, wireCurrents);
}

void CResultForm::runCycles(const SegmentCalcData *segments, int count, MeltingParams *params, CycleState *state,
                            CycleTotals *totals, CalcSettings settings, QVector<double> &p, RectifierPowerList &q,
                            RectifierPowerList &s)
{
    if (!startRun())
        return;
    const auto runEnd = qScopeGuard([this] { endRunDisplay(); });
    setUnitTexts(QStringLiteral("Цикл"), QStringLiteral("Прервать\nрасчет цикла"), QStringLiteral("По циклам:"));
    cycleState = state;
    cycleTotals = totals;
    segmentCount = count;
    m_maxTime = settings.maxTime;
    meltingParams = params;
    this->segments = segments;
    p.clear();
    q.clear();
    s.clear();
    zeroSupplyResistances(params, count);

    MeltingRows temperatures, currents;
    m_engine.runMeltingCycles(segments, count, params, state, totals, settings, temperatures, currents);
    if (m_abandoned)
        return;
    // The results keep the records as the first pass left them; they are
    // appended only once the whole run is over, so a run closed during its
    // second pass leaves nothing behind.
    const CycleState firstState = *state;
    const CycleTotals firstTotals = *totals;

    // Without segments there is no admissible current to melt at, so neither
    // the second pass nor the rectifier regime can be computed; a line the
    // arrays cannot hold was refused by the first pass already.
    DcResult end1, end2;
    QString error;
    if (count > 0 && count <= kMaxSegments) {
        const double current = rectifierRunCurrent(*state, *totals, count, segments);
        m_engine.runMelting(segments, count, params, state, totals, m_host->runSettings(), current, p, q, s);
        if (m_abandoned)
            return;
        CRasUPG().calc(count, segments, params, *totals, current, m_host->meltingTransformer1(),
                       m_host->meltingTransformer2(), end1, end2, error);
    }
    if (!keepsResults())
        return;
    g_calcResults.runStates.append(firstState);
    g_calcResults.runTotals.append(firstTotals);
    g_calcResults.dcResults1 << DcResult() << end1;
    g_calcResults.dcResults2 << DcResult() << end2;
    g_calcResults.messages.append(QString());
    g_calcResults.messages.append(error);
    appendLog(error);
}

void CResultForm::runDc(const SegmentCalcData *segments, int count, MeltingParams *params, CycleState *state,
                        CycleTotals *totals, CalcSettings settings)
{
    if (!startRun())
        return;
    const auto runEnd = qScopeGuard([this] { endRunDisplay(); });
    setUnitTexts(QStringLiteral("Цикл"), QStringLiteral("Прервать\nрасчет цикла"), QStringLiteral("По циклам:"));
    m_maxTime = settings.maxTime;
    this->segments = segments;
    segmentCount = count;
    meltingParams = params;
    cycleState = state;
    cycleTotals = totals;
    zeroSupplyResistances(params, count);

    MeltingRows temperatures, currents;
    m_engine.runMeltingCycles(segments, count, params, state, totals, settings, temperatures, currents);
    if (!keepsResults())
        return;
    // Two records per end, like a rectifier run, so the pairing holds.
    for (int i = 0; i < 2; ++i) {
        g_calcResults.dcResults1.append(DcResult());
        g_calcResults.dcResults2.append(DcResult());
    }
}
