#pragma once

#include <QString>
#include <QStringList>

// The Qt SQL drivers a test needs. Empty when every one is installed;
// otherwise, for each missing one, its name and the Debian package that
// brings it, so that the test fails at once with the cause instead of later
// on an empty result.
QString missingSqlDrivers(const QStringList &drivers);
