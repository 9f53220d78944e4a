<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>client</name>
    <message>
        <source>The proxy holds from the next sign-in on.</source>
        <translation>Le proxy s&apos;applique à partir de la prochaine connexion.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>Aucun proxy</translation>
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
        <translation>Hôte</translation>
    </message>
    <message>
        <source>Name or address</source>
        <translation>Nom ou adresse</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>1 to 65535</source>
        <translation>1 à 65535</translation>
    </message>
    <message>
        <source>User (optional)</source>
        <translation>Utilisateur (facultatif)</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Mot de passe (facultatif)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Enregistré.</translation>
    </message>
    <message>
        <source>The proxy could not be saved.</source>
        <translation>Le proxy n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Enter the proxy host.</source>
        <translation>Saisissez l&apos;hôte du proxy.</translation>
    </message>
    <message>
        <source>The proxy host is not a valid name or address.</source>
        <translation>L&apos;hôte du proxy n&apos;est pas un nom ou une adresse valide.</translation>
    </message>
    <message>
        <source>Enter the proxy port.</source>
        <translation>Saisissez le port du proxy.</translation>
    </message>
    <message>
        <source>Enter the user and password in their own fields, not in the host.</source>
        <translation>Saisissez l&apos;utilisateur et le mot de passe dans leurs propres champs, pas dans l&apos;hôte.</translation>
    </message>
    <message>
        <source>Enter the host without http:// or socks5:// in front.</source>
        <translation>Saisissez l&apos;hôte sans http:// ni socks5:// devant.</translation>
    </message>
    <message>
        <source>Enter the port in its own field.</source>
        <translation>Saisissez le port dans son propre champ.</translation>
    </message>
    <message>
        <source>The port is a number from 1 to 65535.</source>
        <translation>Le port est un nombre compris entre 1 et 65535.</translation>
    </message>
    <message>
        <source>Choose the kind of proxy.</source>
        <translation>Choisissez le type de proxy.</translation>
    </message>
    <message>
        <source>Continue signing in in your browser</source>
        <translation>Poursuivez la connexion dans votre navigateur</translation>
    </message>
    <message>
        <source>This desktop does not bring corvane links back to the client. Open the sign-on page below in a browser; when it shows the link back, paste it here.</source>
        <translation>Ce bureau ne renvoie pas les liens corvane au client. Ouvrez la page de connexion ci-dessous dans un navigateur ; lorsqu&apos;elle affiche le lien de retour, collez-le ici.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Link from the sign-on page</source>
        <translation>Lien de la page de connexion</translation>
    </message>
    <message>
        <source>Paste the corvane:// link here</source>
        <translation>Collez le lien corvane:// ici</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>This is not a corvane link.</source>
        <translation>Ce n&apos;est pas un lien corvane.</translation>
    </message>
    <message>
        <source>Single sign-on</source>
        <translation>Authentification unique</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>The client connects directly, without a proxy.</source>
        <translation>Le client se connecte directement, sans proxy.</translation>
    </message>
    <message>
        <source>Switch enterprise</source>
        <translation>Changer d&apos;entreprise</translation>
    </message>
    <message>
        <source>Personal account</source>
        <translation>Compte personnel</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Nonce link</source>
        <translation>Lien à usage unique</translation>
    </message>
    <message>
        <source>Meeting number:</source>
        <translation>Numéro de réunion :</translation>
    </message>
    <message>
        <source>Kick offline</source>
        <translation>Déconnecter de force</translation>
    </message>
    <message>
        <source>Result code of the forced logout:</source>
        <translation>Code de résultat de la déconnexion forcée :</translation>
    </message>
    <message>
        <source>Kick this session offline...</source>
        <translation>Déconnecter cette session de force...</translation>
    </message>
    <message>
        <source>Change the privacy policy</source>
        <translation>Modifier la politique de confidentialité</translation>
    </message>
    <message>
        <source>Fail the next relogin</source>
        <translation>Faire échouer la prochaine reconnexion</translation>
    </message>
    <message>
        <source>Change the user information</source>
        <translation>Modifier les informations de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Open a nonce join link...</source>
        <translation>Ouvrir un lien de participation à usage unique...</translation>
    </message>
    <message>
        <source>The account plugin could not be loaded: %1</source>
        <translation>Le plugin de compte n&apos;a pas pu être chargé : %1</translation>
    </message>
    <message>
        <source>Loading the account plugin...</source>
        <translation>Chargement du plugin de compte...</translation>
    </message>
    <message>
        <source>The sign-in window is not available.</source>
        <translation>La fenêtre de connexion n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>Saved sign-ins could not be read; they are kept until the key that opens them is back.</source>
        <translation>Les connexions enregistrées n&apos;ont pas pu être lues ; elles sont conservées jusqu&apos;au retour de la clé qui les ouvre.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>The look changes at once.</source>
        <translation>L&apos;apparence change aussitôt.</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Suivre le bureau</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Developer tools</source>
        <translation>Outils de développement</translation>
    </message>
    <message>
        <source>Controls of the built-in account service, for trying the client out. They play what a server would do.</source>
        <translation>Commandes du service de comptes intégré, pour essayer le client. Elles simulent ce que ferait un serveur.</translation>
    </message>
    <message>
        <source>Libraries and licenses</source>
        <translation>Bibliothèques et licences</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>Dossier de données</translation>
    </message>
    <message>
        <source>Not chosen yet</source>
        <translation>Pas encore choisi</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Signaler un problème</translation>
    </message>
    <message>
        <source>Tell us what happened through the feedback form in the sign-in window&apos;s menu, and attach the log file:</source>
        <translation>Décrivez ce qui s&apos;est passé dans le formulaire de commentaires du menu de la fenêtre de connexion, et joignez le fichier journal :</translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation>Domaine public</translation>
    </message>
</context>
</TS>
