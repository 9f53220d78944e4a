<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>会议中，无法登录</translation>
    </message>
    <message>
        <source>Get SMS Code</source>
        <extracomment>Button beside the mobile number that sends a verification code by SMS.</extracomment>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>Stay Signed In</source>
        <extracomment>Check box under the login form: sign in automatically at the next start.</extracomment>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>I agree to the</source>
        <extracomment>Footer of the home window, followed by the links &quot;User Agreement&quot;, &quot;and&quot;, &quot;Privacy Policy&quot;.</extracomment>
        <translation>我已阅读并同意</translation>
    </message>
    <message>
        <source>SMS Code</source>
        <translation>短信验证码</translation>
    </message>
    <message>
        <source>password fomrat first</source>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <translation>长度为 8 至 64 个字符</translation>
    </message>
    <message>
        <source>password fomrat second</source>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <translation>不能全为数字、全为字母或全为符号</translation>
    </message>
    <message>
        <source>password fomrat third</source>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <translation>只能包含字母、数字和符号 ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <source>verify code will send to</source>
        <extracomment>Followed by a blank, the calling code with &quot;+&quot;, a blank and the partly hidden mobile number.</extracomment>
        <translation>验证码将发送至</translation>
    </message>
    <message>
        <source>verify code will send to account mobile</source>
        <extracomment>Where the SMS goes when the account&apos;s mobile number is not known here.</extracomment>
        <translation>验证码将发送至该账号绑定的手机号</translation>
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
        <source>Cloud acceleration address</source>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <translation>云加速地址</translation>
    </message>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>该链接指向的服务器不受信任，已忽略。</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation>秒</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation>分钟</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation>小时</translation>
    </message>
    <message>
        <source>set password success</source>
        <translation>密码设置成功</translation>
    </message>
    <message>
        <source>please finish safe verify</source>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <translation>请完成安全验证</translation>
    </message>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>账号信息已更新，请重新登录</translation>
    </message>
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
        <extracomment>Toast when a second-factor code could not be sent; a code in parentheses may follow.</extracomment>
        <translation>获取验证码失败</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>不同意并退出</translation>
    </message>
    <message>
        <source>privacy policy and user agreement start tip</source>
        <translation>使用本服务前，请仔细阅读并同意</translation>
    </message>
    <message>
        <source>privacy policy and user agreement end tip</source>
        <translation>。其中说明了我们如何收集、使用和保护您的个人信息。</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed start tip</source>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <translation>我们更新了</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed end tip</source>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <translation>，请仔细阅读并同意后继续使用本服务。</translation>
    </message>
    <message>
        <source>By Email</source>
        <extracomment>Title of the e-mail login page.</extracomment>
        <translation>邮箱登录</translation>
    </message>
    <message>
        <source>By Mobile</source>
        <extracomment>Title of the mobile-number login page.</extracomment>
        <translation>手机号登录</translation>
    </message>
    <message>
        <source>Domain Name</source>
        <extracomment>Placeholder of the enterprise domain field; the party domain follows it.</extracomment>
        <translation>企业域名</translation>
    </message>
    <message>
        <source>Enterprise Account</source>
        <extracomment>Placeholder of the enterprise account field.
----------
Caption of the login-way button for enterprise accounts.</extracomment>
        <translation>企业账号</translation>
    </message>
    <message>
        <source>Enterprise Sign In </source>
        <extracomment>Title of the enterprise login page.</extracomment>
        <translation>企业登录</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <extracomment>Link inside the password field.</extracomment>
        <translation>忘记密码？</translation>
    </message>
    <message>
        <source>Remembered sign-in is for another calling code</source>
        <extracomment>Toast when a remembered phone sign-in no longer fits the chosen calling code.</extracomment>
        <translation>记住的登录信息属于其他国家或地区区号，请输入密码后登录。</translation>
    </message>
    <message>
        <source>Login Authentication</source>
        <extracomment>Title of the second-factor page.</extracomment>
        <translation>登录验证</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Placeholder of the mobile number field.</extracomment>
        <translation>手机号</translation>
    </message>
    <message>
        <source>Please enter %1&apos;s password</source>
        <extracomment>Second factor by password; %1 is the account.</extracomment>
        <translation>请输入 %1 的密码</translation>
    </message>
    <message>
        <source>Please enter enterprise account and password</source>
        <extracomment>Hint on the enterprise account page.</extracomment>
        <translation>请输入企业账号和密码</translation>
    </message>
    <message>
        <source>Please use WeChat to scan the QR code to log in</source>
        <extracomment>Title above the QR code.</extracomment>
        <translation>请使用微信扫描二维码登录</translation>
    </message>
    <message>
        <source>Refresh QR code</source>
        <extracomment>Overlay on an expired QR code.</extracomment>
        <translation>刷新二维码</translation>
    </message>
    <message>
        <source>Scan code successfully</source>
        <extracomment>Overlay after the phone scanned the code.</extracomment>
        <translation>扫码成功</translation>
    </message>
    <message>
        <source>Select enterprise</source>
        <extracomment>Title of the enterprise selection page.</extracomment>
        <translation>请选择要登录的企业</translation>
    </message>
    <message>
        <source>Verification code</source>
        <extracomment>Tab: sign in with an SMS code.</extracomment>
        <translation>验证码登录</translation>
    </message>
    <message>
        <source>bind account</source>
        <extracomment>Title of the WeChat binding page.</extracomment>
        <translation>绑定手机号</translation>
    </message>
    <message>
        <source>bind and login</source>
        <extracomment>Button of the binding page.</extracomment>
        <translation>绑定并登录</translation>
    </message>
    <message>
        <source>confirm login in wechat</source>
        <extracomment>Overlay after a scan.</extracomment>
        <translation>请在微信中确认登录</translation>
    </message>
    <message>
        <source>default log in this enterpise</source>
        <extracomment>Check box on the enterprise selection page.</extracomment>
        <translation>默认登录此企业</translation>
    </message>
    <message>
        <source>dont konw enterprise domain</source>
        <extracomment>Switches the enterprise page to e-mail mode.</extracomment>
        <translation>不知道企业域名？使用企业邮箱</translation>
    </message>
    <message>
        <source>enterprise mailbox</source>
        <extracomment>Placeholder in e-mail mode of the enterprise page.</extracomment>
        <translation>企业邮箱</translation>
    </message>
    <message>
        <source>get domain tip</source>
        <extracomment>Hint of the enterprise page, domain mode.</extracomment>
        <translation>请输入企业域名</translation>
    </message>
    <message>
        <source>get email suffix tip</source>
        <extracomment>Hint of the enterprise page, e-mail mode.</extracomment>
        <translation>请输入企业邮箱地址</translation>
    </message>
    <message>
        <source>i konw enterprise domain</source>
        <extracomment>Switches the enterprise page back to domain mode.</extracomment>
        <translation>使用企业域名登录</translation>
    </message>
    <message>
        <source>last login</source>
        <extracomment>Badge of the enterprise signed in to last time.</extracomment>
        <translation>上次登录</translation>
    </message>
    <message>
        <source>new enterprise</source>
        <extracomment>Badge of an enterprise never signed in to.</extracomment>
        <translation>新企业</translation>
    </message>
    <message>
        <source>new user register</source>
        <extracomment>Link to the registration page.</extracomment>
        <translation>注册</translation>
    </message>
    <message>
        <source>password</source>
        <extracomment>Tab: sign in with a password.</extracomment>
        <translation>密码登录</translation>
    </message>
    <message>
        <source>phone will auto register</source>
        <extracomment>Note under the SMS code sign-in.</extracomment>
        <translation>未注册的手机号将自动注册</translation>
    </message>
    <message>
        <source>before login share screen</source>
        <extracomment>Bottom row of the home window: share a screen without signing in.</extracomment>
        <translation>共享屏幕</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tool tip of the title bar button that opens the menu.</extracomment>
        <translation>更多</translation>
    </message>
    <message>
        <source>Switch environment</source>
        <extracomment>Menu entry of test builds: choose the sign-in service.</extracomment>
        <translation>切换环境</translation>
    </message>
    <message>
        <source>Production environment</source>
        <extracomment>Sub-menu entry: the production sign-in service.</extracomment>
        <translation>生产环境</translation>
    </message>
    <message>
        <source>Preproduction environment</source>
        <extracomment>Sub-menu entry: the pre-production sign-in service.</extracomment>
        <translation>预发布环境</translation>
    </message>
    <message>
        <source>Others</source>
        <extracomment>Divider above the buttons of the other ways to sign in.</extracomment>
        <translation>其他登录方式</translation>
    </message>
    <message>
        <source>wechat</source>
        <extracomment>Caption of the login-way button for signing in by scanning a QR code.</extracomment>
        <translation>扫码登录</translation>
    </message>
    <message>
        <source>email box</source>
        <extracomment>Caption of the login-way button for e-mail sign-in.</extracomment>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Country or region code</source>
        <extracomment>Tool tip and screen-reader name of the calling-code box before the mobile number.</extracomment>
        <translation>国家/地区代码</translation>
    </message>
    <message>
        <source>A sign-in is in progress, the link was not used and no longer works</source>
        <translation>正在登录中，该链接未被使用且已失效，请重新获取链接。</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <translation>云加速地址无效</translation>
    </message>
    <message>
        <source>Address holds a user name or password</source>
        <translation>地址中不能包含用户名或密码；请只输入主机和端口。</translation>
    </message>
    <message>
        <source>The code will be sent to the mobile number %1</source>
        <extracomment>Second factor by SMS; %1 is the calling code and the partly hidden mobile number.</extracomment>
        <translation>验证码将发送至手机号 %1</translation>
    </message>
    <message>
        <source>The code will be sent to the e-mail address %1</source>
        <extracomment>Second factor by e-mail; %1 is the partly hidden address.</extracomment>
        <translation>验证码将发送至邮箱 %1</translation>
    </message>
    <message>
        <source>The code will be sent to %1</source>
        <extracomment>Second factor of another kind; %1 is where the code goes.</extracomment>
        <translation>验证码将发送至 %1</translation>
    </message>
</context>
<context>
    <name>common</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>And</source>
        <translation>和</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Offline Notification</source>
        <translation>下线通知</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>Proxy Server Address</source>
        <translation>代理服务器地址</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>用户协议</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>云账号</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>视频客服</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机号</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>有效期至 %1</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>短号</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>创建企业</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>企业</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>编辑资料</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>无企业</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>付费版</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>免费版</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>大型会议，最多 %1 方，</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>网络研讨会，最多 %1 方，</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>不限时长</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>最多 %1 人参会。</translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>最多 %1 人参会，单场会议最长 %2 分钟</translation>
    </message>
    <message>
        <source>Personal Information</source>
        <extracomment>Entry of the settings window&apos;s side list.</extracomment>
        <translation>个人信息</translation>
    </message>
</context>
<context>
    <name>ui_base</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>同意</translation>
    </message>
    <message>
        <source>Go to set</source>
        <translation>去设置</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>重新发送</translation>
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
        <source>Clear all history</source>
        <translation>清空历史记录</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>会议号</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>编辑头像</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>验证码错误</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
</context>
</TS>
