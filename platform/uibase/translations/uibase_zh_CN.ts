<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ui_base</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>隐藏密码</translation>
    </message>
    <message>
        <source>No enterprise was found for this name, please check it and try again</source>
        <translation>未找到该名称对应的企业，请检查后重试</translation>
    </message>
    <message>
        <source>This Account does not exist</source>
        <translation>该账号不存在</translation>
    </message>
    <message>
        <source>Unable to connect to the server, check the server configuration or try again later</source>
        <translation>无法连接服务器，请检查服务器配置或稍后重试</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation>账号或密码错误</translation>
    </message>
    <message>
        <source>The saved password has expired, please enter your password again</source>
        <translation>保存的密码已失效，请重新输入密码</translation>
    </message>
    <message>
        <source>Your account information has changed, please sign in again</source>
        <translation>您的账号信息已变更，请重新登录</translation>
    </message>
    <message>
        <source>Too many failed attempts, please try again in %1</source>
        <translation>尝试次数过多，请%1后重试</translation>
    </message>
    <message>
        <source>A password must be set for this account</source>
        <translation>该账号需要先设置密码</translation>
    </message>
    <message>
        <source>Please read and agree to the privacy policy and user agreement first</source>
        <translation>请先阅读并同意隐私政策和用户协议</translation>
    </message>
    <message>
        <source>You have been signed out</source>
        <translation>您已退出登录</translation>
    </message>
    <message>
        <source>You have been signed out because this account signed in on another device</source>
        <translation>此账号已在其他设备登录，您已退出登录</translation>
    </message>
    <message>
        <source>This account is unavailable, please contact your administrator</source>
        <translation>该账号不可用，请联系管理员</translation>
    </message>
    <message>
        <source>You have been signed out because the account was not used for a long time</source>
        <translation>由于长时间未使用，您已退出登录</translation>
    </message>
    <message>
        <source>Please enter a valid email address</source>
        <translation>请输入正确的邮箱地址</translation>
    </message>
    <message>
        <source>You are in a meeting, please try again after the meeting</source>
        <translation>您正在会议中，请会后再试</translation>
    </message>
    <message>
        <source>No meeting server is configured</source>
        <translation>未配置会议服务器</translation>
    </message>
    <message>
        <source>Please enter a valid mobile number</source>
        <translation>请输入正确的手机号</translation>
    </message>
    <message>
        <source>This page is unavailable, please try again later</source>
        <translation>该页面暂不可用，请稍后重试</translation>
    </message>
    <message>
        <source>Network error, please check the network and try again</source>
        <translation>网络异常，请检查网络后重试</translation>
    </message>
    <message>
        <source>The request timed out, please try again</source>
        <translation>请求超时，请重试</translation>
    </message>
    <message>
        <source>The service is busy, please try again later</source>
        <translation>服务繁忙，请稍后重试</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>Show the list</source>
        <translation>展开列表</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>查看详情</translation>
    </message>
    <message>
        <source>Close notice</source>
        <translation>关闭通知</translation>
    </message>
</context>
</TS>
