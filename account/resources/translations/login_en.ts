<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>seconds</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> seconds</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> minutes</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> hours</translation>
    </message>
    <message>
        <source>set password success</source>
        <translation>Your password has been set.</translation>
    </message>
</context>
</TS>
