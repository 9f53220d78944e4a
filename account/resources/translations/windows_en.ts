<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>set user name tip</source>
        <translation>Set a user name so that other participants know who you are.</translation>
    </message>
    <message>
        <source>set password</source>
        <translation>Set Password</translation>
    </message>
    <message>
        <source>enterprise need password</source>
        <translation>Your enterprise requires a password for this account. Set one to continue.</translation>
    </message>
    <message>
        <source>login need password</source>
        <translation>A password must be set for this account before you can sign in with it.</translation>
    </message>
    <message>
        <source>Go to registration</source>
        <translation>Sign Up</translation>
    </message>
    <message>
        <source>Signin Failed</source>
        <translation>Sign-in failed</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>Disagree and Exit</translation>
    </message>
    <message>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <source>privacy policy and user agreement start tip</source>
        <translation>Before you use the service, please read and agree to the</translation>
    </message>
    <message>
        <extracomment>Follows the link to the privacy policy directly, without a blank.</extracomment>
        <source>privacy policy and user agreement end tip</source>
        <translation>. They explain how your personal information is collected, used and protected.</translation>
    </message>
    <message>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <source>privacy policy and user agreement changed start tip</source>
        <translation>We have updated the</translation>
    </message>
    <message>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <source>privacy policy and user agreement changed end tip</source>
        <translation>. Please read them carefully and agree to keep using the service.</translation>
    </message>
</context>
</TS>
