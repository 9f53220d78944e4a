<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>This link leads to a server the client does not trust, so it was ignored.</translation>
    </message>
</context>
</TS>
