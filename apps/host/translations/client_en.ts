<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>client</name>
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
        <source>No plugin is loaded</source>
        <translation>No plugin is loaded</translation>
    </message>
    <message>
        <source>Plugin %1, from %2</source>
        <translation>Plugin %1, from %2</translation>
    </message>
    <message>
        <source>Its logic modules, in the order they were created:</source>
        <translation>Its logic modules, in the order they were created:</translation>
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
        <source>Local service</source>
        <translation>Local service</translation>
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
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About Corvane</source>
        <translation>About Corvane</translation>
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
</context>
</TS>
