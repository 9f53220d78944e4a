<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>SMS Code</source>
        <translation>SMS code</translation>
    </message>
    <message>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <source>password fomrat first</source>
        <translation>8 to 64 characters</translation>
    </message>
    <message>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <source>password fomrat second</source>
        <translation>Not only digits, only letters or only symbols</translation>
    </message>
    <message>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <source>password fomrat third</source>
        <translation>Only letters, digits and the symbols ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <extracomment>Followed by a blank, the calling code with "+", a blank and the partly hidden mobile number.</extracomment>
        <source>verify code will send to</source>
        <translation>The verification code will be sent to</translation>
    </message>
    <message>
        <source>Cloud acceleration settings</source>
        <translation>Cloud Acceleration Settings</translation>
    </message>
    <message>
        <source>Turn on cloud acceleration</source>
        <translation>Turn on cloud acceleration</translation>
    </message>
    <message>
        <source>Please enter enterprise domain name</source>
        <translation>Enter the enterprise domain name</translation>
    </message>
    <message>
        <source>Enterprise domain name cannot be empty</source>
        <translation>The enterprise domain name cannot be empty</translation>
    </message>
    <message>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <source>Cloud acceleration address</source>
        <translation>Cloud Acceleration Address</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <extracomment>Toast when the acceleration server typed cannot be read as an address; nothing is saved.</extracomment>
        <translation>The cloud acceleration address is not valid</translation>
    </message>
</context>
</TS>
