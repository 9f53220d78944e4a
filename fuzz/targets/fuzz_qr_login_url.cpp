// The sign-in address the scan service hands out for the QR code: checked, masked for the log and, when
// shown, encoded.
#include "FuzzSupport.h"

#include "login/QrLoginUrl.h"
#include "ui_base/qrcode/QRCodeRenderer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(InputBytes(data, size));
    QString url;
    const QrLoginUrl::Status status = QrLoginUrl::Check(text, &url);
    QrLoginUrl::LogText(text);
    // Every address that passes the check fits a QR code.
    if (status == QrLoginUrl::Ok && QRCodeRenderer::ModuleCount(url) == 0)
        __builtin_trap();
    return 0;
}
