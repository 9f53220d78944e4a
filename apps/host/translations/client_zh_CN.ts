<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>client</name>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>The client connects directly, without a proxy.</source>
        <translation>客户端直接连接网络，不使用代理。</translation>
    </message>
    <message>
        <source>Switch enterprise</source>
        <translation>切换企业</translation>
    </message>
    <message>
        <source>Personal account</source>
        <translation>个人账号</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>No plugin is loaded</source>
        <translation>未加载插件</translation>
    </message>
    <message>
        <source>Plugin %1, from %2</source>
        <translation>插件 %1，来自 %2</translation>
    </message>
    <message>
        <source>Its logic modules, in the order they were created:</source>
        <translation>逻辑模块（按创建顺序）：</translation>
    </message>
    <message>
        <source>Nonce link</source>
        <translation>一次性入会链接</translation>
    </message>
    <message>
        <source>Meeting number:</source>
        <translation>会议号：</translation>
    </message>
    <message>
        <source>Kick offline</source>
        <translation>强制下线</translation>
    </message>
    <message>
        <source>Result code of the forced logout:</source>
        <translation>强制下线的结果码：</translation>
    </message>
    <message>
        <source>Local service</source>
        <translation>本地服务</translation>
    </message>
    <message>
        <source>Kick this session offline...</source>
        <translation>强制本会话下线...</translation>
    </message>
    <message>
        <source>Change the privacy policy</source>
        <translation>更改隐私政策</translation>
    </message>
    <message>
        <source>Fail the next relogin</source>
        <translation>让下次重新登录失败</translation>
    </message>
    <message>
        <source>Change the user information</source>
        <translation>更改用户信息</translation>
    </message>
    <message>
        <source>Open a nonce join link...</source>
        <translation>打开一次性入会链接...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>About Corvane</source>
        <translation>关于 Corvane</translation>
    </message>
    <message>
        <source>The account plugin could not be loaded: %1</source>
        <translation>无法加载账号插件：%1</translation>
    </message>
    <message>
        <source>Loading the account plugin...</source>
        <translation>正在加载账号插件...</translation>
    </message>
    <message>
        <source>The sign-in window is not available.</source>
        <translation>登录窗口不可用。</translation>
    </message>
</context>
</TS>
