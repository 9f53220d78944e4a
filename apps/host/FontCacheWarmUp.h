#pragma once

#include <thread>

// Loads the font configuration on a worker thread while the client loads its plugin and builds its first
// window, so that the first text the GUI thread lays out finds it ready instead of reading it then. The
// configuration is process-wide and safe to load from any thread; the destructor waits for the worker.
class FontCacheWarmUp
{
public:
    FontCacheWarmUp();
    ~FontCacheWarmUp();

    FontCacheWarmUp(const FontCacheWarmUp&) = delete;
    FontCacheWarmUp& operator=(const FontCacheWarmUp&) = delete;

private:
    std::thread m_thread;
};
