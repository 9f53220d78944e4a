#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Scheme links, from whatever way they reach the client: the command line, a later start through the
// hand-over socket, or the field of the sign-on window. All take the same road, so all get the same
// checks: only "corvane:" links pass here, and the plugin then accepts only servers it trusts.
class SchemeLinks
{
public:
    // "corvane://<server>/<action>?..." (the server is where the link's nonce or ticket is valid); the
    // short form "corvane://<action>?..." names only the action.
    static QStringList Actions(const QUrl& url);
    // False (logged) when the link is not one of ours or no plugin is there to take it.
    static bool Deliver(const QUrl& url, const QString& source);

    // Whether the desktop hands "corvane:" links to a registered handler ("xdg-mime query default"),
    // answered within two seconds. Replaceable for tests; an empty function restores the real check.
    static bool HandlerRegistered();
    static void SetHandlerCheck(std::function<bool()> check);
};
