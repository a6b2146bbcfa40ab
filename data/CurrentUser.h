#pragma once

#include <QString>

// The logged-in user and the rights of the user's role, written by every
// successful login and read by the menus, reference books and archive.
extern QString g_userLogin; // the user name typed at the login
extern int g_roleId;
extern int g_userStationId; // electric network the user is bound to, 0 for all
extern QString g_roleName;
extern int g_isSysCreate;
extern int g_isSysEdit;
extern int g_isSysRead;
extern int g_isSysPrint;
extern int g_isSysDelete;
extern int g_isCalcCreate;
extern int g_isCalcEdit;
extern int g_isCalcRead;
extern int g_isCalcPrint;
extern int g_isCalcDelete;
extern int g_isAdmin;
