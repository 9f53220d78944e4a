<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <source>SMS Code</source>
        <translation>短信验证码</translation>
    </message>
    <message>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <source>password fomrat first</source>
        <translation>长度为 8 至 64 个字符</translation>
    </message>
    <message>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <source>password fomrat second</source>
        <translation>不能全为数字、全为字母或全为符号</translation>
    </message>
    <message>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <source>password fomrat third</source>
        <translation>只能包含字母、数字和符号 ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <extracomment>Followed by a blank, the calling code with "+", a blank and the partly hidden mobile number.</extracomment>
        <source>verify code will send to</source>
        <translation>验证码将发送至</translation>
    </message>
    <message>
        <source>Cloud acceleration settings</source>
        <translation>云加速设置</translation>
    </message>
    <message>
        <source>Turn on cloud acceleration</source>
        <translation>开启云加速</translation>
    </message>
    <message>
        <source>Please enter enterprise domain name</source>
        <translation>请输入企业域名</translation>
    </message>
    <message>
        <source>Enterprise domain name cannot be empty</source>
        <translation>企业域名不能为空</translation>
    </message>
    <message>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <source>Cloud acceleration address</source>
        <translation>云加速地址</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <extracomment>Toast when the acceleration server typed cannot be read as an address; nothing is saved.</extracomment>
        <translation>云加速地址无效</translation>
    </message>
</context>
</TS>
