#include "input/InputPagesLink.h"

InputPagesLink *g_inputPagesLink = nullptr;
