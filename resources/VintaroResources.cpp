/*
 * Registers the vintaro Qt resource file once per process, however often it is called.
 */
#include "resources/VintaroResources.h"

#include <QtGlobal>

static void initOnce()
{
    Q_INIT_RESOURCE(vintaro);
}

void vintaroInitResources()
{
    // A function-local static is initialized once, even under concurrent first calls.
    static const bool done = (initOnce(), true);
    Q_UNUSED(done);
}
