#include "ui_base/translate/zvTranslateMgr.h"

#include <QCoreApplication>

// The texts of the stand-in windows; available before any of them is shown.
static void RegisterRouterCatalog()
{
    zvTranslateMgr::GetInstance()->AddCatalog(QStringLiteral(":/i18n/zv_router"));
}

Q_COREAPP_STARTUP_FUNCTION(RegisterRouterCatalog)
