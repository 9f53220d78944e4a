<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>zv_router</name>
    <message>
        <source>This page is unavailable</source>
        <translation>Esta página não está disponível</translation>
    </message>
    <message>
        <source>Sharing screen</source>
        <translation>A partilhar o ecrã</translation>
    </message>
    <message>
        <source>Meeting</source>
        <translation>Reunião</translation>
    </message>
    <message>
        <source>You are sharing your screen</source>
        <translation>Está a partilhar o seu ecrã</translation>
    </message>
    <message>
        <source>You are in the meeting</source>
        <translation>Está na reunião</translation>
    </message>
    <message>
        <source>Meeting number %1</source>
        <translation>Número da reunião %1</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Share Screen</source>
        <translation>Partilhar ecrã</translation>
    </message>
    <message>
        <source>Enter the meeting number to share your screen in</source>
        <translation>Introduza o número da reunião em que quer partilhar o ecrã</translation>
    </message>
    <message>
        <source>Enter the meeting number</source>
        <translation>Introduza o número da reunião</translation>
    </message>
    <message>
        <source>Meeting number</source>
        <translation>Número da reunião</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Palavra-passe (opcional)</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partilhar</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Your feedback could not be saved, please try again</source>
        <translation>Não foi possível guardar os seus comentários. Tente novamente.</translation>
    </message>
    <message>
        <source>Thank you for your feedback</source>
        <translation>Obrigado pelos seus comentários</translation>
    </message>
    <message>
        <source>Tell us what happened or what you would like</source>
        <translation>Diga-nos o que aconteceu ou o que gostaria</translation>
    </message>
    <message>
        <source>Describe the problem or idea</source>
        <translation>Descreva o problema ou a ideia</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
</context>
</TS>
