#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <vector>

namespace loader {

// One of our libraries that is opened when first needed rather than when the process starts, so that it
// and what it links (OpenSSL, the keychain's D-Bus client) cost nothing before then. Opened at most once,
// whichever thread asks first; a library that is missing or lacks one of the symbols is logged once and
// stays unavailable for the process. An opened library is never closed.
class ModuleLoader
{
public:
    // How the library's own references are bound. OwnFirst looks in the library and what it links before the
    // program's libraries: a C library with thousands of references to itself (OpenSSL) then binds in a
    // fraction of the time, as each reference no longer passes over every library of the program first.
    // Only for libraries that share no C++ objects with the program and expect none of its symbols to
    // stand in for theirs; the sanitizer runtime does not allow it, so sanitized builds bind as Shared.
    enum class Binding { Shared, OwnFirst };

    // `symbols` are the functions the caller needs, all or none; `lost` says in the log what is given up
    // without the library.
    ModuleLoader(const QString& path, std::vector<const char*> symbols, const QString& lost,
                 Binding binding = Binding::Shared);
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Opens the library on the first call; may block that long. True when every symbol was found.
    bool Load();
    // Null unless Load succeeded; `index` into the symbols given to the constructor.
    void* Symbol(size_t index) const;
    // Load was called and failed: later calls answer at once.
    bool Failed() const { return m_bFailed.load(std::memory_order_acquire); }
    QString Path() const { return m_strPath; }
    // How often the library was opened (0 or 1), for the tests of concurrent first use.
    int Opened() const { return m_nOpened.load(std::memory_order_acquire); }

    // `fileName` in the folder of the library (or program) this code is linked into. A library opened by
    // name alone would be looked up in the system's folders, not beside ours: dlopen does not follow the
    // caller's RUNPATH when Qt makes the call.
    static QString BesideThisLibrary(const QString& fileName);

private:
    void Open();

    const QString m_strPath;
    const std::vector<const char*> m_symbols;
    const QString m_strLost;
    const Binding m_binding;
    std::once_flag m_once;
    std::vector<void*> m_resolved;
    std::atomic<bool> m_bFailed{false};
    std::atomic<int> m_nOpened{0};
};

} // namespace loader
