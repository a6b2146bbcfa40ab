/*
 * Defines the current user's login and role rights, all empty or zero until a login sets them.
 */
#include "data/CurrentUser.h"

QString g_userLogin;
int g_roleId = 0;
int g_userStationId = 0;
QString g_roleName;
int g_isSysCreate = 0;
int g_isSysEdit = 0;
int g_isSysRead = 0;
int g_isSysPrint = 0;
int g_isSysDelete = 0;
int g_isCalcCreate = 0;
int g_isCalcEdit = 0;
int g_isCalcRead = 0;
int g_isCalcPrint = 0;
int g_isCalcDelete = 0;
int g_isAdmin = 0;
