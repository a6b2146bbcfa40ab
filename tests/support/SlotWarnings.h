#pragma once

#include <QStringList>

// Records Qt's "No matching signal for on_..." warnings while it lives: a form
// whose widget was renamed in Designer leaves its slot unconnected and only
// says so in this warning, so a form test checks that none was seen.
class SlotWarnings
{
public:
    SlotWarnings();
    ~SlotWarnings();
    SlotWarnings(const SlotWarnings &) = delete;
    SlotWarnings &operator=(const SlotWarnings &) = delete;

    QStringList seen() const;
};
