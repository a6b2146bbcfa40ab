/*
 * Defines the single link pointer, null until the main window sets it.
 */
#include "handbook/HandbookLink.h"

HandbookLink *g_handbookLink = nullptr;
