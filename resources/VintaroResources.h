#pragma once

// Resources live in a static library, so their registration must be pulled in
// explicitly by whoever reads them.
void vintaroInitResources();
