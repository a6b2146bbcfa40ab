#include "results/CResultForm.h"
#include "ui_CResultForm.h"

#include "calc/CRasUPG.h"
#include "calc/MeltingStatus.h"
#include "results/CalcResults.h"
#include "results/IResultsHost.h"
#include "results/RectifierRunCurrent.h"
#include "results/SegmentFaults.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Fields and window are refreshed at most this often while the engine runs.
constexpr qint64 kRefreshMs = 25;
// The engine reports every step; the clock is read at every so many reports only.
constexpr int kReportsPerClockReading = 64;
// Sizes of list lines kept for lines that come again: enough for every line of an
// automatic set (13 schemes under two cooling cases, up to a line per segment each).
constexpr int kKeptLineSizes = 1024;

const QString kRedTime = QStringLiteral("color: rgb(255, 0, 0);");
const QString kBlackTime = QStringLiteral("color: rgb(0, 0, 0);");

// The cycle runs work without the supply resistances.
void zeroSupplyResistances(MeltingParams *params, int count)
{
    for (int j = 0; j < count && j < kMaxSegments; ++j) {
        params[j].rSys1 = 0;
        params[j].rSys2 = 0;
    }
}

// Whole minutes, halves upwards (-2.5 shows -2).
QString minutesText(double minutes)
{
    return QString::number(std::floor(minutes + 0.5), 'f', 0);
}

// Two decimals; a dash for a current the run has not computed.
QString currentText(double current)
{
    return std::isfinite(current) ? QString::number(current, 'f', 2) : QStringLiteral("-");
}

// A run's values start as "not computed", so that nothing of an earlier run
// reaches its report; the engine writes what it computes.
void markNotComputed(AcResults &results)
{
    double *values = results.meltingTime;
    std::fill(values, values + sizeof(AcResults) / sizeof(double), std::numeric_limits<double>::quiet_NaN());
}
} // namespace

CResultForm::CResultForm(IResultsHost *host, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CResultForm)
    , m_host(host)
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
    ui->listWidget->clear();
}

void CResultForm::appendLog(const QString &line)
{
    // While a run goes on, the fields follow at the next display.
    if (!m_runDisplay)
        showProgress();
    QListWidget *list = ui->listWidget;
    // A line is never cut: it keeps its whole width, the list scrolls sideways,
    // and its tooltip holds it too.
    auto *item = new QListWidgetItem(line);
    item->setToolTip(line);
    // The list lays out all its lines again after each new one; with every line's
    // size kept in its item, that no longer measures each text anew. Most lines
    // (the end line, an empty rectifier message) come again and again; a line seen
    // before enters the list with its size, so the list hears of it only once.
    const auto known = m_lineSizes.constFind(line);
    if (known != m_lineSizes.cend()) {
        item->setSizeHint(*known);
        list->addItem(item);
    } else {
        list->addItem(item);
        if (m_lineSizes.size() >= kKeptLineSizes)
            m_lineSizes.clear();
        const QSize size = list->sizeHintForIndex(list->model()->index(list->count() - 1, 0));
        m_lineSizes.insert(line, size);
        item->setSizeHint(size);
    }
    m_scrollPending = true;
}

QString CResultForm::calcKind() const
{
    return m_host->calcKind();
}

QString CResultForm::segmentName(int segment) const
{
    const QString name = m_segmentNames.value(segment);
    const QString place = QStringLiteral("Участок %1").arg(segment + 1);
    return name.isEmpty() ? place : place + QStringLiteral(" «%1»").arg(name);
}

QString CResultForm::unitName(int unit) const
{
    return m_units == Units::Segments ? segmentName(unit) : QStringLiteral("Цикл %1").arg(unit + 1);
}

QString CResultForm::finishedLine(int unit, double minutes, double current) const
{
    return QStringLiteral("(%1) Время плавки, минут: %2; Ток  плавки, ампер: %3")
        .arg(unitName(unit), minutesText(minutes), currentText(current));
}

QString CResultForm::stoppedLine(int unit, double minutes, double current) const
{
    const QString what = m_units == Units::Segments ? QStringLiteral("Расчет прерван пользователем")
                                                    : QStringLiteral("Расчет цикла прерван пользователем");
    return QStringLiteral("(%1) %2. Достигнуто: время, минут: %3; ток плавки, ампер: %4")
        .arg(unitName(unit), what, minutesText(minutes), currentText(current));
}

QString CResultForm::overCurrentNote(int segment) const
{
    const double current = acResults->wireCurrent[segment];
    const double admissible = acResults->admissibleCurrent[segment];
    if (!(current > admissible))
        return QString();
    return QStringLiteral("; больше максимально допустимого тока провода (%1 А)").arg(currentText(admissible));
}

void CResultForm::onStatus(const QString &status, int unit)
{
    // "START" comes with every step of a rectifier run's second pass, so it is
    // told apart first, by its address where it can.
    if (&status == &kStatusStart || status == kStatusStart) {
        if (m_units == Units::Cycles) {
            // A stop the engine dropped at the start of a cycle ended nothing.
            if (m_stopPending && !m_engine.stopRequested)
                m_stopPending = false;
            m_cycle = unit;
        }
        if (!ui->button2->isEnabled() || !ui->button3->isEnabled() || ui->button1->isEnabled()
            || ui->button5->isEnabled()) {
            ui->button2->setEnabled(true);
            ui->button3->setEnabled(true);
            ui->button1->setEnabled(false);
            ui->button5->setEnabled(false);
        }
    } else if (status == kStatusSuccess) {
        if (m_units == Units::Segments)
            onSegmentMelted(unit);
        else
            onCycleEnd(unit);
    } else if (status == kStatusEnd) {
        onRunEnd();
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

void CResultForm::onSegmentMelted(int segment)
{
    if (segment < 0 || segment >= m_melting.size() || !m_melting[segment])
        return;
    m_melting[segment] = false;
    appendLog(finishedLine(segment, acResults->meltingTime[segment], acResults->wireCurrent[segment])
              + overCurrentNote(segment));
}

void CResultForm::onCycleEnd(int cycle)
{
    // The engine ends a cycle with this status when the user stopped it or its time ran out.
    if (m_stopPending) {
        m_stopPending = false;
        if (!m_stoppedCycles.contains(cycle))
            m_stoppedCycles.append(cycle);
        appendLog(stoppedLine(cycle, m_time, m_current));
        return;
    }
    appendLog(finishedLine(cycle, m_time, m_current));
}

void CResultForm::onRunEnd()
{
    if (m_units == Units::Cycles) {
        closeCyclePass();
    } else if (m_stopPending) {
        // A stopped by-segment run leaves every segment still melting interrupted.
        for (int j = 0; j < m_melting.size(); ++j) {
            if (!m_melting[j])
                continue;
            m_host->markUnit(j + 1);
            m_stoppedSegments.append(j + 1);
            appendLog(stoppedLine(j, m_time, acResults->wireCurrent[j]) + overCurrentNote(j));
        }
    }
    m_stopPending = false;
    m_melting.fill(false);
}

void CResultForm::showOverTime()
{
    const QString limit = QString::number(std::trunc(m_maxTime), 'f', 0);
    const auto line = [&limit, this](int unit) {
        return QStringLiteral("(%1) Время плавки более %2 минут").arg(unitName(unit), limit);
    };
    if (m_units == Units::Cycles) {
        if (m_cycle >= 0)
            appendLog(line(m_cycle));
        return;
    }
    for (int j = 0; j < m_melting.size(); ++j)
        if (m_melting[j])
            appendLog(line(j) + overCurrentNote(j));
}

void CResultForm::onProgress(double minutes, double current)
{
    m_time = minutes;
    m_current = current;
    m_progressPending = true;
    if (minutes > m_maxTime && !m_overTimeShown) {
        m_overTimeShown = true;
        m_timeStyle = &kRedTime;
        showOverTime();
    }
    if (m_maxTime > minutes) {
        m_timeStyle = &kBlackTime;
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
    m_passedAfterRun = m_inCalculation;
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
    // The next run of a calculation starts right after the events went through.
    m_passDue = !m_passedAfterRun;
    m_passedAfterRun = false;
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
        ui->textBox2->setText(currentText(m_current));
        m_progressPending = false;
    }
    if (m_timeStyle && ui->textBox1->styleSheet() != *m_timeStyle)
        ui->textBox1->setStyleSheet(*m_timeStyle);
}

void CResultForm::on_button2_clicked()
{
    m_engine.stop();
    m_stopPending = true;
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
    m_passedAfterRun = false;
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

bool CResultForm::startRun(Units units, int count, const SegmentCalcData *segments)
{
    if (m_inCalculation && m_abandoned)
        return false;
    if (!m_inCalculation)
        m_abandoned = false;
    m_units = units;
    // Until the engine reports, the run has reached nothing.
    m_time = 0;
    m_current = 0;
    m_stopPending = false;
    m_cycle = -1;
    m_stoppedCycles.clear();
    m_stoppedSegments.clear();
    m_judgeCurrents = true;
    // The names cannot change while the run holds the window.
    m_segmentNames = m_host->segmentNames();
    m_melting.fill(false, qBound(0, count, kMaxSegments));
    if (units == Units::Segments && count <= kMaxSegments) {
        for (int j = 0; j < count; ++j)
            m_melting[j] = CRasPG::hasIceToMelt(segments[j]);
    }
    beginRunDisplay();
    return true;
}

void CResultForm::setUnitTexts(const QString &stopText, const QString &listLabel)
{
    ui->button2->setText(stopText);
    ui->label3->setText(listLabel);
}

void CResultForm::runBySegment(const SegmentCalcData *segments, int count, MeltingParams *params,
                               AcResults *results, CalcSettings settings, const TrosTables &tables)
{
    if (!startRun(Units::Segments, count, segments))
        return;
    const auto runEnd = qScopeGuard([this] { endRunDisplay(); });
    setUnitTexts(QStringLiteral("Прервать\nрасчет"), QStringLiteral("По участкам:"));
    m_host->clearUnitMarks();
    segmentCount = count;
    meltingParams = params;
    m_maxTime = settings.maxTime;
    this->segments = segments;
    acResults = results;
    markNotComputed(*results);

    MeltingRows temperatures, wireCurrents;
    m_engine.runMeltingBySegment(segments, count, params, *results, settings, tables, temperatures, wireCurrents);
}

void CResultForm::runCycles(const SegmentCalcData *segments, int count, MeltingParams *params, CycleState *state,
                            CycleTotals *totals, CalcSettings settings, QVector<double> &p, RectifierPowerList &q,
                            RectifierPowerList &s)
{
    if (!startRun(Units::Cycles, count, segments))
        return;
    const auto runEnd = qScopeGuard([this] { endRunDisplay(); });
    setUnitTexts(QStringLiteral("Прервать\nрасчет цикла"), QStringLiteral("По циклам:"));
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
    const QVector<int> firstPassStops = m_stoppedSegments;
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
        // The second pass runs below the admissible current; its stops are its own.
        m_judgeCurrents = false;
        m_stoppedSegments.clear();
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
    g_calcResults.runStops.append(firstPassStops);
    g_calcResults.dcResults1 << DcResult() << end1;
    g_calcResults.dcResults2 << DcResult() << end2;
    g_calcResults.messages.append(QString());
    g_calcResults.messages.append(error);
    appendLog(error);
}

void CResultForm::runDc(const SegmentCalcData *segments, int count, MeltingParams *params, CycleState *state,
                        CycleTotals *totals, CalcSettings settings)
{
    if (!startRun(Units::Cycles, count, segments))
        return;
    const auto runEnd = qScopeGuard([this] { endRunDisplay(); });
    setUnitTexts(QStringLiteral("Прервать\nрасчет цикла"), QStringLiteral("По циклам:"));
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

void CResultForm::closeCyclePass()
{
    // A pass the engine refused left the records of an earlier run.
    const bool ran = m_cycle >= 0 && segmentCount <= kMaxSegments;
    const int count = ran ? segmentCount : 0;
    QString passCurrent; // the pass's start current, written once for all its lines
    for (int k = 0; k < count; ++k) {
        if (!(segments[k].Lgu > 0))
            continue;
        const bool stopped = std::any_of(m_stoppedCycles.begin(), m_stoppedCycles.end(), [this, k](int cycle) {
            return cycle >= 0 && cycle < kMaxCycles && cycleState->meltingTime[cycle][k] == -1;
        });
        if (stopped && !m_stoppedSegments.contains(k + 1)) {
            m_stoppedSegments.append(k + 1);
            m_host->markUnit(k + 1);
        }
        if (!m_judgeCurrents || !dcOverCurrent(*cycleState, *cycleTotals, k))
            continue;
        if (passCurrent.isNull())
            passCurrent = currentText(cycleTotals->startWireCurrentA);
        appendLog(QStringLiteral("(%1) Ток плавки, ампер: %2; больше максимально допустимого тока провода (%3 А)")
                      .arg(segmentName(k), passCurrent, currentText(cycleState->admissibleCurrent[k])));
    }
    m_stoppedCycles.clear();
    m_cycle = -1;
}
