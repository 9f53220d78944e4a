// Stands between the test and the C library's open calls (symbols of the executable come first) to
// record the mode every file was created with. No <fcntl.h> here: its declarations of these very
// functions may be redirected; the flag values are Linux's.

#include "OpenRecorder.h"

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

constexpr int kCreate = 0100;
constexpr int kTmpFile = 020000000;

std::mutex g_mutex;
std::vector<OpenRecorder::Creation> g_creations;

void Record(const char* path, int flags, unsigned mode)
{
    if (!(flags & (kCreate | kTmpFile)))
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_creations.push_back({path ? path : "", mode});
}

template <typename Fn>
Fn Next(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

unsigned ModeArg(int flags, va_list ap)
{
    return (flags & (kCreate | kTmpFile)) ? va_arg(ap, unsigned) : 0u;
}

} // namespace

std::vector<OpenRecorder::Creation> OpenRecorder::Take()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<Creation> out;
    out.swap(g_creations);
    return out;
}

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const unsigned mode = ModeArg(flags, ap);
    va_end(ap);
    Record(path, flags, mode);
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const unsigned mode = ModeArg(flags, ap);
    va_end(ap);
    Record(path, flags, mode);
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const unsigned mode = ModeArg(flags, ap);
    va_end(ap);
    Record(path, flags, mode);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const unsigned mode = ModeArg(flags, ap);
    va_end(ap);
    Record(path, flags, mode);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
    return next(dir, path, flags, mode);
}

} // extern "C"
