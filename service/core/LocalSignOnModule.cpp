#include "LocalSignOnModule.h"

#include "LocalSignOnPage.h"

#include "loader/ModuleLoader.h"

namespace vorn {
namespace local {

LocalSignOnModule& LocalSignOnModule::Beside()
{
    static LocalSignOnModule beside(
        loader::ModuleLoader::BesideThisLibrary(QStringLiteral(ZVSIGNONPAGE_MODULE_FILE)));
    return beside;
}

LocalSignOnModule::LocalSignOnModule(const QString& modulePath)
    // Shared: the page is a QObject of the program's Qt, and Qt Network must bind to that same Qt.
    : m_pModule(std::make_unique<loader::ModuleLoader>(modulePath, std::vector<const char*>{"zvsignonpage_create"},
                                                       QStringLiteral("single sign-on is unavailable in this run"),
                                                       loader::ModuleLoader::Binding::Shared))
{
}

LocalSignOnModule::~LocalSignOnModule() = default;

LocalSignOnPage* LocalSignOnModule::CreatePage(QObject* parent)
{
    if (!m_pModule->Load())
        return nullptr;
    return reinterpret_cast<ZvSignOnPageCreateFn>(m_pModule->Symbol(0))(parent);
}

} // namespace local
} // namespace vorn
