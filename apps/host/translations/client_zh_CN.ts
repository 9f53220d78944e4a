<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>client</name>
    <message>
        <source>The proxy holds from the next sign-in on.</source>
        <translation>代理从下次登录起生效。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>不使用代理</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Name or address</source>
        <translation>名称或地址</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>1 to 65535</source>
        <translation>1 到 65535</translation>
    </message>
    <message>
        <source>User (optional)</source>
        <translation>用户名（可选）</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>密码（可选）</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>已保存。</translation>
    </message>
    <message>
        <source>The proxy could not be saved.</source>
        <translation>无法保存代理设置。</translation>
    </message>
    <message>
        <source>Enter the proxy host.</source>
        <translation>请输入代理主机。</translation>
    </message>
    <message>
        <source>The proxy host is not a valid name or address.</source>
        <translation>代理主机不是有效的名称或地址。</translation>
    </message>
    <message>
        <source>Enter the proxy port.</source>
        <translation>请输入代理端口。</translation>
    </message>
    <message>
        <source>Enter the user and password in their own fields, not in the host.</source>
        <translation>请在各自的输入框中填写用户名和密码，不要写在主机中。</translation>
    </message>
    <message>
        <source>Enter the host without http:// or socks5:// in front.</source>
        <translation>请输入主机，不要在前面加 http:// 或 socks5://。</translation>
    </message>
    <message>
        <source>Enter the port in its own field.</source>
        <translation>请在端口输入框中单独填写端口。</translation>
    </message>
    <message>
        <source>The port is a number from 1 to 65535.</source>
        <translation>端口应为 1 到 65535 之间的数字。</translation>
    </message>
    <message>
        <source>Choose the kind of proxy.</source>
        <translation>请选择代理类型。</translation>
    </message>
    <message>
        <source>Continue signing in in your browser</source>
        <translation>请在浏览器中继续登录</translation>
    </message>
    <message>
        <source>This desktop does not bring corvane links back to the client. Open the sign-on page below in a browser; when it shows the link back, paste it here.</source>
        <translation>此桌面不会把 corvane 链接交回客户端。请在浏览器中打开下面的登录页面；页面显示返回链接后，将其粘贴到这里。</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Link from the sign-on page</source>
        <translation>登录页面给出的链接</translation>
    </message>
    <message>
        <source>Paste the corvane:// link here</source>
        <translation>在此粘贴 corvane:// 链接</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>This is not a corvane link.</source>
        <translation>这不是 corvane 链接。</translation>
    </message>
    <message>
        <source>Single sign-on</source>
        <translation>单点登录</translation>
    </message>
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
    <message>
        <source>Saved sign-ins could not be read; they are kept until the key that opens them is back.</source>
        <translation>无法读取已保存的登录信息；这些信息会一直保留，直到能打开它们的密钥恢复。</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>The look changes at once.</source>
        <translation>外观会立即更改。</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>跟随桌面</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Developer tools</source>
        <translation>开发者工具</translation>
    </message>
    <message>
        <source>Controls of the built-in account service, for trying the client out. They play what a server would do.</source>
        <translation>内置账号服务的控制项，用于试用客户端，模拟服务器会做的操作。</translation>
    </message>
    <message>
        <source>Libraries and licenses</source>
        <translation>所用库及其许可证</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>数据文件夹</translation>
    </message>
    <message>
        <source>Not chosen yet</source>
        <translation>尚未选择</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>报告问题</translation>
    </message>
    <message>
        <source>Tell us what happened through the feedback form in the sign-in window&apos;s menu, and attach the log file:</source>
        <translation>请通过登录窗口菜单中的“意见反馈”告诉我们发生了什么，并附上日志文件：</translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation>公有领域</translation>
    </message>
</context>
</TS>
