<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>Get SMS Code</source>
        <extracomment>Button beside the mobile number that sends a verification code by SMS.</extracomment>
        <translation>Get SMS Code</translation>
    </message>
    <message>
        <source>Stay Signed In</source>
        <extracomment>Check box under the login form: sign in automatically at the next start.</extracomment>
        <translation>Stay Signed In</translation>
    </message>
    <message>
        <source>I agree to the</source>
        <extracomment>Footer of the home window, followed by the links "User Agreement", "and", "Privacy Policy".</extracomment>
        <translation>I agree to the</translation>
    </message>
</context>
</TS>
