#pragma once

#include <QtGlobal>

// The one-instance-per-process rule of the plugin's logic modules.
//
// CreateInstance is the factory the module centre calls at plugin load; it is also the one place where a
// module is created on demand (a test that drives a module alone calls it). GetInstance is the accessor the
// modules use: it hands out the registered instance and never creates one, so a module reached before the
// module centre made it, or after it was destroyed, is a null pointer (and a log line), not a silent second
// module that missed InitModule.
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
    static T* GetInstance()
    {
        if (!s_pInstance)
            ReportMissing();
        return s_pInstance;
    }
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
    static void ReportMissing()
    {
        qWarning("%s::GetInstance: the module does not exist (not created yet, or already destroyed).",
                 T::staticMetaObject.className());
    }

    static inline T* s_pInstance = nullptr;
};
