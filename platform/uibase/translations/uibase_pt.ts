<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>ui_base</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostrar palavra-passe</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Ocultar palavra-passe</translation>
    </message>
    <message>
        <source>No enterprise was found for this name, please check it and try again</source>
        <translation>Não foi encontrada nenhuma empresa com este nome, verifique-o e tente novamente</translation>
    </message>
    <message>
        <source>This Account does not exist</source>
        <translation>Esta conta não existe</translation>
    </message>
    <message>
        <source>Unable to connect to the server, check the server configuration or try again later</source>
        <translation>Não é possível ligar ao servidor. Verifique a configuração do servidor ou tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation>Conta ou palavra-passe incorreta</translation>
    </message>
    <message>
        <source>The saved password has expired, please enter your password again</source>
        <translation>A palavra-passe guardada expirou. Introduza novamente a sua palavra-passe.</translation>
    </message>
    <message>
        <source>Your account information has changed, please sign in again</source>
        <translation>As informações da sua conta foram alteradas. Inicie sessão novamente.</translation>
    </message>
    <message>
        <source>Too many failed attempts, please try again in %1</source>
        <translation>Demasiadas tentativas falhadas. Tente novamente dentro de %1.</translation>
    </message>
    <message>
        <source>A password must be set for this account</source>
        <translation>Tem de definir uma palavra-passe para esta conta</translation>
    </message>
    <message>
        <source>Please read and agree to the privacy policy and user agreement first</source>
        <translation>Leia e aceite primeiro a Política de Privacidade e o Acordo de Utilizador</translation>
    </message>
    <message>
        <source>You have been signed out</source>
        <translation>A sua sessão foi terminada</translation>
    </message>
    <message>
        <source>You have been signed out because this account signed in on another device</source>
        <translation>A sua sessão foi terminada porque esta conta iniciou sessão noutro dispositivo</translation>
    </message>
    <message>
        <source>This account is unavailable, please contact your administrator</source>
        <translation>Esta conta não está disponível. Contacte o seu administrador.</translation>
    </message>
    <message>
        <source>You have been signed out because the account was not used for a long time</source>
        <translation>A sua sessão foi terminada porque a conta não foi utilizada durante muito tempo</translation>
    </message>
    <message>
        <source>Please enter a valid email address</source>
        <translation>Introduza um endereço de e-mail válido</translation>
    </message>
    <message>
        <source>You are in a meeting, please try again after the meeting</source>
        <translation>Está numa reunião. Tente novamente depois da reunião.</translation>
    </message>
    <message>
        <source>No meeting server is configured</source>
        <translation>Não está configurado nenhum servidor de reuniões</translation>
    </message>
    <message>
        <source>Please enter a valid mobile number</source>
        <translation>Introduza um número de telemóvel válido</translation>
    </message>
    <message>
        <source>This page is unavailable, please try again later</source>
        <translation>Esta página não está disponível. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Network error, please check the network and try again</source>
        <translation>Erro de rede. Verifique a rede e tente novamente.</translation>
    </message>
    <message>
        <source>The request timed out, please try again</source>
        <translation>O pedido excedeu o tempo limite. Tente novamente.</translation>
    </message>
    <message>
        <source>The service is busy, please try again later</source>
        <translation>O serviço está ocupado. Tente novamente mais tarde.</translation>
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
        <translation>Mostrar a lista</translation>
    </message>
    <message>
        <source>View details</source>
        <translation>Ver detalhes</translation>
    </message>
    <message>
        <source>Close notice</source>
        <translation>Fechar aviso</translation>
    </message>
</context>
</TS>
