<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <source>please finish safe verify</source>
        <translation>Complete the Security Check</translation>
    </message>
</context>
</TS>
