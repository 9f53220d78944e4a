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
        <source>No enterprise was found for this name, please check it and try again</source>
        <translation>No enterprise was found for this name, please check it and try again</translation>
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
        <source>You have been signed out because this account signed in on another device</source>
        <translation>You have been signed out because this account signed in on another device</translation>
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
        <source>Show the list</source>
        <translation>Show list</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>View details</translation>
    </message>
    <message>
        <source>Close notice</source>
        <translation>Close notice</translation>
    </message>
</context>
</TS>
