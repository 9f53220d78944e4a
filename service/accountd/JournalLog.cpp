/*
 * Routes the process's log output from four sources into one Write that prints a journald-style
 * line on stderr: the project's log wrapper, Qt's message handler, gRPC's log function and
 * protobuf's log handler. Each source maps its own levels to the syslog priorities 2, 3, 4, 6 or
 * 7, and Install registers all four hooks.
 */
#include "JournalLog.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <google/protobuf/stubs/logging.h>
#include <grpc/support/log.h>

#include <cstdio>
#include <mutex>

namespace corvane::accountd {

namespace {

// Serialises writes so that lines from different threads never interleave within one line.
std::mutex g_writing;

// The journal's priorities: 2 critical, 3 error, 4 warning, 6 informational, 7 debug.
void Write(int priority, const QString& tag, const QString& text)
{
    // For example, priority 4, tag "grpc" and text "x" give "<4> grpc: x".
    QByteArray line = QByteArray("<") + QByteArray::number(priority) + "> " + tag.toUtf8() + ": " + text.toUtf8();
    // One entry per line: a line break inside a message would start an entry without its priority.
    line.replace('\n', ' ');
    line.append('\n');
    std::lock_guard<std::mutex> lock(g_writing);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    // Flushed on every line, so each entry leaves the process as soon as it is written.
    std::fflush(stderr);
}

int PriorityOfLevel(int level)
{
    switch (level) {
    case ui_base::log::Fatal: return 2;
    case ui_base::log::Error: return 3;
    case ui_base::log::Warning: return 4;
    case ui_base::log::Info: return 6;
    // Any level not listed maps to 7.
    default: return 7;
    }
}

void QtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const int priority = type == QtFatalMsg ? 2 : type == QtCriticalMsg ? 3 : type == QtWarningMsg ? 4
        : type == QtInfoMsg                 ? 6
                                            : 7;
    // Messages without a category are tagged "qt".
    Write(priority, QString::fromLatin1(context.category ? context.category : "qt"), text);
}

void GrpcMessage(gpr_log_func_args* args)
{
    // Any severity other than error or info maps to 7.
    const int priority = args->severity == GPR_LOG_SEVERITY_ERROR ? 3 : args->severity == GPR_LOG_SEVERITY_INFO ? 6 : 7;
    Write(priority, QStringLiteral("grpc"), QString::fromUtf8(args->message));
}

// protobuf speaks up when a request carries text that is not UTF-8 (the request is then refused).
void ProtobufMessage(google::protobuf::LogLevel level, const char*, int, const std::string& message)
{
    // Error and anything above it map to 3; levels below warning map to 6.
    const int priority = level >= google::protobuf::LOGLEVEL_ERROR ? 3
        : level == google::protobuf::LOGLEVEL_WARNING              ? 4
                                                                   : 6;
    Write(priority, QStringLiteral("protobuf"), QString::fromStdString(message));
}

} // namespace

void JournalLog::Install()
{
    ui_base::log::LogWrapperManager::Instance().SetSink(
        [](int level, const QString& tag, int, const QString& line) { Write(PriorityOfLevel(level), tag, line); });
    qInstallMessageHandler(QtMessage);
    gpr_set_log_function(GrpcMessage);
    google::protobuf::SetLogHandler(ProtobufMessage);
}

} // namespace corvane::accountd
