#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// The middle value (the mean of the two middle ones for an even count); values must not be empty.
double medianOf(std::vector<double> values);

// The console output of the benchmarks, followed by the speed goals: each goal's
// figure, its limit and whether it is met. A figure is the median over the
// repetitions (--benchmark_repetitions) of a benchmark's CPU time per iteration,
// or of one of its counters.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    struct Goal
    {
        std::string benchmark; // function name of the benchmark
        std::string counter;   // the counter that holds the figure; empty: CPU time in ms
        std::string title;
        double limit;          // the figure may not exceed it
        std::string unit;      // printed after the figure and the limit
    };

    explicit GoalReporter(std::vector<Goal> goals);
    void ReportRuns(const std::vector<Run> &runs) override;
    // One line per goal whose benchmark ran.
    void printGoals(std::ostream &out) const;

private:
    std::vector<Goal> m_goals;
    std::map<std::size_t, std::vector<double>> m_figures; // by goal index, one per repetition
};
