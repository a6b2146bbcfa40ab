#pragma once

// The program speaks Russian whatever the system's language: Qt's own texts
// (message-box and file-dialog buttons, the context menus of text fields, the
// calendar) come from the Qt translations installed with the system, and the
// default locale is Russian, so dates read "12.12.2026". Call once, right after
// the application object exists and before any window is built.
// False when the Qt translations are missing; the program then runs with Qt's
// English texts.
bool installProgramLanguage();
