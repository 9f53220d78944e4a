#pragma once

#include <QtGlobal>

// The one-instance-per-process rule of the plugin's logic modules. CreateInstance is the factory the
// module centre calls; GetInstance is the accessor other modules use. The start-up order makes every
// module exist before any accessor runs; should one be reached earlier (a test driving a module alone),
// the accessor creates the module rather than hand out a null pointer.
template <class T>
class ModuleSingleton
{
public:
    static T* CreateInstance()
    {
        if (!s_pInstance)
            s_pInstance = new T;
        return s_pInstance;
    }
    static T* GetInstance() { return CreateInstance(); }
    static bool HasInstance() { return s_pInstance != nullptr; }
    // Tests start every case from a fresh module.
    static void DestroyInstance()
    {
        delete s_pInstance;
        s_pInstance = nullptr;
    }

protected:
    ModuleSingleton() = default;

private:
    static inline T* s_pInstance = nullptr;
};
