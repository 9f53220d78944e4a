<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>账号信息已更新，请重新登录</translation>
    </message>
    <message>
        <source>A sign-in is in progress, try the link again afterwards</source>
        <extracomment>Toast when a meeting link that signs in arrives while another sign-in runs.</extracomment>
        <translation>正在登录中，请在登录结束后重新打开链接</translation>
    </message>
</context>
</TS>
