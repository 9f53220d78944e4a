#pragma once

// The world outside the plugin, fresh for each case: a temporary data root, empty configuration, fresh
// router stand-ins, the default network check and a new scripted SDK installed as the backend.

#include "vorn/ScriptedBackend.h"

#include <QScopedPointer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class ScriptedWorld
{
public:
    ScriptedWorld();
    ~ScriptedWorld();

    void SetUp();
    void TearDown();

    vorn::ScriptedBackend& Sdk() const { return *m_backend; }
    QString DataDir() const { return m_dir ? m_dir->path() : QString(); }

    // Waits until the SDK has seen `count` calls of `op`.
    void WaitForCalls(const QString& op, int count) const;

private:
    std::shared_ptr<vorn::ScriptedBackend> m_backend;
    QScopedPointer<QTemporaryDir> m_dir;
};

} // namespace testsupport
