#pragma once

#include <QString>

// A figure of the exchange benchmark measured in a process of its own, so that
// its peak memory is that of the work alone: the benchmark starts itself with
// "--figure NAME FILE", and the child does the work once and prints how long
// it took and its peak resident memory (VmHWM: the peak of the process since
// its start, which getrusage would mix with that of the benchmark it was
// forked from).
//   load:   the load command: the file read and its network tree built;
//   import: the load and the import of everything in it, tasks too, into a
//           new seed-only test database (not timed: making the database).
struct ChildFigure
{
    bool ran = false;     // the child ran and said how it went
    bool read = false;    // the file was read (not refused)
    bool imported = false;
    double seconds = 0;
    double peakMegabytes = 0;
    QString message;      // a refusal or a failure, as the window would show it
};

ChildFigure measureInChild(const QString &figure, const QString &file);

// In the child: does the figure the arguments name and returns the exit code;
// -1 when the arguments name no figure.
int runFigureIfAsked(int argc, char **argv);
