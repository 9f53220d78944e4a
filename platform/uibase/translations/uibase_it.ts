<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>ui_base</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostra password</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Nascondi password</translation>
    </message>
    <message>
        <source>No enterprise was found for this name, please check it and try again</source>
        <translation>Nessuna azienda trovata con questo nome, verificalo e riprova</translation>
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
        <source>Incorrect account or password</source>
        <translation>Account o password errati</translation>
    </message>
    <message>
        <source>The saved password has expired, please enter your password again</source>
        <translation>La password salvata è scaduta. Inserisci di nuovo la password.</translation>
    </message>
    <message>
        <source>Your account information has changed, please sign in again</source>
        <translation>Le informazioni del tuo account sono cambiate. Accedi di nuovo.</translation>
    </message>
    <message>
        <source>Too many failed attempts, please try again in %1</source>
        <translation>Troppi tentativi non riusciti. Riprova tra %1.</translation>
    </message>
    <message>
        <source>A password must be set for this account</source>
        <translation>Per questo account è necessario impostare una password</translation>
    </message>
    <message>
        <source>Please read and agree to the privacy policy and user agreement first</source>
        <translation>Leggi e accetta prima la Politica sulla privacy e il Contratto utente</translation>
    </message>
    <message>
        <source>You have been signed out</source>
        <translation>Sei stato disconnesso</translation>
    </message>
    <message>
        <source>You have been signed out because this account signed in on another device</source>
        <translation>Sei stato disconnesso perché questo account ha effettuato l&apos;accesso su un altro dispositivo</translation>
    </message>
    <message>
        <source>This account is unavailable, please contact your administrator</source>
        <translation>Questo account non è disponibile. Contatta l&apos;amministratore.</translation>
    </message>
    <message>
        <source>You have been signed out because the account was not used for a long time</source>
        <translation>Sei stato disconnesso perché l&apos;account non è stato utilizzato per molto tempo</translation>
    </message>
    <message>
        <source>Please enter a valid email address</source>
        <translation>Inserisci un indirizzo e-mail valido</translation>
    </message>
    <message>
        <source>You are in a meeting, please try again after the meeting</source>
        <translation>Sei in una riunione. Riprova al termine della riunione.</translation>
    </message>
    <message>
        <source>No meeting server is configured</source>
        <translation>Nessun server per riunioni configurato</translation>
    </message>
    <message>
        <source>Please enter a valid mobile number</source>
        <translation>Inserisci un numero di cellulare valido</translation>
    </message>
    <message>
        <source>This page is unavailable, please try again later</source>
        <translation>Questa pagina non è disponibile. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Network error, please check the network and try again</source>
        <translation>Errore di rete. Controlla la rete e riprova.</translation>
    </message>
    <message>
        <source>The request timed out, please try again</source>
        <translation>La richiesta è scaduta. Riprova.</translation>
    </message>
    <message>
        <source>The service is busy, please try again later</source>
        <translation>Il servizio è occupato. Riprova più tardi.</translation>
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
        <translation>Mostra elenco</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>Visualizza dettagli</translation>
    </message>
    <message>
        <source>Close notice</source>
        <translation>Chiudi l&apos;avviso</translation>
    </message>
</context>
</TS>
