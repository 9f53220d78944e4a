<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>client</name>
    <message>
        <source>The proxy holds from the next sign-in on.</source>
        <translation>The proxy holds from the next sign-in on.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>No proxy</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Name or address</source>
        <translation>Name or address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>1 to 65535</source>
        <translation>1 to 65535</translation>
    </message>
    <message>
        <source>User (optional)</source>
        <translation>User (optional)</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Password (optional)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>The proxy could not be saved.</source>
        <translation>The proxy could not be saved.</translation>
    </message>
    <message>
        <source>Enter the proxy host.</source>
        <translation>Enter the proxy host.</translation>
    </message>
    <message>
        <source>The proxy host is not a valid name or address.</source>
        <translation>The proxy host is not a valid name or address.</translation>
    </message>
    <message>
        <source>Enter the proxy port.</source>
        <translation>Enter the proxy port.</translation>
    </message>
    <message>
        <source>Enter the user and password in their own fields, not in the host.</source>
        <translation>Enter the user and password in their own fields, not in the host.</translation>
    </message>
    <message>
        <source>Enter the host without http:// or socks5:// in front.</source>
        <translation>Enter the host without http:// or socks5:// in front.</translation>
    </message>
    <message>
        <source>Enter the port in its own field.</source>
        <translation>Enter the port in its own field.</translation>
    </message>
    <message>
        <source>The port is a number from 1 to 65535.</source>
        <translation>The port is a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Choose the kind of proxy.</source>
        <translation>Choose the kind of proxy.</translation>
    </message>
    <message>
        <source>Continue signing in in your browser</source>
        <translation>Continue signing in in your browser</translation>
    </message>
    <message>
        <source>This desktop does not bring corvane links back to the client. Open the sign-on page below in a browser; when it shows the link back, paste it here.</source>
        <translation>This desktop does not bring corvane links back to the client. Open the sign-on page below in a browser; when it shows the link back, paste it here.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Link from the sign-on page</source>
        <translation>Link from the sign-on page</translation>
    </message>
    <message>
        <source>Paste the corvane:// link here</source>
        <translation>Paste the corvane:// link here</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>This is not a corvane link.</source>
        <translation>This is not a corvane link.</translation>
    </message>
    <message>
        <source>Single sign-on</source>
        <translation>Single sign-on</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>The client connects directly, without a proxy.</source>
        <translation>The client connects directly, without a proxy.</translation>
    </message>
    <message>
        <source>Switch enterprise</source>
        <translation>Switch enterprise</translation>
    </message>
    <message>
        <source>Personal account</source>
        <translation>Personal account</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Nonce link</source>
        <translation>Nonce link</translation>
    </message>
    <message>
        <source>Meeting number:</source>
        <translation>Meeting number:</translation>
    </message>
    <message>
        <source>Kick offline</source>
        <translation>Kick offline</translation>
    </message>
    <message>
        <source>Result code of the forced logout:</source>
        <translation>Result code of the forced logout:</translation>
    </message>
    <message>
        <source>Kick this session offline...</source>
        <translation>Kick this session offline...</translation>
    </message>
    <message>
        <source>Change the privacy policy</source>
        <translation>Change the privacy policy</translation>
    </message>
    <message>
        <source>Fail the next relogin</source>
        <translation>Fail the next relogin</translation>
    </message>
    <message>
        <source>Change the user information</source>
        <translation>Change the user information</translation>
    </message>
    <message>
        <source>Open a nonce join link...</source>
        <translation>Open a nonce join link...</translation>
    </message>
    <message>
        <source>The account plugin could not be loaded: %1</source>
        <translation>The account plugin could not be loaded: %1</translation>
    </message>
    <message>
        <source>Loading the account plugin...</source>
        <translation>Loading the account plugin...</translation>
    </message>
    <message>
        <source>The sign-in window is not available.</source>
        <translation>The sign-in window is not available.</translation>
    </message>
    <message>
        <source>Saved sign-ins could not be read; they are kept until the key that opens them is back.</source>
        <translation>Saved sign-ins could not be read; they are kept until the key that opens them is back.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>The look changes at once.</source>
        <translation>The look changes at once.</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Follow the desktop</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Developer tools</source>
        <translation>Developer tools</translation>
    </message>
    <message>
        <source>Controls of the built-in account service, for trying the client out. They play what a server would do.</source>
        <translation>Controls of the built-in account service, for trying the client out. They play what a server would do.</translation>
    </message>
    <message>
        <source>Libraries and licenses</source>
        <translation>Libraries and licenses</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>Data folder</translation>
    </message>
    <message>
        <source>Not chosen yet</source>
        <translation>Not chosen yet</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <source>Tell us what happened through the feedback form in the sign-in window&apos;s menu, and attach the log file:</source>
        <translation>Tell us what happened through the feedback form in the sign-in window&apos;s menu, and attach the log file:</translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation>Public domain</translation>
    </message>
</context>
</TS>
