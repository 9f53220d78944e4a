#pragma once

#include <QObject>

// Base of every logic module the host's module centre creates. Modules are process-wide singletons that
// live on the GUI thread; InitModule runs after every module of the plugin exists, UninitModule before any
// is destroyed.
class CUILogicModuleBase : public QObject
{
    Q_OBJECT
public:
    explicit CUILogicModuleBase(QObject* parent = nullptr) : QObject(parent) {}
    ~CUILogicModuleBase() override = default;

    virtual void InitModule() {}
    virtual void UninitModule() {}
};
