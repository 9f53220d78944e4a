<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>client</name>
    <message>
        <source>The proxy holds from the next sign-in on.</source>
        <translation>Il proxy si applica dal prossimo accesso.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>Nessun proxy</translation>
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
        <translation>Host</translation>
    </message>
    <message>
        <source>Name or address</source>
        <translation>Nome o indirizzo</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>1 to 65535</source>
        <translation>Da 1 a 65535</translation>
    </message>
    <message>
        <source>User (optional)</source>
        <translation>Utente (facoltativo)</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Password (facoltativa)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Salvato.</translation>
    </message>
    <message>
        <source>The proxy could not be saved.</source>
        <translation>Impossibile salvare il proxy.</translation>
    </message>
    <message>
        <source>Enter the proxy host.</source>
        <translation>Inserisci l&apos;host del proxy.</translation>
    </message>
    <message>
        <source>The proxy host is not a valid name or address.</source>
        <translation>L&apos;host del proxy non è un nome o un indirizzo valido.</translation>
    </message>
    <message>
        <source>Enter the proxy port.</source>
        <translation>Inserisci la porta del proxy.</translation>
    </message>
    <message>
        <source>Enter the user and password in their own fields, not in the host.</source>
        <translation>Inserisci utente e password nei rispettivi campi, non nell&apos;host.</translation>
    </message>
    <message>
        <source>Enter the host without http:// or socks5:// in front.</source>
        <translation>Inserisci l&apos;host senza http:// o socks5:// davanti.</translation>
    </message>
    <message>
        <source>Enter the port in its own field.</source>
        <translation>Inserisci la porta nel suo campo.</translation>
    </message>
    <message>
        <source>The port is a number from 1 to 65535.</source>
        <translation>La porta è un numero da 1 a 65535.</translation>
    </message>
    <message>
        <source>Choose the kind of proxy.</source>
        <translation>Scegli il tipo di proxy.</translation>
    </message>
    <message>
        <source>Continue signing in in your browser</source>
        <translation>Continua l&apos;accesso nel browser</translation>
    </message>
    <message>
        <source>This desktop does not bring corvane links back to the client. Open the sign-on page below in a browser; when it shows the link back, paste it here.</source>
        <translation>Questo desktop non riporta i link corvane al client. Apri la pagina di accesso qui sotto in un browser; quando mostra il link di ritorno, incollalo qui.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Link from the sign-on page</source>
        <translation>Link dalla pagina di accesso</translation>
    </message>
    <message>
        <source>Paste the corvane:// link here</source>
        <translation>Incolla qui il link corvane://</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>This is not a corvane link.</source>
        <translation>Questo non è un link corvane.</translation>
    </message>
    <message>
        <source>Single sign-on</source>
        <translation>Single sign-on</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rete</translation>
    </message>
    <message>
        <source>The client connects directly, without a proxy.</source>
        <translation>Il client si connette direttamente, senza proxy.</translation>
    </message>
    <message>
        <source>Switch enterprise</source>
        <translation>Cambia azienda</translation>
    </message>
    <message>
        <source>Personal account</source>
        <translation>Account personale</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Nonce link</source>
        <translation>Link monouso</translation>
    </message>
    <message>
        <source>Meeting number:</source>
        <translation>Numero riunione:</translation>
    </message>
    <message>
        <source>Kick offline</source>
        <translation>Disconnetti forzatamente</translation>
    </message>
    <message>
        <source>Result code of the forced logout:</source>
        <translation>Codice di risultato della disconnessione forzata:</translation>
    </message>
    <message>
        <source>Kick this session offline...</source>
        <translation>Disconnetti forzatamente questa sessione...</translation>
    </message>
    <message>
        <source>Change the privacy policy</source>
        <translation>Modifica la politica sulla privacy</translation>
    </message>
    <message>
        <source>Fail the next relogin</source>
        <translation>Fai fallire il prossimo nuovo accesso</translation>
    </message>
    <message>
        <source>Change the user information</source>
        <translation>Modifica le informazioni dell&apos;utente</translation>
    </message>
    <message>
        <source>Open a nonce join link...</source>
        <translation>Apri un link di partecipazione monouso...</translation>
    </message>
    <message>
        <source>The account plugin could not be loaded: %1</source>
        <translation>Impossibile caricare il plugin dell&apos;account: %1</translation>
    </message>
    <message>
        <source>Loading the account plugin...</source>
        <translation>Caricamento del plugin dell&apos;account...</translation>
    </message>
    <message>
        <source>The sign-in window is not available.</source>
        <translation>La finestra di accesso non è disponibile.</translation>
    </message>
    <message>
        <source>Saved sign-ins could not be read; they are kept until the key that opens them is back.</source>
        <translation>Non è stato possibile leggere gli accessi salvati; vengono conservati finché non torna la chiave che li apre.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>The look changes at once.</source>
        <translation>L&apos;aspetto cambia subito.</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Segui il desktop</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>Developer tools</source>
        <translation>Strumenti per sviluppatori</translation>
    </message>
    <message>
        <source>Controls of the built-in account service, for trying the client out. They play what a server would do.</source>
        <translation>Comandi del servizio account integrato, per provare il client. Simulano ciò che farebbe un server.</translation>
    </message>
    <message>
        <source>Libraries and licenses</source>
        <translation>Librerie e licenze</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>Cartella dei dati</translation>
    </message>
    <message>
        <source>Not chosen yet</source>
        <translation>Non ancora scelta</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Segnalare un problema</translation>
    </message>
    <message>
        <source>Tell us what happened through the feedback form in the sign-in window&apos;s menu, and attach the log file:</source>
        <translation>Raccontaci cosa è successo nel modulo di feedback del menu della finestra di accesso e allega il file di log:</translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation>Pubblico dominio</translation>
    </message>
</context>
</TS>
