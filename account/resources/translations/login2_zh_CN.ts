<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>该链接指向的服务器不受信任，已忽略。</translation>
    </message>
</context>
</TS>
