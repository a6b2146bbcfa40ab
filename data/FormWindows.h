#pragma once

class QWidget;

// How the windows of the forms behave, installed once on the application so
// that every form follows it without code of its own. A form window is a
// widget shown as a window of its own that is neither a dialog (Qt places
// those itself) nor the main window:
// - it opens centred on its parent's window, or on the screen when it has no
//   parent or that window is hidden, with the size it has when show() is
//   called (a form that restores a saved size does so before);
// - when it has a parent, Escape closes it, as Escape closes a dialog.
// Every window, form or dialog, fits the screen it opens on (see
// fitWindowToScreen), and once more when the window manager's frame around it
// becomes known, which on X11 is only after it is shown.
void installFormWindowRules();

// Keeps the window, its frame included, within the available area of its
// screen: a larger window is made as large as the area, and one whose content
// cannot shrink that far shows its content in a scroll area; content that
// wraps gets the height it needs at the window's width. The window then lies
// on the screen, moved as little as needed.
void fitWindowToScreen(QWidget *window);

// The window a message box should sit on: the form itself when it is on
// screen, otherwise the window the user is working in, or the form when there
// is none.
QWidget *messageParent(QWidget *form);
