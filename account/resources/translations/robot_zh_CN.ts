<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <source>please finish safe verify</source>
        <translation>请完成安全验证</translation>
    </message>
</context>
</TS>
