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
        <source>Clear all history</source>
        <translation>清空历史记录</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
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
        <source>Edit avatar</source>
        <translation>编辑头像</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>会议号</translation>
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
        <source>View details</source>
        <extracomment>Link of a notice banner that opens the full notice.</extracomment>
        <translation>查看详情</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>验证码错误</translation>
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
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>And</source>
        <translation>和</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>云账号</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>创建企业</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>编辑资料</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>企业</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>免费版</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>大型会议%1</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>已授权</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机号</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>无企业</translation>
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
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>短号</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>不限时长</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>最多%1方，</translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>最多%1方，单场会议最长%2分钟</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>用户协议</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>有效期至%1</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>视频客服</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>网络研讨会%1</translation>
    </message>
</context>
</TS>
