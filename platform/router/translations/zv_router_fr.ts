<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>zv_router</name>
    <message>
        <source>This page is unavailable</source>
        <translation>Cette page n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>Sharing screen</source>
        <translation>Partage d&apos;écran</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>Réunion</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Vous partagez votre écran</translation>
    </message>
    <message>
        <source>You are in the meeting</source>
        <translation>Vous êtes dans la réunion</translation>
    </message>
    <message>
        <source>Meeting number %1</source>
        <translation>Numéro de réunion %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation>Partager l&apos;écran</translation>
    </message>
    <message>
        <source>Enter the meeting number to share your screen in</source>
        <translation>Saisissez le numéro de la réunion dans laquelle partager votre écran</translation>
    </message>
    <message>
        <source>Enter the meeting number</source>
        <translation>Saisissez le numéro de réunion</translation>
    </message>
    <message>
        <source>Meeting number</source>
        <translation>Numéro de réunion</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Mot de passe (facultatif)</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Rejoindre</translation>
    </message>
    <message>
        <source>Your feedback could not be saved, please try again</source>
        <translation>Vos commentaires n&apos;ont pas pu être enregistrés. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Thank you for your feedback</source>
        <translation>Merci pour vos commentaires</translation>
    </message>
    <message>
        <source>Tell us what happened or what you would like</source>
        <translation>Dites-nous ce qui s&apos;est passé ou ce que vous souhaiteriez</translation>
    </message>
    <message>
        <source>Describe the problem or idea</source>
        <translation>Décrivez le problème ou l&apos;idée</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
</context>
</TS>
