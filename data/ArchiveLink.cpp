/*
 * Defines the shared ArchiveLink pointer, which starts out null.
 */
#include "data/ArchiveLink.h"

ArchiveLink *g_archiveLink = nullptr;
