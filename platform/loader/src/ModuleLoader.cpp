#include "loader/ModuleLoader.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace loader {

namespace {

constexpr char kTag[] = "ModuleLoader";

// gcc names AddressSanitizer with a macro, clang as a feature; its runtime refuses RTLD_DEEPBIND.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZV_ADDRESS_SANITIZER 1
#endif

int OpenFlags(ModuleLoader::Binding binding)
{
    int flags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#if !defined(ZV_ADDRESS_SANITIZER)
    if (binding == ModuleLoader::Binding::OwnFirst)
        flags |= RTLD_DEEPBIND;
#else
    Q_UNUSED(binding);
#endif
    return flags;
}

} // namespace

ModuleLoader::ModuleLoader(const QString& path, std::vector<const char*> symbols, const QString& lost,
                           Binding binding)
    : m_strPath(path)
    , m_symbols(std::move(symbols))
    , m_strLost(lost)
    , m_binding(binding)
{
}

bool ModuleLoader::Load()
{
    std::call_once(m_once, [this]() { Open(); });
    return !Failed();
}

void* ModuleLoader::Symbol(size_t index) const
{
    if (Failed() || index >= m_resolved.size())
        return nullptr;
    return m_resolved[index];
}

void ModuleLoader::Open()
{
    // Never closed: what the library sets up (OpenSSL's exit handlers, Qt's meta types) outlives any caller.
    void* handle = dlopen(QFile::encodeName(m_strPath).constData(), OpenFlags(m_binding));
    if (!handle) {
        const char* error = dlerror();
        ZV_LOG(2, kTag, "Library {} can not be loaded ({}); {}.", m_strPath, error ? error : "no reason given",
               m_strLost);
        m_bFailed.store(true, std::memory_order_release);
        return;
    }
    m_nOpened.fetch_add(1, std::memory_order_acq_rel);
    std::vector<void*> resolved;
    for (const char* name : m_symbols) {
        void* symbol = dlsym(handle, name);
        if (!symbol) {
            ZV_LOG(2, kTag, "Library {} lacks {}; {}.", m_strPath, name, m_strLost);
            m_bFailed.store(true, std::memory_order_release);
            return;
        }
        resolved.push_back(symbol);
    }
    m_resolved = std::move(resolved);
    ZV_LOG(8, kTag, "Loaded {}.", m_strPath);
}

QString ModuleLoader::BesideThisLibrary(const QString& fileName)
{
    // This function is compiled into every library that links the loader, so its address names that library.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleLoader::BesideThisLibrary), &info) && info.dli_fname
        && info.dli_fname[0] == '/')
        return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir().filePath(fileName);
    // The program itself may be named without its folder.
    return QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()).filePath(fileName);
}

} // namespace loader
