#pragma once

#include <QString>

#include <memory>

class QObject;

namespace loader {
class ModuleLoader;
}

namespace vorn {
namespace local {

class LocalSignOnPage;

// Makes sign-on pages from the sign-on page module, opened on the first page asked for, so that a run that
// hands out no sign-on ticket does not load Qt Network. Without the module (logged once) no page can be
// made and single sign-on is unavailable for the run.
class LocalSignOnModule
{
public:
    // The module beside this library.
    static LocalSignOnModule& Beside();
    // The module at `modulePath` (tests).
    explicit LocalSignOnModule(const QString& modulePath);
    ~LocalSignOnModule();
    LocalSignOnModule(const LocalSignOnModule&) = delete;
    LocalSignOnModule& operator=(const LocalSignOnModule&) = delete;

    // A closed page owned by `parent`, living on the calling thread; null when the module or its page's text
    // is missing.
    LocalSignOnPage* CreatePage(QObject* parent);

    const loader::ModuleLoader& Module() const { return *m_pModule; }

private:
    std::unique_ptr<loader::ModuleLoader> m_pModule;
};

} // namespace local
} // namespace vorn
