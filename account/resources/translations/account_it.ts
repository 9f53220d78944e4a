<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>Sei in una riunione e al momento non puoi accedere.</translation>
    </message>
    <message>
        <source>Get SMS Code</source>
        <extracomment>Button beside the mobile number that sends a verification code by SMS.</extracomment>
        <translation>Ricevi codice SMS</translation>
    </message>
    <message>
        <source>Stay Signed In</source>
        <extracomment>Check box under the login form: sign in automatically at the next start.</extracomment>
        <translation>Resta connesso</translation>
    </message>
    <message>
        <source>I agree to the</source>
        <extracomment>Footer of the home window, followed by the links &quot;User Agreement&quot;, &quot;and&quot;, &quot;Privacy Policy&quot;.</extracomment>
        <translation>Accetto il</translation>
    </message>
    <message>
        <source>SMS Code</source>
        <translation>Codice SMS</translation>
    </message>
    <message>
        <source>password fomrat first</source>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <translation>Da 8 a 64 caratteri</translation>
    </message>
    <message>
        <source>password fomrat second</source>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <translation>Non solo cifre, solo lettere o solo simboli</translation>
    </message>
    <message>
        <source>password fomrat third</source>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <translation>Solo lettere, cifre e i simboli ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <source>verify code will send to</source>
        <extracomment>Followed by a blank, the calling code with &quot;+&quot;, a blank and the partly hidden mobile number.</extracomment>
        <translation>Il codice di verifica verrà inviato al</translation>
    </message>
    <message>
        <source>verify code will send to account mobile</source>
        <extracomment>Where the SMS goes when the account&apos;s mobile number is not known here.</extracomment>
        <translation>Il codice di verifica verrà inviato al numero di cellulare di questo account</translation>
    </message>
    <message>
        <source>Cloud acceleration settings</source>
        <translation>Impostazioni di accelerazione cloud</translation>
    </message>
    <message>
        <source>Turn on cloud acceleration</source>
        <translation>Attiva l&apos;accelerazione cloud</translation>
    </message>
    <message>
        <source>Please enter enterprise domain name</source>
        <translation>Inserisci il dominio dell&apos;azienda</translation>
    </message>
    <message>
        <source>Enterprise domain name cannot be empty</source>
        <translation>Il dominio dell&apos;azienda non può essere vuoto</translation>
    </message>
    <message>
        <source>Cloud acceleration address</source>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <translation>Indirizzo di accelerazione cloud</translation>
    </message>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>Questo link porta a un server non attendibile per il client ed è stato ignorato.</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> secondi</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> minuti</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> ore</translation>
    </message>
    <message>
        <source>set password success</source>
        <translation>La password è stata impostata.</translation>
    </message>
    <message>
        <source>please finish safe verify</source>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <translation>Completa la verifica di sicurezza</translation>
    </message>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>Le informazioni del tuo account sono state aggiornate. Accedi di nuovo.</translation>
    </message>
    <message>
        <source>set user name tip</source>
        <translation>Imposta un nome utente in modo che gli altri partecipanti sappiano chi sei.</translation>
    </message>
    <message>
        <source>set password</source>
        <translation>Imposta password</translation>
    </message>
    <message>
        <source>enterprise need password</source>
        <translation>La tua azienda richiede una password per questo account. Impostane una per continuare.</translation>
    </message>
    <message>
        <source>login need password</source>
        <translation>Per accedere con questo account devi prima impostare una password.</translation>
    </message>
    <message>
        <source>Go to registration</source>
        <translation>Registrati</translation>
    </message>
    <message>
        <source>Signin Failed</source>
        <translation>Accesso non riuscito</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>Rifiuta ed esci</translation>
    </message>
    <message>
        <source>privacy policy and user agreement start tip</source>
        <translation>Prima di utilizzare il servizio, leggi e accetta il</translation>
    </message>
    <message>
        <source>privacy policy and user agreement end tip</source>
        <translation>. Questi documenti spiegano come i tuoi dati personali vengono raccolti, utilizzati e protetti.</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed start tip</source>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <translation>Abbiamo aggiornato il</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed end tip</source>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <translation>. Leggili attentamente e accettali per continuare a utilizzare il servizio.</translation>
    </message>
    <message>
        <source>Signing In</source>
        <translation>Accesso in corso...</translation>
    </message>
    <message>
        <source>Set Username</source>
        <translation>Imposta nome utente</translation>
    </message>
    <message>
        <source>Failed to get verification code</source>
        <extracomment>Toast when a second-factor code could not be sent; a code in parentheses may follow.</extracomment>
        <translation>Impossibile ottenere il codice di verifica</translation>
    </message>
    <message>
        <source>new enterprise</source>
        <extracomment>Badge of an enterprise never signed in to.</extracomment>
        <translation>Nuova</translation>
    </message>
    <message>
        <source>last login</source>
        <extracomment>Badge of the enterprise signed in to last time.</extracomment>
        <translation>Ultimo accesso</translation>
    </message>
    <message>
        <source>Select enterprise</source>
        <extracomment>Title of the enterprise selection page.</extracomment>
        <translation>Scegli l&apos;azienda a cui accedere</translation>
    </message>
    <message>
        <source>default log in this enterpise</source>
        <extracomment>Check box on the enterprise selection page.</extracomment>
        <translation>Accedi sempre a questa azienda</translation>
    </message>
    <message>
        <source>bind account</source>
        <extracomment>Title of the WeChat binding page.</extracomment>
        <translation>Associa cellulare</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Placeholder of the mobile number field.</extracomment>
        <translation>Numero di cellulare</translation>
    </message>
    <message>
        <source>bind and login</source>
        <extracomment>Button of the binding page.</extracomment>
        <translation>Associa e accedi</translation>
    </message>
    <message>
        <source>By Mobile</source>
        <extracomment>Title of the mobile-number login page.</extracomment>
        <translation>Accedi con cellulare</translation>
    </message>
    <message>
        <source>password</source>
        <extracomment>Tab: sign in with a password.</extracomment>
        <translation>Password</translation>
    </message>
    <message>
        <source>Verification code</source>
        <extracomment>Tab: sign in with an SMS code.</extracomment>
        <translation>Codice SMS</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <extracomment>Link inside the password field.</extracomment>
        <translation>Password dimenticata?</translation>
    </message>
    <message>
        <source>Remembered sign-in is for another calling code</source>
        <extracomment>Toast when a remembered phone sign-in no longer fits the chosen calling code.</extracomment>
        <translation>Questo accesso memorizzato appartiene a un altro prefisso internazionale. Inserisci la password per accedere.</translation>
    </message>
    <message>
        <source>phone will auto register</source>
        <extracomment>Note under the SMS code sign-in.</extracomment>
        <translation>I numeri non registrati vengono registrati automaticamente</translation>
    </message>
    <message>
        <source>new user register</source>
        <extracomment>Link to the registration page.</extracomment>
        <translation>Registrati</translation>
    </message>
    <message>
        <source>Enterprise Sign In </source>
        <extracomment>Title of the enterprise login page.</extracomment>
        <translation>Accesso aziendale</translation>
    </message>
    <message>
        <source>get domain tip</source>
        <extracomment>Hint of the enterprise page, domain mode.</extracomment>
        <translation>Inserisci il dominio della tua azienda</translation>
    </message>
    <message>
        <source>Domain Name</source>
        <extracomment>Placeholder of the enterprise domain field; the party domain follows it.</extracomment>
        <translation>Dominio dell&apos;azienda</translation>
    </message>
    <message>
        <source>dont konw enterprise domain</source>
        <extracomment>Switches the enterprise page to e-mail mode.</extracomment>
        <translation>Non conosci il dominio? Usa l&apos;e-mail aziendale</translation>
    </message>
    <message>
        <source>get email suffix tip</source>
        <extracomment>Hint of the enterprise page, e-mail mode.</extracomment>
        <translation>Inserisci l&apos;indirizzo e-mail della tua azienda</translation>
    </message>
    <message>
        <source>enterprise mailbox</source>
        <extracomment>Placeholder in e-mail mode of the enterprise page.</extracomment>
        <translation>E-mail aziendale</translation>
    </message>
    <message>
        <source>i konw enterprise domain</source>
        <extracomment>Switches the enterprise page back to domain mode.</extracomment>
        <translation>Accedi con il dominio dell&apos;azienda</translation>
    </message>
    <message>
        <source>By Email</source>
        <extracomment>Title of the e-mail login page.</extracomment>
        <translation>Accedi con e-mail</translation>
    </message>
    <message>
        <source>Please use WeChat to scan the QR code to log in</source>
        <extracomment>Title above the QR code.</extracomment>
        <translation>Scansiona il codice QR con WeChat per accedere</translation>
    </message>
    <message>
        <source>Refresh QR code</source>
        <extracomment>Overlay on an expired QR code.</extracomment>
        <translation>Aggiorna codice QR</translation>
    </message>
    <message>
        <source>Scan code successfully</source>
        <extracomment>Overlay after the phone scanned the code.</extracomment>
        <translation>Codice scansionato</translation>
    </message>
    <message>
        <source>confirm login in wechat</source>
        <extracomment>Overlay after a scan.</extracomment>
        <translation>Conferma l&apos;accesso in WeChat</translation>
    </message>
    <message>
        <source>Please enter enterprise account and password</source>
        <extracomment>Hint on the enterprise account page.</extracomment>
        <translation>Inserisci l&apos;account aziendale e la password</translation>
    </message>
    <message>
        <source>Enterprise Account</source>
        <extracomment>Placeholder of the enterprise account field.
----------
Caption of the login-way button for enterprise accounts.</extracomment>
        <translation>Account aziendale</translation>
    </message>
    <message>
        <source>Login Authentication</source>
        <extracomment>Title of the second-factor page.</extracomment>
        <translation>Verifica di accesso</translation>
    </message>
    <message>
        <source>Please enter %1&apos;s password</source>
        <extracomment>Second factor by password; %1 is the account.</extracomment>
        <translation>Inserisci la password di %1</translation>
    </message>
    <message>
        <source>Others</source>
        <extracomment>Divider above the buttons of the other ways to sign in.</extracomment>
        <translation>Oppure accedi con</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tool tip of the title bar button that opens the menu.</extracomment>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Switch environment</source>
        <extracomment>Menu entry of test builds: choose the sign-in service.</extracomment>
        <translation>Cambia ambiente</translation>
    </message>
    <message>
        <source>Production environment</source>
        <extracomment>Sub-menu entry: the production sign-in service.</extracomment>
        <translation>Produzione</translation>
    </message>
    <message>
        <source>Preproduction environment</source>
        <extracomment>Sub-menu entry: the pre-production sign-in service.</extracomment>
        <translation>Pre-produzione</translation>
    </message>
    <message>
        <source>before login share screen</source>
        <extracomment>Bottom row of the home window: share a screen without signing in.</extracomment>
        <translation>Condividi schermo</translation>
    </message>
    <message>
        <source>wechat</source>
        <extracomment>Caption of the login-way button for signing in by scanning a QR code.</extracomment>
        <translation>Codice QR</translation>
    </message>
    <message>
        <source>email box</source>
        <extracomment>Caption of the login-way button for e-mail sign-in.</extracomment>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Country or region code</source>
        <extracomment>Tool tip and screen-reader name of the calling-code box before the mobile number.</extracomment>
        <translation>Prefisso del paese o della regione</translation>
    </message>
    <message>
        <source>A sign-in is in progress, the link was not used and no longer works</source>
        <translation>È in corso un accesso. Il link non è stato usato e non è più valido: richiedine uno nuovo.</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <translation>L’indirizzo di accelerazione cloud non è valido</translation>
    </message>
    <message>
        <source>Address holds a user name or password</source>
        <translation>Un indirizzo non può contenere un nome utente o una password; inserisci solo host e porta.</translation>
    </message>
    <message>
        <source>The code will be sent to the mobile number %1</source>
        <extracomment>Second factor by SMS; %1 is the calling code and the partly hidden mobile number.</extracomment>
        <translation>Il codice verrà inviato al cellulare %1</translation>
    </message>
    <message>
        <source>The code will be sent to the e-mail address %1</source>
        <extracomment>Second factor by e-mail; %1 is the partly hidden address.</extracomment>
        <translation>Il codice verrà inviato all’indirizzo e-mail %1</translation>
    </message>
    <message>
        <source>The code will be sent to %1</source>
        <extracomment>Second factor of another kind; %1 is where the code goes.</extracomment>
        <translation>Il codice verrà inviato a %1</translation>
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
        <translation>Annulla</translation>
    </message>
    <message>
        <source>And</source>
        <translation>e la</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>Ricarica</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Offline Notification</source>
        <translation>Avviso di disconnessione</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politica sulla privacy</translation>
    </message>
    <message>
        <source>Proxy Server Address</source>
        <translation>Indirizzo del server proxy</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Contratto utente</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>Account cloud</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>Assistenza clienti video</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centro assistenza</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>Partecipa a una riunione</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Cellulare</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>validi fino al %1</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>Numero breve</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Reparto</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>Crea azienda</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>Azienda</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Piano</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>Modifica informazioni</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>Nessuna azienda</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>Con licenza</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuito</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>Riunioni grandi, fino a %1,</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>Webinar, fino a %1,</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>Minuti illimitati</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>Fino a %1 partecipanti. </translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>Fino a %1 partecipanti, riunioni fino a %2 minuti</translation>
    </message>
    <message>
        <source>Personal Information</source>
        <extracomment>Entry of the settings window&apos;s side list.</extracomment>
        <translation>Informazioni personali</translation>
    </message>
</context>
<context>
    <name>ui_base</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Accetta</translation>
    </message>
    <message>
        <source>Go to set</source>
        <translation>Vai alle impostazioni</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Invia di nuovo</translation>
    </message>
    <message>
        <source>This Account does not exist</source>
        <translation>Questo account non esiste</translation>
    </message>
    <message>
        <source>Unable to connect to the server, check the server configuration or try again later</source>
        <translation>Impossibile connettersi al server. Controlla la configurazione del server o riprova più tardi.</translation>
    </message>
    <message>
        <source>Clear all history</source>
        <translation>Cancella tutta la cronologia</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>ID riunione</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>Modifica avatar</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>Ho capito</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Codice di verifica errato</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
</context>
</TS>
