<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>会议中，无法登录</translation>
    </message>
</context>
</TS>
