<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>zv_router</name>
    <message>
        <source>This page is unavailable</source>
        <translation>Questa pagina non è disponibile</translation>
    </message>
    <message>
        <source>Sharing screen</source>
        <translation>Condivisione schermo</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>Riunione</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Stai condividendo lo schermo</translation>
    </message>
    <message>
        <source>You are in the meeting</source>
        <translation>Sei nella riunione</translation>
    </message>
    <message>
        <source>Meeting number %1</source>
        <translation>Numero riunione %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation>Condividi schermo</translation>
    </message>
    <message>
        <source>Enter the meeting number to share your screen in</source>
        <translation>Inserisci il numero della riunione in cui condividere lo schermo</translation>
    </message>
    <message>
        <source>Enter the meeting number</source>
        <translation>Inserisci il numero della riunione</translation>
    </message>
    <message>
        <source>Meeting number</source>
        <translation>Numero riunione</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Password (facoltativa)</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Partecipa</translation>
    </message>
    <message>
        <source>Your feedback could not be saved, please try again</source>
        <translation>Impossibile salvare il feedback. Riprova.</translation>
    </message>
    <message>
        <source>Thank you for your feedback</source>
        <translation>Grazie per il feedback</translation>
    </message>
    <message>
        <source>Tell us what happened or what you would like</source>
        <translation>Raccontaci cosa è successo o cosa desideri</translation>
    </message>
    <message>
        <source>Describe the problem or idea</source>
        <translation>Descrivi il problema o l&apos;idea</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
</context>
</TS>
