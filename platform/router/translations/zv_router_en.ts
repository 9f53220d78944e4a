<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>zv_router</name>
    <message>
        <source>This page is unavailable</source>
        <translation>This page is unavailable</translation>
    </message>
    <message>
        <source>Sharing screen</source>
        <translation>Sharing screen</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>You are sharing your screen</translation>
    </message>
    <message>
        <source>You are in the meeting</source>
        <translation>You are in the meeting</translation>
    </message>
    <message>
        <source>Meeting number %1</source>
        <translation>Meeting number %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation>Share screen</translation>
    </message>
    <message>
        <source>Enter the meeting number to share your screen in</source>
        <translation>Enter the meeting number to share your screen in</translation>
    </message>
    <message>
        <source>Enter the meeting number</source>
        <translation>Enter the meeting number</translation>
    </message>
    <message>
        <source>Meeting number</source>
        <translation>Meeting number</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Password (optional)</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Your feedback could not be saved, please try again</source>
        <translation>Your feedback could not be saved, please try again</translation>
    </message>
    <message>
        <source>Thank you for your feedback</source>
        <translation>Thank you for your feedback</translation>
    </message>
    <message>
        <source>Tell us what happened or what you would like</source>
        <translation>Tell us what happened or what you would like</translation>
    </message>
    <message>
        <source>Describe the problem or idea</source>
        <translation>Describe the problem or idea</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
</context>
</TS>
