<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>account</name>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>Your account information has been updated. Please sign in again.</translation>
    </message>
    <message>
        <source>A sign-in is in progress, try the link again afterwards</source>
        <extracomment>Toast when a meeting link that signs in arrives while another sign-in runs.</extracomment>
        <translation>A sign-in is in progress. Open the link again when it has finished.</translation>
    </message>
</context>
</TS>
