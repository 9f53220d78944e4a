#pragma once

#include "zv_browser/ZvBrowserGlobal.h"

#include <QString>
#include <QUrl>

#include <string>

// The rules the browser view applies to what crosses between the client and a page, kept free of the web
// engine so that they can be checked alone: which addresses may be loaded, which page counts as the one the
// client loaded, and which page messages are taken.
class ZVBROWSERBASE_EXPORT PageOrigin
{
public:
    // Largest page message taken; anything longer is no message of ours.
    static constexpr int kMaxMessageLength = 64 * 1024;
    // Scheme of the pages that ship inside the client.
    static const char* const kLocalScheme;

    // The address to load for an 8-bit URL text, or an invalid URL when it is malformed, has no host or
    // is of a scheme other than http, https and the local pages' scheme.
    static QUrl LoadableUrl(const std::string& url);
    // Same scheme, host and port (default ports filled in); never true for an invalid URL or one without host.
    static bool SameOrigin(const QUrl& first, const QUrl& second);
    // Whether a message posted by the page at `current` reaches the client while `loaded` is the page loaded.
    static bool AcceptsMessage(const QUrl& loaded, const QUrl& current, const QString& text);
    // "scheme://host:port" for log lines: no path, query, fragment or user info.
    static QString OriginText(const QUrl& url);
};
