<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <source>Signing In</source>
        <translation>正在登录</translation>
    </message>
    <message>
        <source>Set Username</source>
        <translation>设置用户名</translation>
    </message>
    <message>
        <source>set user name tip</source>
        <translation>设置用户名，方便会议中的其他人认出您。</translation>
    </message>
    <message>
        <source>set password</source>
        <translation>设置密码</translation>
    </message>
    <message>
        <source>enterprise need password</source>
        <translation>您所在的企业要求该账号设置密码，请先设置密码。</translation>
    </message>
    <message>
        <source>login need password</source>
        <translation>该账号需要先设置密码才能登录。</translation>
    </message>
    <message>
        <source>Go to registration</source>
        <translation>去注册</translation>
    </message>
    <message>
        <source>Signin Failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Failed to get verification code</source>
        <translation>获取验证码失败</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>不同意并退出</translation>
    </message>
    <message>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <source>privacy policy and user agreement start tip</source>
        <translation>使用本服务前，请仔细阅读并同意</translation>
    </message>
    <message>
        <extracomment>Follows the link to the privacy policy directly, without a blank.</extracomment>
        <source>privacy policy and user agreement end tip</source>
        <translation>。其中说明了我们如何收集、使用和保护您的个人信息。</translation>
    </message>
    <message>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <source>privacy policy and user agreement changed start tip</source>
        <translation>我们更新了</translation>
    </message>
    <message>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <source>privacy policy and user agreement changed end tip</source>
        <translation>，请仔细阅读并同意后继续使用本服务。</translation>
    </message>
</context>
</TS>
