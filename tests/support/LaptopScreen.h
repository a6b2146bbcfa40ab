#pragma once

#include <QSize>

// The offscreen platform's screen is 800x600 and has no option for another
// size; this gives the primary screen the size of a common laptop's screen
// (its whole area available), so that windows open as they would there.
constexpr QSize kLaptopScreen(1366, 768);
void setPrimaryScreenSize(const QSize &size = kLaptopScreen);
