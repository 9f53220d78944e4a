<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>Vous êtes en réunion et ne pouvez pas vous connecter maintenant.</translation>
    </message>
    <message>
        <source>Get SMS Code</source>
        <extracomment>Button beside the mobile number that sends a verification code by SMS.</extracomment>
        <translation>Recevoir le code SMS</translation>
    </message>
    <message>
        <source>Stay Signed In</source>
        <extracomment>Check box under the login form: sign in automatically at the next start.</extracomment>
        <translation>Rester connecté</translation>
    </message>
    <message>
        <source>I agree to the</source>
        <extracomment>Footer of the home window, followed by the links &quot;User Agreement&quot;, &quot;and&quot;, &quot;Privacy Policy&quot;.</extracomment>
        <translation>J&apos;accepte les</translation>
    </message>
    <message>
        <source>SMS Code</source>
        <translation>Code SMS</translation>
    </message>
    <message>
        <source>password fomrat first</source>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <translation>8 à 64 caractères</translation>
    </message>
    <message>
        <source>password fomrat second</source>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <translation>Pas uniquement des chiffres, des lettres ou des symboles</translation>
    </message>
    <message>
        <source>password fomrat third</source>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <translation>Uniquement des lettres, des chiffres et les symboles ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <source>verify code will send to</source>
        <extracomment>Followed by a blank, the calling code with &quot;+&quot;, a blank and the partly hidden mobile number.</extracomment>
        <translation>Le code de vérification sera envoyé au</translation>
    </message>
    <message>
        <source>verify code will send to account mobile</source>
        <extracomment>Where the SMS goes when the account&apos;s mobile number is not known here.</extracomment>
        <translation>Le code de vérification sera envoyé au numéro de mobile de ce compte</translation>
    </message>
    <message>
        <source>Cloud acceleration settings</source>
        <translation>Paramètres d&apos;accélération cloud</translation>
    </message>
    <message>
        <source>Turn on cloud acceleration</source>
        <translation>Activer l&apos;accélération cloud</translation>
    </message>
    <message>
        <source>Please enter enterprise domain name</source>
        <translation>Saisissez le domaine de l&apos;entreprise</translation>
    </message>
    <message>
        <source>Enterprise domain name cannot be empty</source>
        <translation>Le domaine de l&apos;entreprise ne peut pas être vide</translation>
    </message>
    <message>
        <source>Cloud acceleration address</source>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <translation>Adresse d&apos;accélération cloud</translation>
    </message>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>Ce lien mène à un serveur auquel le client ne fait pas confiance ; il a été ignoré.</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> secondes</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> minutes</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> heures</translation>
    </message>
    <message>
        <source>set password success</source>
        <translation>Votre mot de passe a été défini.</translation>
    </message>
    <message>
        <source>please finish safe verify</source>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <translation>Effectuez la vérification de sécurité</translation>
    </message>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>Les informations de votre compte ont été mises à jour. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>set user name tip</source>
        <translation>Définissez un nom d&apos;utilisateur pour que les autres participants sachent qui vous êtes.</translation>
    </message>
    <message>
        <source>set password</source>
        <translation>Définir le mot de passe</translation>
    </message>
    <message>
        <source>enterprise need password</source>
        <translation>Votre entreprise exige un mot de passe pour ce compte. Définissez-en un pour continuer.</translation>
    </message>
    <message>
        <source>login need password</source>
        <translation>Un mot de passe doit être défini pour ce compte avant de pouvoir vous connecter.</translation>
    </message>
    <message>
        <source>Go to registration</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message>
        <source>Signin Failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>Refuser et quitter</translation>
    </message>
    <message>
        <source>privacy policy and user agreement start tip</source>
        <translation>Avant d&apos;utiliser le service, veuillez lire et accepter les</translation>
    </message>
    <message>
        <source>privacy policy and user agreement end tip</source>
        <translation>. Ces documents expliquent comment vos données personnelles sont collectées, utilisées et protégées.</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed start tip</source>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <translation>Nous avons mis à jour les</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed end tip</source>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <translation>. Veuillez les lire attentivement et les accepter pour continuer à utiliser le service.</translation>
    </message>
    <message>
        <source>Signing In</source>
        <translation>Connexion en cours...</translation>
    </message>
    <message>
        <source>Set Username</source>
        <translation>Définir le nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Failed to get verification code</source>
        <extracomment>Toast when a second-factor code could not be sent; a code in parentheses may follow.</extracomment>
        <translation>Impossible d&apos;obtenir le code de vérification</translation>
    </message>
    <message>
        <source>new enterprise</source>
        <extracomment>Badge of an enterprise never signed in to.</extracomment>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>last login</source>
        <extracomment>Badge of the enterprise signed in to last time.</extracomment>
        <translation>Dernière connexion</translation>
    </message>
    <message>
        <source>Select enterprise</source>
        <extracomment>Title of the enterprise selection page.</extracomment>
        <translation>Choisissez l&apos;entreprise à laquelle vous connecter</translation>
    </message>
    <message>
        <source>default log in this enterpise</source>
        <extracomment>Check box on the enterprise selection page.</extracomment>
        <translation>Toujours utiliser cette entreprise</translation>
    </message>
    <message>
        <source>bind account</source>
        <extracomment>Title of the WeChat binding page.</extracomment>
        <translation>Associer un mobile</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Placeholder of the mobile number field.</extracomment>
        <translation>Numéro de mobile</translation>
    </message>
    <message>
        <source>bind and login</source>
        <extracomment>Button of the binding page.</extracomment>
        <translation>Associer et se connecter</translation>
    </message>
    <message>
        <source>By Mobile</source>
        <extracomment>Title of the mobile-number login page.</extracomment>
        <translation>Connexion par mobile</translation>
    </message>
    <message>
        <source>password</source>
        <extracomment>Tab: sign in with a password.</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Verification code</source>
        <extracomment>Tab: sign in with an SMS code.</extracomment>
        <translation>Code SMS</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <extracomment>Link inside the password field.</extracomment>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>Remembered sign-in is for another calling code</source>
        <extracomment>Toast when a remembered phone sign-in no longer fits the chosen calling code.</extracomment>
        <translation>Cette connexion mémorisée correspond à un autre indicatif pays. Saisissez le mot de passe pour vous connecter.</translation>
    </message>
    <message>
        <source>phone will auto register</source>
        <extracomment>Note under the SMS code sign-in.</extracomment>
        <translation>Les numéros non enregistrés sont inscrits automatiquement</translation>
    </message>
    <message>
        <source>new user register</source>
        <extracomment>Link to the registration page.</extracomment>
        <translation>S&apos;inscrire</translation>
    </message>
    <message>
        <source>Enterprise Sign In </source>
        <extracomment>Title of the enterprise login page.</extracomment>
        <translation>Connexion entreprise</translation>
    </message>
    <message>
        <source>get domain tip</source>
        <extracomment>Hint of the enterprise page, domain mode.</extracomment>
        <translation>Saisissez le domaine de votre entreprise</translation>
    </message>
    <message>
        <source>Domain Name</source>
        <extracomment>Placeholder of the enterprise domain field; the party domain follows it.</extracomment>
        <translation>Domaine de l&apos;entreprise</translation>
    </message>
    <message>
        <source>dont konw enterprise domain</source>
        <extracomment>Switches the enterprise page to e-mail mode.</extracomment>
        <translation>Domaine inconnu ? Utilisez l&apos;e-mail de l&apos;entreprise</translation>
    </message>
    <message>
        <source>get email suffix tip</source>
        <extracomment>Hint of the enterprise page, e-mail mode.</extracomment>
        <translation>Saisissez l&apos;adresse e-mail de votre entreprise</translation>
    </message>
    <message>
        <source>enterprise mailbox</source>
        <extracomment>Placeholder in e-mail mode of the enterprise page.</extracomment>
        <translation>E-mail de l&apos;entreprise</translation>
    </message>
    <message>
        <source>i konw enterprise domain</source>
        <extracomment>Switches the enterprise page back to domain mode.</extracomment>
        <translation>Se connecter avec le domaine de l&apos;entreprise</translation>
    </message>
    <message>
        <source>By Email</source>
        <extracomment>Title of the e-mail login page.</extracomment>
        <translation>Connexion par e-mail</translation>
    </message>
    <message>
        <source>Please use WeChat to scan the QR code to log in</source>
        <extracomment>Title above the QR code.</extracomment>
        <translation>Scannez le code QR avec WeChat pour vous connecter</translation>
    </message>
    <message>
        <source>Refresh QR code</source>
        <extracomment>Overlay on an expired QR code.</extracomment>
        <translation>Actualiser le code QR</translation>
    </message>
    <message>
        <source>Scan code successfully</source>
        <extracomment>Overlay after the phone scanned the code.</extracomment>
        <translation>Code scanné</translation>
    </message>
    <message>
        <source>confirm login in wechat</source>
        <extracomment>Overlay after a scan.</extracomment>
        <translation>Confirmez la connexion dans WeChat</translation>
    </message>
    <message>
        <source>Please enter enterprise account and password</source>
        <extracomment>Hint on the enterprise account page.</extracomment>
        <translation>Saisissez votre compte d&apos;entreprise et votre mot de passe</translation>
    </message>
    <message>
        <source>Enterprise Account</source>
        <extracomment>Placeholder of the enterprise account field.
----------
Caption of the login-way button for enterprise accounts.</extracomment>
        <translation>Compte entreprise</translation>
    </message>
    <message>
        <source>Login Authentication</source>
        <extracomment>Title of the second-factor page.</extracomment>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Please enter %1&apos;s password</source>
        <extracomment>Second factor by password; %1 is the account.</extracomment>
        <translation>Saisissez le mot de passe de %1</translation>
    </message>
    <message>
        <source>Others</source>
        <extracomment>Divider above the buttons of the other ways to sign in.</extracomment>
        <translation>Ou se connecter avec</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tool tip of the title bar button that opens the menu.</extracomment>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Switch environment</source>
        <extracomment>Menu entry of test builds: choose the sign-in service.</extracomment>
        <translation>Changer d&apos;environnement</translation>
    </message>
    <message>
        <source>Production environment</source>
        <extracomment>Sub-menu entry: the production sign-in service.</extracomment>
        <translation>Production</translation>
    </message>
    <message>
        <source>Preproduction environment</source>
        <extracomment>Sub-menu entry: the pre-production sign-in service.</extracomment>
        <translation>Préproduction</translation>
    </message>
    <message>
        <source>before login share screen</source>
        <extracomment>Bottom row of the home window: share a screen without signing in.</extracomment>
        <translation>Partager l&apos;écran</translation>
    </message>
    <message>
        <source>wechat</source>
        <extracomment>Caption of the login-way button for signing in by scanning a QR code.</extracomment>
        <translation>Code QR</translation>
    </message>
    <message>
        <source>email box</source>
        <extracomment>Caption of the login-way button for e-mail sign-in.</extracomment>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Country or region code</source>
        <extracomment>Tool tip and screen-reader name of the calling-code box before the mobile number.</extracomment>
        <translation>Indicatif du pays ou de la région</translation>
    </message>
    <message>
        <source>A sign-in is in progress, the link was not used and no longer works</source>
        <translation>Une connexion est en cours. Le lien n’a pas été utilisé et n’est plus valable : demandez-en un nouveau.</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <translation>L’adresse d’accélération cloud n’est pas valide</translation>
    </message>
    <message>
        <source>Address holds a user name or password</source>
        <translation>Une adresse ne peut pas contenir de nom d’utilisateur ni de mot de passe ; saisissez seulement l’hôte et le port.</translation>
    </message>
    <message>
        <source>The code will be sent to the mobile number %1</source>
        <extracomment>Second factor by SMS; %1 is the calling code and the partly hidden mobile number.</extracomment>
        <translation>Le code sera envoyé au numéro de mobile %1</translation>
    </message>
    <message>
        <source>The code will be sent to the e-mail address %1</source>
        <extracomment>Second factor by e-mail; %1 is the partly hidden address.</extracomment>
        <translation>Le code sera envoyé à l’adresse e-mail %1</translation>
    </message>
    <message>
        <source>The code will be sent to %1</source>
        <extracomment>Second factor of another kind; %1 is where the code goes.</extracomment>
        <translation>Le code sera envoyé à %1</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>And</source>
        <translation>et la</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Offline Notification</source>
        <translation>Avis de déconnexion</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Proxy Server Address</source>
        <translation>Adresse du serveur proxy</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Conditions d&apos;utilisation</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>Compte cloud</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>Service client vidéo</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centre d&apos;aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>Rejoindre une réunion</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>valables jusqu’au %1</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Modifier le mot de passe</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>Numéro court</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>Créer une entreprise</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>Entreprise</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Formule</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>Modifier les informations</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>Aucune entreprise</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>Sous licence</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuit</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>Grandes réunions, jusqu’à %1,</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>Webinaires, jusqu’à %1,</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>Minutes illimitées</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>Jusqu’à %1 participants. </translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>Jusqu’à %1 participants, réunions de %2 minutes au plus</translation>
    </message>
    <message>
        <source>Personal Information</source>
        <extracomment>Entry of the settings window&apos;s side list.</extracomment>
        <translation>Informations personnelles</translation>
    </message>
</context>
<context>
    <name>ui_base</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>Go to set</source>
        <translation>Aller aux paramètres</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Renvoyer</translation>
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
        <source>Clear all history</source>
        <translation>Effacer tout l&apos;historique</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>ID de réunion</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>Modifier l’avatar</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>J&apos;ai compris</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Code de vérification incorrect</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
</TS>
