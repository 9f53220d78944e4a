#pragma once

#include <QString>

// Small services of the host process.

// The client's data root (configuration, stores, logs, per-user folders).
QString GetRootPath();
void SetRootPath(const QString& path);

// Whether this is a test build: test builds offer the service-environment menu. Read from "host.test_version".
bool IsTestVersion();
// Configured meeting-server host ("host.zms_host") and default cloud account server ("host.cloud_host").
QString mod_ZMSHost();
QString mod_CloudHost();

// Encrypts a text for storage in the configuration ("enc1:" + base64 of nonce, ciphertext and tag,
// AES-256-GCM). The key is random per installation and kept in "<data root>/.keys/config.key" (owner-only).
// An empty input gives an empty output; on any failure (the cipher module beside the library missing among
// them) the result is empty, never the clear text.
QString toEncrypt(const QString& plain);
// Reverse of toEncrypt; empty on a foreign key, a damaged text or a text not produced by toEncrypt.
QString fromEncrypt(const QString& cipher);

bool IsEmail(const QString& text);

// Placeholder shown in place of an empty value ("--"); other texts come back unchanged.
QString DecorateIfEmpty(const QString& text);
// Meeting numbers as people read them: the first three digits, the next four, then the rest
// ("8001234567" -> "800 1234 567"). Texts that are not all digits come back unchanged.
QString DynamicSeparateNumAs3_4_N(const QString& number);
// Local time (daylight saving applied) of a moment given in seconds since 1970.
class QDateTime;
QDateTime GetLocateTimeDST(qint64 nSecondsSinceEpoch);
