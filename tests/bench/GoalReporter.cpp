/*
 * Extends Google Benchmark's console reporter to check measured figures against goals. ReportRuns
 * prints each batch as the console reporter does. It then collects, for every goal whose benchmark
 * name matches a plain iteration run without error, either the run's CPU time in milliseconds or
 * the named counter's value. printGoals prints each goal's median with its limit and whether it
 * was met. m_figures is keyed by goal index, so goals that gathered no figure are left out of the
 * report.
 */
#include "tests/bench/GoalReporter.h"

#include <algorithm>
#include <iomanip>

// Takes a copy so it can sort. An even count averages the middle two: 3,1,4,2 sorts to 1,2,3,4 and
// gives (2+3)/2 = 2.5. It is called only with lists that received at least one value.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

GoalReporter::GoalReporter(std::vector<Goal> goals)
    : m_goals(std::move(goals))
{
}

void GoalReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Aggregate rows such as means and medians, and runs that failed, are skipped, so each
        // repetition adds one figure.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // One run may feed several goals, for instance its time and one of its counters.
        for (std::size_t i = 0; i < m_goals.size(); ++i) {
            const Goal &goal = m_goals[i];
            if (goal.benchmark != run.run_name.function_name)
                continue;
            if (goal.counter.empty()) {
                // CPU time is first turned into seconds by the time unit's multiplier, then into
                // milliseconds. For example, 2500 in microseconds becomes 0.0025 s, which is 2.5
                // ms.
                const double ms = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000;
                m_figures[i].push_back(ms);
            } else if (run.counters.count(goal.counter)) {
                m_figures[i].push_back(run.counters.at(goal.counter).value);
            }
        }
    }
}

void GoalReporter::printGoals(std::ostream &out) const
{
    // Prints nothing at all when no goal gathered a figure.
    if (m_figures.empty())
        return;
    out << "\nGoals (CPU time; each figure the median of its repetitions):\n";
    for (std::size_t i = 0; i < m_goals.size(); ++i) {
        const auto found = m_figures.find(i);
        if (found == m_figures.end())
            continue;
        const Goal &goal = m_goals[i];
        const double figure = medianOf(found->second);
        // A goal is met when its median is at or below the limit, so equality counts as met.
        out << "  " << std::left << std::setw(62) << goal.title << std::right << std::fixed << std::setprecision(2)
            << std::setw(8) << figure << ' ' << std::left << std::setw(3) << goal.unit << "  goal <= " << goal.limit
            << ' ' << goal.unit << "  " << (figure <= goal.limit ? "met" : "NOT MET") << "  (" << found->second.size()
            << (found->second.size() == 1 ? " repetition)" : " repetitions)") << '\n';
    }
}
