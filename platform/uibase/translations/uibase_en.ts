<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ui_base</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Hide password</translation>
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
        <source>Agree</source>
        <translation>Agree</translation>
    </message>
    <message>
        <source>Go to set</source>
        <translation>Go to Settings</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>Edit Avatar</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>Meeting ID</translation>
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
        <source>Incorrect account or password</source>
        <translation>Incorrect account or password</translation>
    </message>
    <message>
        <source>The saved password has expired, please enter your password again</source>
        <translation>The saved password has expired. Please enter your password again.</translation>
    </message>
    <message>
        <source>Your account information has changed, please sign in again</source>
        <translation>Your account information has changed. Please sign in again.</translation>
    </message>
    <message>
        <source>Too many failed attempts, please try again in %1</source>
        <translation>Too many failed attempts. Please try again in %1.</translation>
    </message>
    <message>
        <source>A password must be set for this account</source>
        <translation>A password must be set for this account</translation>
    </message>
    <message>
        <source>Please read and agree to the privacy policy and user agreement first</source>
        <translation>Please read and agree to the Privacy Policy and User Agreement first</translation>
    </message>
    <message>
        <source>You have been signed out</source>
        <translation>You have been signed out</translation>
    </message>
    <message>
        <source>This account is unavailable, please contact your administrator</source>
        <translation>This account is unavailable. Please contact your administrator.</translation>
    </message>
    <message>
        <source>You have been signed out because the account was not used for a long time</source>
        <translation>You have been signed out because the account was not used for a long time</translation>
    </message>
    <message>
        <source>Please enter a valid email address</source>
        <translation>Please enter a valid email address</translation>
    </message>
    <message>
        <source>You are in a meeting, please try again after the meeting</source>
        <translation>You are in a meeting. Please try again after the meeting.</translation>
    </message>
    <message>
        <source>No meeting server is configured</source>
        <translation>No meeting server is configured</translation>
    </message>
    <message>
        <source>Please enter a valid mobile number</source>
        <translation>Please enter a valid mobile number</translation>
    </message>
    <message>
        <source>This page is unavailable, please try again later</source>
        <translation>This page is unavailable. Please try again later.</translation>
    </message>
    <message>
        <source>Network error, please check the network and try again</source>
        <translation>Network error. Please check the network and try again.</translation>
    </message>
    <message>
        <source>The request timed out, please try again</source>
        <translation>The request timed out. Please try again.</translation>
    </message>
    <message>
        <source>The service is busy, please try again later</source>
        <translation>The service is busy. Please try again later.</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>s</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>min</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>h</translation>
    </message>
    <message>
        <source>View details</source>
        <extracomment>Link of a notice banner that opens the full notice.</extracomment>
        <translation>View details</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>Got It</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Incorrect verification code</translation>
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
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>And</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>Cloud Account</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>Create Enterprise</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>Edit Information</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>Enterprise</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Help Center</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>Large %1</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>Licensed</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>No Enterprise</translation>
    </message>
    <message>
        <source>Offline Notification</source>
        <translation>Offline Notification</translation>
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
        <translation>Proxy Server Address</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>Short Number</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Sign Out</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>Unlimited minutes</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>Up to %1 participants, </translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>Up to %1 participants. Meetings can last up to %2 minutes.</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>User Agreement</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>Valid until %1</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>Video Customer Service</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>Webinar %1</translation>
    </message>
</context>
</TS>
