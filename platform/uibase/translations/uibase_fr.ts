<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ui_base</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Afficher le mot de passe</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Masquer le mot de passe</translation>
    </message>
    <message>
        <source>No enterprise was found for this name, please check it and try again</source>
        <translation>Aucune entreprise ne correspond à ce nom, vérifiez-le et réessayez</translation>
    </message>
    <message>
        <source>This Account does not exist</source>
        <translation>Ce compte n&apos;existe pas</translation>
    </message>
    <message>
        <source>Unable to connect to the server, check the server configuration or try again later</source>
        <translation>Impossible de se connecter au serveur. Vérifiez la configuration du serveur ou réessayez plus tard.</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation>Compte ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>The saved password has expired, please enter your password again</source>
        <translation>Le mot de passe enregistré a expiré. Veuillez saisir à nouveau votre mot de passe.</translation>
    </message>
    <message>
        <source>Your account information has changed, please sign in again</source>
        <translation>Les informations de votre compte ont changé. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>Too many failed attempts, please try again in %1</source>
        <translation>Trop de tentatives infructueuses. Veuillez réessayer dans %1.</translation>
    </message>
    <message>
        <source>A password must be set for this account</source>
        <translation>Un mot de passe doit être défini pour ce compte</translation>
    </message>
    <message>
        <source>Please read and agree to the privacy policy and user agreement first</source>
        <translation>Veuillez d&apos;abord lire et accepter la politique de confidentialité et les conditions d&apos;utilisation</translation>
    </message>
    <message>
        <source>You have been signed out</source>
        <translation>Vous avez été déconnecté</translation>
    </message>
    <message>
        <source>You have been signed out because this account signed in on another device</source>
        <translation>Vous avez été déconnecté car ce compte s&apos;est connecté sur un autre appareil</translation>
    </message>
    <message>
        <source>This account is unavailable, please contact your administrator</source>
        <translation>Ce compte n&apos;est pas disponible. Veuillez contacter votre administrateur.</translation>
    </message>
    <message>
        <source>You have been signed out because the account was not used for a long time</source>
        <translation>Vous avez été déconnecté car le compte n&apos;a pas été utilisé depuis longtemps</translation>
    </message>
    <message>
        <source>Please enter a valid email address</source>
        <translation>Veuillez saisir une adresse e-mail valide</translation>
    </message>
    <message>
        <source>You are in a meeting, please try again after the meeting</source>
        <translation>Vous êtes en réunion. Veuillez réessayer après la réunion.</translation>
    </message>
    <message>
        <source>No meeting server is configured</source>
        <translation>Aucun serveur de réunion n&apos;est configuré</translation>
    </message>
    <message>
        <source>Please enter a valid mobile number</source>
        <translation>Veuillez saisir un numéro de mobile valide</translation>
    </message>
    <message>
        <source>This page is unavailable, please try again later</source>
        <translation>Cette page n&apos;est pas disponible. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Network error, please check the network and try again</source>
        <translation>Erreur réseau. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message>
        <source>The request timed out, please try again</source>
        <translation>La requête a expiré. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The service is busy, please try again later</source>
        <translation>Le service est occupé. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation> s</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation> min</translation>
    </message>
    <message>
        <source>hours</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Show the list</source>
        <translation>Afficher la liste</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>Voir les détails</translation>
    </message>
    <message>
        <source>Close notice</source>
        <translation>Fermer l&apos;avis</translation>
    </message>
</context>
</TS>
