#pragma once

#include <QStringList>

// Records Qt's "No matching signal for on_…" warnings while it lives: a form
// whose slot is misnamed connects nothing and fails silently otherwise.
// Other messages go on to the previous handler.
class SlotWarnings
{
public:
    SlotWarnings();
    ~SlotWarnings();
    SlotWarnings(const SlotWarnings &) = delete;
    SlotWarnings &operator=(const SlotWarnings &) = delete;

    QStringList seen() const;
};
