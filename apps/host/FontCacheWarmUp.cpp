/*
 * Runs FcInit on a worker thread started at construction; the destructor joins it.
 */
#include "FontCacheWarmUp.h"

#include <fontconfig/fontconfig.h>

FontCacheWarmUp::FontCacheWarmUp() : m_thread([]() { FcInit(); })
{
}

FontCacheWarmUp::~FontCacheWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
