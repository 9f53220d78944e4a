<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>zv_router</name>
    <message>
        <source>This page is unavailable</source>
        <translation>此页面暂不可用</translation>
    </message>
    <message>
        <source>Sharing screen</source>
        <translation>共享屏幕</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>会议</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>您正在共享屏幕</translation>
    </message>
    <message>
        <source>You are in the meeting</source>
        <translation>您正在会议中</translation>
    </message>
    <message>
        <source>Meeting number %1</source>
        <translation>会议号 %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>离开会议</translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation>共享屏幕</translation>
    </message>
    <message>
        <source>Enter the meeting number to share your screen in</source>
        <translation>输入要共享屏幕的会议号</translation>
    </message>
    <message>
        <source>Enter the meeting number</source>
        <translation>输入会议号</translation>
    </message>
    <message>
        <source>Meeting number</source>
        <translation>会议号</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>密码（选填）</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共享</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Your feedback could not be saved, please try again</source>
        <translation>反馈保存失败，请重试</translation>
    </message>
    <message>
        <source>Thank you for your feedback</source>
        <translation>感谢您的反馈</translation>
    </message>
    <message>
        <source>Tell us what happened or what you would like</source>
        <translation>告诉我们遇到的问题或您的建议</translation>
    </message>
    <message>
        <source>Describe the problem or idea</source>
        <translation>描述问题或想法</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
</context>
</TS>
