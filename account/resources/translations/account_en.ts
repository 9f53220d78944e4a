<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>You are in a meeting and cannot sign in now.</translation>
    </message>
    <message>
        <source>Get SMS Code</source>
        <extracomment>Button beside the mobile number that sends a verification code by SMS.</extracomment>
        <translation>Get SMS code</translation>
    </message>
    <message>
        <source>Stay Signed In</source>
        <extracomment>Check box under the login form: sign in automatically at the next start.</extracomment>
        <translation>Stay signed in</translation>
    </message>
    <message>
        <source>I agree to the</source>
        <extracomment>Footer of the home window, followed by the links &quot;User Agreement&quot;, &quot;and&quot;, &quot;Privacy Policy&quot;.</extracomment>
        <translation>I agree to the</translation>
    </message>
    <message>
        <source>SMS Code</source>
        <translation>SMS code</translation>
    </message>
    <message>
        <source>password fomrat first</source>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <translation>8 to 64 characters</translation>
    </message>
    <message>
        <source>password fomrat second</source>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <translation>Not only digits, only letters or only symbols</translation>
    </message>
    <message>
        <source>password fomrat third</source>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <translation>Only letters, digits and the symbols ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <source>verify code will send to</source>
        <extracomment>Followed by a blank, the calling code with &quot;+&quot;, a blank and the partly hidden mobile number.</extracomment>
        <translation>The verification code will be sent to</translation>
    </message>
    <message>
        <source>verify code will send to account mobile</source>
        <extracomment>Where the SMS goes when the account&apos;s mobile number is not known here.</extracomment>
        <translation>The verification code will be sent to the mobile number of this account</translation>
    </message>
    <message>
        <source>Cloud acceleration settings</source>
        <translation>Cloud acceleration settings</translation>
    </message>
    <message>
        <source>Turn on cloud acceleration</source>
        <translation>Turn on cloud acceleration</translation>
    </message>
    <message>
        <source>Please enter enterprise domain name</source>
        <translation>Enter the enterprise domain name</translation>
    </message>
    <message>
        <source>Enterprise domain name cannot be empty</source>
        <translation>The enterprise domain name cannot be empty</translation>
    </message>
    <message>
        <source>Cloud acceleration address</source>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <translation>Cloud acceleration address</translation>
    </message>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>This link leads to a server the client does not trust, so it was ignored.</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> seconds</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> minutes</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> hours</translation>
    </message>
    <message>
        <source>set password success</source>
        <translation>Your password has been set.</translation>
    </message>
    <message>
        <source>please finish safe verify</source>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <translation>Complete the security check</translation>
    </message>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>Your account information has been updated. Please sign in again.</translation>
    </message>
    <message>
        <source>set user name tip</source>
        <translation>Set a user name so that other participants know who you are.</translation>
    </message>
    <message>
        <source>set password</source>
        <translation>Set password</translation>
    </message>
    <message>
        <source>enterprise need password</source>
        <translation>Your enterprise requires a password for this account. Set one to continue.</translation>
    </message>
    <message>
        <source>login need password</source>
        <translation>A password must be set for this account before you can sign in with it.</translation>
    </message>
    <message>
        <source>Go to registration</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>Signin Failed</source>
        <translation>Sign-in failed</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>Disagree and exit</translation>
    </message>
    <message>
        <source>privacy policy and user agreement start tip</source>
        <translation>Before you use the service, please read and agree to the</translation>
    </message>
    <message>
        <source>privacy policy and user agreement end tip</source>
        <translation>. They explain how your personal information is collected, used and protected.</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed start tip</source>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <translation>We have updated the</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed end tip</source>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <translation>. Please read them carefully and agree to keep using the service.</translation>
    </message>
    <message>
        <source>Signing In</source>
        <translation>Signing in...</translation>
    </message>
    <message>
        <source>Set Username</source>
        <translation>Set user name</translation>
    </message>
    <message>
        <source>Failed to get verification code</source>
        <extracomment>Toast when a second-factor code could not be sent; a code in parentheses may follow.</extracomment>
        <translation>Failed to get verification code</translation>
    </message>
    <message>
        <source>By Email</source>
        <extracomment>Title of the e-mail login page.</extracomment>
        <translation>Sign in with email</translation>
    </message>
    <message>
        <source>By Mobile</source>
        <extracomment>Title of the mobile-number login page.</extracomment>
        <translation>Sign in with mobile number</translation>
    </message>
    <message>
        <source>Domain Name</source>
        <extracomment>Placeholder of the enterprise domain field; the party domain follows it.</extracomment>
        <translation>Enterprise domain</translation>
    </message>
    <message>
        <source>Enterprise Account</source>
        <extracomment>Placeholder of the enterprise account field.
----------
Caption of the login-way button for enterprise accounts.</extracomment>
        <translation>Enterprise account</translation>
    </message>
    <message>
        <source>Enterprise Sign In </source>
        <extracomment>Title of the enterprise login page.</extracomment>
        <translation>Enterprise sign-in</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <extracomment>Link inside the password field.</extracomment>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>Remembered sign-in is for another calling code</source>
        <extracomment>Toast when a remembered phone sign-in no longer fits the chosen calling code.</extracomment>
        <translation>This saved sign-in belongs to another calling code. Enter the password to sign in.</translation>
    </message>
    <message>
        <source>Login Authentication</source>
        <extracomment>Title of the second-factor page.</extracomment>
        <translation>Sign-in verification</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Placeholder of the mobile number field.</extracomment>
        <translation>Mobile number</translation>
    </message>
    <message>
        <source>Please enter %1&apos;s password</source>
        <extracomment>Second factor by password; %1 is the account.</extracomment>
        <translation>Enter the password of %1</translation>
    </message>
    <message>
        <source>Please enter enterprise account and password</source>
        <extracomment>Hint on the enterprise account page.</extracomment>
        <translation>Enter your enterprise account and password</translation>
    </message>
    <message>
        <source>Please use WeChat to scan the QR code to log in</source>
        <extracomment>Title above the QR code.</extracomment>
        <translation>Scan the QR code with WeChat to sign in</translation>
    </message>
    <message>
        <source>Refresh QR code</source>
        <extracomment>Overlay on an expired QR code.</extracomment>
        <translation>Refresh QR code</translation>
    </message>
    <message>
        <source>Scan code successfully</source>
        <extracomment>Overlay after the phone scanned the code.</extracomment>
        <translation>Scanned</translation>
    </message>
    <message>
        <source>Select enterprise</source>
        <extracomment>Title of the enterprise selection page.</extracomment>
        <translation>Choose the enterprise to sign in to</translation>
    </message>
    <message>
        <source>Verification code</source>
        <extracomment>Tab: sign in with an SMS code.</extracomment>
        <translation>SMS code</translation>
    </message>
    <message>
        <source>bind account</source>
        <extracomment>Title of the WeChat binding page.</extracomment>
        <translation>Bind a mobile number</translation>
    </message>
    <message>
        <source>bind and login</source>
        <extracomment>Button of the binding page.</extracomment>
        <translation>Bind and sign in</translation>
    </message>
    <message>
        <source>confirm login in wechat</source>
        <extracomment>Overlay after a scan.</extracomment>
        <translation>Confirm the sign-in in WeChat</translation>
    </message>
    <message>
        <source>default log in this enterpise</source>
        <extracomment>Check box on the enterprise selection page.</extracomment>
        <translation>Always sign in to this enterprise</translation>
    </message>
    <message>
        <source>dont konw enterprise domain</source>
        <extracomment>Switches the enterprise page to e-mail mode.</extracomment>
        <translation>Don&apos;t know the domain? Use your enterprise email</translation>
    </message>
    <message>
        <source>enterprise mailbox</source>
        <extracomment>Placeholder in e-mail mode of the enterprise page.</extracomment>
        <translation>Enterprise email</translation>
    </message>
    <message>
        <source>get domain tip</source>
        <extracomment>Hint of the enterprise page, domain mode.</extracomment>
        <translation>Enter your enterprise&apos;s domain name</translation>
    </message>
    <message>
        <source>get email suffix tip</source>
        <extracomment>Hint of the enterprise page, e-mail mode.</extracomment>
        <translation>Enter your enterprise email address</translation>
    </message>
    <message>
        <source>i konw enterprise domain</source>
        <extracomment>Switches the enterprise page back to domain mode.</extracomment>
        <translation>Sign in with the enterprise domain</translation>
    </message>
    <message>
        <source>last login</source>
        <extracomment>Badge of the enterprise signed in to last time.</extracomment>
        <translation>Last sign-in</translation>
    </message>
    <message>
        <source>new enterprise</source>
        <extracomment>Badge of an enterprise never signed in to.</extracomment>
        <translation>New</translation>
    </message>
    <message>
        <source>new user register</source>
        <extracomment>Link to the registration page.</extracomment>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>password</source>
        <extracomment>Tab: sign in with a password.</extracomment>
        <translation>Password</translation>
    </message>
    <message>
        <source>phone will auto register</source>
        <extracomment>Note under the SMS code sign-in.</extracomment>
        <translation>Unregistered numbers are registered automatically</translation>
    </message>
    <message>
        <source>before login share screen</source>
        <extracomment>Bottom row of the home window: share a screen without signing in.</extracomment>
        <translation>Share screen</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tool tip of the title bar button that opens the menu.</extracomment>
        <translation>More</translation>
    </message>
    <message>
        <source>Switch environment</source>
        <extracomment>Menu entry of test builds: choose the sign-in service.</extracomment>
        <translation>Switch environment</translation>
    </message>
    <message>
        <source>Production environment</source>
        <extracomment>Sub-menu entry: the production sign-in service.</extracomment>
        <translation>Production</translation>
    </message>
    <message>
        <source>Preproduction environment</source>
        <extracomment>Sub-menu entry: the pre-production sign-in service.</extracomment>
        <translation>Pre-production</translation>
    </message>
    <message>
        <source>Others</source>
        <extracomment>Divider above the buttons of the other ways to sign in.</extracomment>
        <translation>Or sign in with</translation>
    </message>
    <message>
        <source>wechat</source>
        <extracomment>Caption of the login-way button for signing in by scanning a QR code.</extracomment>
        <translation>Scan QR code</translation>
    </message>
    <message>
        <source>email box</source>
        <extracomment>Caption of the login-way button for e-mail sign-in.</extracomment>
        <translation>Email</translation>
    </message>
    <message>
        <source>Country or region code</source>
        <extracomment>Tool tip and screen-reader name of the calling-code box before the mobile number.</extracomment>
        <translation>Country or region code</translation>
    </message>
    <message>
        <source>A sign-in is in progress, the link was not used and no longer works</source>
        <translation>A sign-in is in progress. The link was not used and no longer works: ask for a new one.</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <translation>The cloud acceleration address is not valid</translation>
    </message>
    <message>
        <source>Address holds a user name or password</source>
        <translation>An address can not hold a user name or password; enter only the host and port.</translation>
    </message>
    <message>
        <source>The code will be sent to the mobile number %1</source>
        <extracomment>Second factor by SMS; %1 is the calling code and the partly hidden mobile number.</extracomment>
        <translation>The code will be sent to mobile number %1</translation>
    </message>
    <message>
        <source>The code will be sent to the e-mail address %1</source>
        <extracomment>Second factor by e-mail; %1 is the partly hidden address.</extracomment>
        <translation>The code will be sent to email address %1</translation>
    </message>
    <message>
        <source>The code will be sent to %1</source>
        <extracomment>Second factor of another kind; %1 is where the code goes.</extracomment>
        <translation>The code will be sent to %1</translation>
    </message>
</context>
<context>
    <name>common</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>And</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Offline Notification</source>
        <translation>Offline notification</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>Proxy Server Address</source>
        <translation>Proxy server address</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>User Agreement</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>Cloud account</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>Video customer service</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Help center</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>Join meeting</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>valid until %1</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>Short number</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>Create enterprise</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>Enterprise</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>Edit information</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>No enterprise</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>Licensed</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>Large meetings, up to %1,</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>Webinars, up to %1,</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>Unlimited minutes</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>Up to %1 participants. </translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>Up to %1 participants, meetings of up to %2 minutes</translation>
    </message>
    <message>
        <source>Personal Information</source>
        <extracomment>Entry of the settings window&apos;s side list.</extracomment>
        <translation>Personal information</translation>
    </message>
</context>
<context>
    <name>ui_base</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Agree</translation>
    </message>
    <message>
        <source>Go to set</source>
        <translation>Go to settings</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>This Account does not exist</source>
        <translation>This account does not exist</translation>
    </message>
    <message>
        <source>Unable to connect to the server, check the server configuration or try again later</source>
        <translation>Unable to connect to the server. Check the server configuration or try again later.</translation>
    </message>
    <message>
        <source>Clear all history</source>
        <translation>Clear all history</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>Meeting ID</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>Edit avatar</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Incorrect verification code</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
</context>
</TS>
