<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>You are in a meeting and cannot sign in now.</translation>
    </message>
</context>
</TS>
