/*
 * Tells Qt the primary screen has that size, all of it available, and flushes the event so it
 * applies at once.
 */
#include "tests/support/LaptopScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qwindowsysteminterface.h>

void setPrimaryScreenSize(const QSize &size)
{
    const QRect area(QPoint(0, 0), size);
    QWindowSystemInterface::handleScreenGeometryChange(QGuiApplication::primaryScreen(), area, area);
    QWindowSystemInterface::flushWindowSystemEvents();
}
